/*
 * Keeps one in-memory copy of the progress data per process, loads it when first needed and saves
 * it after each recorded event. Events go through seen() and answer(), which check the word,
 * update its totals or the list of recent answers, add play time and save. The reading methods
 * combine the folded totals with the recent answers, so folding moves an answer without changing a
 * word's counts.
 */
#include "app/ProgressRecord.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"
#include "engine/store/RecordFile.h"

namespace wp {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

struct Cache {
    // Empty until the first load, so it differs from any folder name and forces that load.
    std::optional<std::string> folder;  // the data folder the data was read from
    ProgressData data;
};

Cache& cache() {
    static Cache c;
    return c;
}

struct Now {
    std::int32_t day;
    std::int32_t second;
};

Now now() {
    const std::int64_t s =
        (LocalClock::ticks() - LocalClock::kUnixEpochTicks) / LocalClock::kTicksPerSecond;
    std::int64_t day = s / kSecondsPerDay;
    std::int64_t second = s % kSecondsPerDay;
    // Division truncates toward zero, so a time before 1970 needs moving back a day: s = -1 gives
    // day 0, second -1, corrected to day -1, second 86399.
    if (second < 0) {
        second += kSecondsPerDay;
        day -= 1;
    }
    return {static_cast<std::int32_t>(day), static_cast<std::int32_t>(second)};
}

bool usable(std::string_view word) {
    return !word.empty() && word.size() <= ProgressRecord::kMaxWordLength;
}

}  // namespace

std::string ProgressRecord::file() {
    return Platform::dataFolder() + "progress.dat";
}

ProgressData& ProgressRecord::loaded() {
    Cache& c = cache();
    if (c.folder != Platform::dataFolder()) {
        // The folder is set before fold() runs, because fold() reaches loaded() again through
        // totalsOf() and would otherwise start another load.
        c.folder = Platform::dataFolder();
        c.data = RecordFile::load<ProgressData>(file()).value_or(ProgressData{});
        // A file we did not write could hold anything: keep to the bounds.
        if (c.data.recent.size() > kMaxRecent) fold();
        if (c.data.words.size() > kMaxWords) c.data.words.resize(kMaxWords);
        if (c.data.days.size() > static_cast<std::size_t>(kDays))
            c.data.days.erase(c.data.days.begin(), c.data.days.end() - kDays);
    }
    return c.data;
}

const ProgressData& ProgressRecord::data() {
    return loaded();
}

// Writes the cache as it stands, so callers must have gone through loaded() first.
void ProgressRecord::save() {
    RecordFile::save(file(), cache().data);
}

// The pointer goes into the words vector, and adding another word may invalidate it; use it before
// the next creating call.
WordTotals* ProgressRecord::totalsOf(std::string_view word, bool create) {
    ProgressData& d = loaded();
    for (WordTotals& t : d.words)
        if (t.word == word) return &t;
    if (!create) return nullptr;
    if (d.words.size() >= kMaxWords) {
        Log::write("ProgressRecord: already following " + std::to_string(kMaxWords) + " words; \"" +
                   std::string(word) + "\" is not recorded");
        return nullptr;
    }
    d.words.push_back(WordTotals{.word = std::string(word)});
    return &d.words.back();
}

// Events at seconds 100 and 160 of one day add 60 seconds; a gap of 120 or more, a new day or a
// clock set back adds nothing. The event becomes the new starting point either way. On day 100,
// entries up to day 86 are dropped and 87 to 100 stay.
void ProgressRecord::notePlay(std::int32_t day, std::int32_t second) {
    ProgressData& d = loaded();
    if (d.lastDay == day && second >= d.lastSecond && second - d.lastSecond < kIdleGap) {
        if (d.days.empty() || d.days.back().day != day) d.days.push_back({day, 0});
        d.days.back().seconds += second - d.lastSecond;
    }
    d.lastDay = day;
    d.lastSecond = second;
    // Only the last kDays days are kept.
    std::erase_if(d.days, [&](const PlayDay& p) { return p.day <= day - kDays; });
}

void ProgressRecord::fold() {
    ProgressData& d = cache().data;
    while (d.recent.size() > kMaxRecent) {
        // This refers into the list, so the entry is erased only after its counts are taken. It is
        // erased even when its word gets no totals, which lets the loop end.
        const ProgressAnswer& a = d.recent.front();
        if (WordTotals* t = totalsOf(a.word, true)) {
            t->answers += 1;
            if (a.right) t->right += 1;
            if (a.right && a.firstTry) t->firstTryRight += 1;
            if (!a.right) t->misses += 1;
        }
        d.recent.erase(d.recent.begin());
    }
}

void ProgressRecord::seen(std::string_view word) {
    if (!usable(word)) return;
    const Now n = now();
    WordTotals* t = totalsOf(word, true);
    if (!t) return;
    t->seen += 1;
    notePlay(n.day, n.second);
    save();
}

void ProgressRecord::answer(std::string_view word, std::string_view game, bool right,
                            bool firstTry) {
    if (!usable(word)) return;
    // Makes the word's totals entry before the answer is kept, so folding can find it later; a
    // word beyond the limit is refused here.
    if (!totalsOf(word, true)) return;
    const Now n = now();
    ProgressData& d = loaded();
    d.recent.push_back({.word = std::string(word),
                        .game = std::string(game),
                        .right = right,
                        .firstTry = right && firstTry,
                        .day = n.day,
                        .second = n.second});
    fold();
    notePlay(n.day, n.second);
    save();
}

// An answer is either in the totals or in the recent list, so adding both counts it once; an
// unknown word gives all zeros.
ProgressRecord::Stats ProgressRecord::stats(std::string_view word) {
    Stats s;
    const ProgressData& d = loaded();
    for (const WordTotals& t : d.words) {
        if (t.word != word) continue;
        s = {t.seen, t.answers, t.right, t.firstTryRight, t.misses};
        break;
    }
    for (const ProgressAnswer& a : d.recent) {
        if (a.word != word) continue;
        s.answers += 1;
        if (a.right) s.right += 1;
        if (a.right && a.firstTry) s.firstTryRight += 1;
        if (!a.right) s.misses += 1;
    }
    return s;
}

ProgressRecord::Mastery ProgressRecord::mastery(const Stats& s) {
    if (s.answers <= 0) return Mastery::New;
    const float share = float(s.firstTryRight) / float(s.answers);
    // Four first-try rights in five answers give 0.8 and Known; two in two give 1.0 but too few
    // answers, so Learning.
    if (s.answers >= 3 && share >= 0.8f) return Mastery::Known;
    if (share >= 0.5f) return Mastery::Learning;
    return Mastery::Practise;
}

std::vector<std::string> ProgressRecord::toPractise(const std::vector<std::string>& words,
                                                    std::size_t count) {
    struct Need {
        std::string word;
        Stats s;
    };
    std::vector<Need> needs;
    for (const std::string& w : words) {
        Stats s = stats(w);
        if (s.answers == 0 || mastery(s) == Mastery::Known) continue;
        needs.push_back({w, s});
    }
    std::stable_sort(needs.begin(), needs.end(), [](const Need& a, const Need& b) {
        // Three misses and one first-try right give a need of 2, ahead of one miss and none right,
        // which gives 1.
        const int na = a.s.misses - a.s.firstTryRight, nb = b.s.misses - b.s.firstTryRight;
        if (na != nb) return na > nb;
        return a.s.firstTryRight < b.s.firstTryRight;
    });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < needs.size() && i < count; ++i) out.push_back(needs[i].word);
    return out;
}

std::int32_t ProgressRecord::today() {
    return now().day;
}

std::vector<float> ProgressRecord::minutesPerDay() {
    const std::int32_t t = today();
    std::vector<float> out(kDays, 0.0f);
    for (const PlayDay& p : loaded().days) {
        const std::int32_t back = t - p.day;
        // With today 100, day 98 is 2 back and lands in slot 11 of 0 to 13; days later than today,
        // possible after the clock is set back, are skipped.
        if (back >= 0 && back < kDays) out[kDays - 1 - back] += float(p.seconds) / 60.0f;
    }
    return out;
}

void ProgressRecord::reset() {
    // Ties the cache to the current folder first, so the next access keeps the emptied data
    // instead of loading again.
    loaded();
    cache().data = ProgressData{};
    save();
    Log::write("ProgressRecord: the progress record was reset");
}

}  // namespace wp
