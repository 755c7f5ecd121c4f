/*
 * Picks word indices by trying rules in order and settling on the first that some index meets.
 * draw() gives the allowed indices no preference, while question() masks the practice weights with
 * the rule and hands them to weighted(). Both return -1 when no rule can be met, as with an empty
 * list, so a caller has to check the result before indexing with it.
 */
#include "cycle/WordDraw.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "cycle/WordMastery.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"

namespace wp {

int WordDraw::draw(int count, const std::vector<Rule>& rules, const std::string& tooFew) {
    for (size_t r = 0; r < rules.size(); ++r) {
        const Rule& allowed = rules[r];
        bool any = false;
        // Finding one allowed index first is what lets the redraw below end; it relies on a rule
        // answering the same each time for the same index.
        for (int w = 0; w < count && !any; ++w) any = allowed(w);
        if (!any) continue;
        if (r > 0 && !tooFew.empty()) Log::write(tooFew);
        int w = Random::range(0, count);
        while (!allowed(w)) w = Random::range(0, count);
        return w;
    }
    Log::write((tooFew.empty() ? "WordDraw" : tooFew) + "; no word could be drawn");
    return -1;
}

int WordDraw::question(const std::vector<std::string>& list, const std::vector<Rule>& rules,
                       const std::string& tooFew) {
    const int count = static_cast<int>(list.size());
    if (!WordMastery::on()) return draw(count, rules, tooFew);
    for (size_t r = 0; r < rules.size(); ++r) {
        // Taken afresh for each rule, because the rule before has zeroed entries in its copy.
        std::vector<int> weights = WordMastery::weights(list);
        bool any = false;
        for (int w = 0; w < count; ++w) {
            if (!rules[r](w)) weights[w] = 0;
            any = any || weights[w] > 0;
        }
        if (!any) {
            // Allowed only the word asked last, or nothing at all.
            bool allowed = false;
            // If "cat" at index 0 was asked last and the rule allows only index 0, the masked
            // weights are all 0; this pass makes index 0 weigh 1, so "cat" is drawn rather than
            // the rule given up.
            for (int w = 0; w < count; ++w) {
                weights[w] = rules[r](w) ? 1 : 0;
                allowed = allowed || weights[w] > 0;
            }
            if (!allowed) continue;
        }
        if (r > 0 && !tooFew.empty()) Log::write(tooFew);
        return weighted(weights);
    }
    Log::write((tooFew.empty() ? "WordDraw" : tooFew) + "; no word could be drawn");
    return -1;
}

int WordDraw::weighted(const std::vector<int>& weights) {
    std::int64_t total = 0;
    for (int w : weights) total += std::max(w, 0);
    if (total <= 0) return -1;
    // With weights 0, 100, 40 the total is 140: a draw of 99 falls below 0 at index 1, while 100
    // reaches exactly 0 there and goes on to index 2. An entry of weight 0 cannot be chosen.
    std::int64_t at =
        Random::range(0, static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
    for (size_t i = 0; i < weights.size(); ++i) {
        at -= std::max(weights[i], 0);
        if (at < 0) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

// Compares each index with those before it, so two failed draws of -1 also count as a repeat.
bool WordDraw::repeats(std::span<const int> drawn) {
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (std::find(drawn.begin(), drawn.begin() + std::ptrdiff_t(i), drawn[i]) !=
            drawn.begin() + std::ptrdiff_t(i))
            return true;
    return false;
}

std::vector<WordDraw::Rule> WordDraw::firstAlso(const Rule& first, const std::vector<Rule>& rules) {
    std::vector<Rule> out;
    // For rules A and B the order is first+A, first+B, A, B, so A is given up before `first` is.
    // The lambda holds copies and can outlive both arguments.
    for (const Rule& r : rules) out.push_back([first, r](int w) { return first(w) && r(w); });
    out.insert(out.end(), rules.begin(), rules.end());
    return out;
}

}  // namespace wp
