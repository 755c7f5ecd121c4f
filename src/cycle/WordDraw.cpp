#include "cycle/WordDraw.h"

#include "engine/core/Log.h"
#include "engine/platform/Random.h"

namespace wp {

int WordDraw::draw(int count, const std::vector<Rule>& rules, const std::string& tooFew) {
    for (size_t r = 0; r < rules.size(); ++r) {
        const Rule& allowed = rules[r];
        bool any = false;
        for (int w = 0; w < count && !any; ++w) any = allowed(w);
        if (!any) continue;
        if (r > 0) Log::write(tooFew);
        int w = Random::range(0, count);
        while (!allowed(w)) w = Random::range(0, count);
        return w;
    }
    Log::write(tooFew + "; no word could be drawn");
    return -1;
}

std::vector<WordDraw::Rule> WordDraw::firstAlso(const Rule& first, const std::vector<Rule>& rules) {
    std::vector<Rule> out;
    for (const Rule& r : rules) out.push_back([first, r](int w) { return first(w) && r(w); });
    out.insert(out.end(), rules.begin(), rules.end());
    return out;
}

}  // namespace wp
