#include "cycle/WordMastery.h"

#include <algorithm>

#include "app/ProgressRecord.h"
#include "app/SettingKeys.h"
#include "engine/store/Stores.h"

namespace wp {

namespace {

// Weights of the draw: a due word that was answered before (a miss brings it back at once),
// more the lower its box; a new word; a word not due yet.
constexpr int kDueWeight = 40;
constexpr int kDuePerBoxBelowTop = 30;
constexpr int kNewWeight = 100;
constexpr int kNotDueWeight = 1;

std::string& lastWord() {
    static std::string word;
    return word;
}

}  // namespace

bool WordMastery::on() {
    const std::string k(key::Practice);
    return !Stores::prefs().hasKey(k) || Stores::prefs().getInt(k) != 0;
}

void WordMastery::setOn(bool on) {
    Stores::prefs().setInt(std::string(key::Practice), on ? 1 : 0);
}

WordMastery::State WordMastery::state(std::string_view word) {
    return state(ProgressRecord::data(), word);
}

WordMastery::State WordMastery::state(const ProgressData& d, std::string_view word) {
    State s;
    for (const WordTotals& t : d.words) {
        if (t.word != word) continue;
        s.answered = t.answers > 0;
        s.box = std::clamp(t.firstTryRight - t.misses, 0, kTopBox);
        break;
    }
    // The answers since: the last one's place counts the answers given after it.
    int since = -1;
    std::int32_t lastDay = 0;
    for (std::size_t i = 0; i < d.recent.size(); ++i) {
        const ProgressAnswer& a = d.recent[i];
        if (a.word != word) continue;
        s.answered = true;
        if (a.right && a.firstTry)
            s.box = std::min(s.box + 1, kTopBox);
        else if (!a.right)
            s.box = std::max(s.box - 1, 0);
        since = static_cast<int>(d.recent.size() - 1 - i);
        lastDay = a.day;
    }
    if (!s.answered || since < 0)
        s.due = true;  // new, or last answered before the answers the record keeps
    else
        s.due = since >= kSpacing[s.box] || lastDay < ProgressRecord::today();
    return s;
}

std::vector<int> WordMastery::weights(const std::vector<std::string>& list) {
    std::vector<int> w;
    w.reserve(list.size());
    bool any = false;
    for (const std::string& word : list) {
        int weight = 0;
        if (word != lastWord()) {
            const State s = state(word);
            if (!s.answered)
                weight = kNewWeight;
            else if (s.due)
                weight = kDueWeight + kDuePerBoxBelowTop * (kTopBox - s.box);
            else
                weight = kNotDueWeight;
        }
        any = any || weight > 0;
        w.push_back(weight);
    }
    if (!any) std::fill(w.begin(), w.end(), 1);
    return w;
}

void WordMastery::asked(std::string_view word) {
    if (!word.empty()) lastWord() = std::string(word);
}

const std::string& WordMastery::lastAsked() {
    return lastWord();
}

void WordMastery::forgetLastAsked() {
    lastWord().clear();
}

}  // namespace wp
