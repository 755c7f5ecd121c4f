/*
 * Keeps each profile's learning record: totals per word, a bounded list of recent answers and play
 * time per day. Calls work on one cached copy, which loaded() refills when the profile folder
 * changes; seen, answer and reset write it back to disk at once. New answers go into the recent
 * list, and fold moves the oldest into the word totals once the list is too long, so stats adds
 * both parts to get the full count. Data read from a file passes through keepToBounds before use.
 */
#include "app/ProgressRecord.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/store/DataFile.h"
#include "engine/store/RecordFile.h"
#include "engine/store/Stores.h"

namespace wp {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

struct Cache {
    std::optional<std::string> folder;  // the data folder the data was read from
    ProgressData data;
};

// One cache for the whole process. A reference into its data shows another profile's record once
// loaded() has run after a profile change, so don't hold on to one.
Cache& cache() {
    static Cache c;
    return c;
}

struct Now {
    std::int32_t day;
    std::int32_t second;
};

// Splits the local time into a day number counted from the Unix epoch and the second within that
// day.
Now now() {
    const std::int64_t s =
        (LocalClock::ticks() - LocalClock::kUnixEpochTicks) / LocalClock::kTicksPerSecond;
    std::int64_t day = s / kSecondsPerDay;
    std::int64_t second = s % kSecondsPerDay;
    // Division truncates toward zero, so a time before the epoch leaves a negative remainder. For
    // s = -1 this turns day 0, second -1 into day -1, second 86399.
    if (second < 0) {
        second += kSecondsPerDay;
        day -= 1;
    }
    return {static_cast<std::int32_t>(day), static_cast<std::int32_t>(second)};
}

// The length is counted in bytes, not in characters.
bool usable(std::string_view word) {
    return !word.empty() && word.size() <= ProgressRecord::kMaxWordLength;
}

// Stops at kMaxCount instead of overflowing.
void bump(std::int32_t& counter) {
    if (counter < ProgressRecord::kMaxCount) ++counter;
}

bool validDay(std::int32_t day) {
    return day >= 0 && day <= ProgressRecord::kLastDay;
}

bool validSecond(std::int32_t second) {
    return second >= 0 && second < kSecondsPerDay;
}

// Holds `n` to [0, kMaxCount]; true when it had to.
bool clampCount(std::int32_t& n) {
    const std::int32_t held = std::clamp(n, std::int32_t{0}, ProgressRecord::kMaxCount);
    const bool changed = held != n;
    n = held;
    return changed;
}

}  // namespace

std::string ProgressRecord::file() {
    return Stores::profileFolder() + "progress.dat";
}

// An empty optional differs from every string, so the first call always loads. A file that gives
// no record starts an empty one.
ProgressData& ProgressRecord::loaded() {
    Cache& c = cache();
    if (c.folder != Stores::profileFolder()) {
        c.folder = Stores::profileFolder();
        c.data = RecordFile::load<ProgressData>(file()).value_or(ProgressData{});
        // A file we did not write could hold anything. What it held is kept aside whole;
        // the record goes on within the bounds.
        if (const std::string changed = keepToBounds(c.data); !changed.empty()) {
            // The old file must be set aside before save() writes to the same path, or its
            // contents would be lost.
            DataFile::setAside(file(), "a progress record beyond its bounds (" + changed + ")");
            save();
        }
    }
    return c.data;
}

// Brings a record within its limits in place and returns a description of the changes, empty when
// there were none. The order matters: words are trimmed, counters clamped and bad answers dropped
// before fold adds the surplus answers to the totals.
std::string ProgressRecord::keepToBounds(ProgressData& d) {
    std::vector<std::string> changes;
    const std::size_t words = d.words.size();
    std::erase_if(d.words, [](const WordTotals& t) { return !usable(t.word); });
    if (d.words.size() > kMaxWords) d.words.resize(kMaxWords);
    if (d.words.size() != words)
        changes.push_back(std::to_string(words - d.words.size()) + " words dropped");
    // In the loop below clampCount stands left of the ||, so it runs for every counter even after
    // one has already changed.
    bool counters = false;
    for (WordTotals& t : d.words)
        for (std::int32_t* n : {&t.seen, &t.answers, &t.right, &t.firstTryRight, &t.misses})
            counters = clampCount(*n) || counters;
    if (counters) changes.push_back("counters held to 0.." + std::to_string(kMaxCount));

    const std::size_t answers = d.recent.size();
    std::erase_if(d.recent, [](const ProgressAnswer& a) {
        return !usable(a.word) || !validDay(a.day) || !validSecond(a.second);
    });
    if (d.recent.size() != answers)
        changes.push_back(std::to_string(answers - d.recent.size()) + " answers dropped");
    if (d.recent.size() > kMaxRecent) {
        changes.push_back(std::to_string(d.recent.size() - kMaxRecent) + " answers folded");
        fold(d);
    }

    const std::size_t days = d.days.size();
    // Days outside the valid range go first, so they don't take up places among the kDays entries
    // kept from the end of the list.
    std::erase_if(d.days, [](const PlayDay& p) { return !validDay(p.day); });
    if (d.days.size() > static_cast<std::size_t>(kDays))
        d.days.erase(d.days.begin(), d.days.end() - kDays);
    if (d.days.size() != days)
        changes.push_back(std::to_string(days - d.days.size()) + " days dropped");
    bool seconds = false;
    for (PlayDay& p : d.days) {
        const std::int32_t held = std::clamp(p.seconds, std::int32_t{0}, std::int32_t{86'400});
        seconds = seconds || held != p.seconds;
        p.seconds = held;
    }
    if (seconds) changes.push_back("play time held to a day a day");

    // A lastDay of -1 means no event yet and is allowed; notePlay then has nothing to measure
    // from.
    if ((d.lastDay != -1 && !validDay(d.lastDay)) || !validSecond(d.lastSecond)) {
        changes.push_back("the last event's time dropped");
        d.lastDay = -1;
        d.lastSecond = 0;
    }
    std::string text;
    for (const std::string& c : changes) text += (text.empty() ? "" : ", ") + c;
    return text;
}

const ProgressData& ProgressRecord::data() {
    return loaded();
}

// For the current profile this returns a copy of the cache. Another profile's record is bounded in
// memory only: its file is left as it was and the cache is not disturbed.
ProgressData ProgressRecord::read(const std::string& folder) {
    if (folder == Stores::profileFolder()) return loaded();
    ProgressData d =
        RecordFile::load<ProgressData>(folder + "progress.dat").value_or(ProgressData{});
    if (const std::string changed = keepToBounds(d); !changed.empty())
        Log::write("ProgressRecord: the record in " + folder + " read within its bounds (" +
                   changed + ")");
    return d;
}

// Writes the cache to the current profile's file. Callers go through loaded() first, so that the
// data and the path belong to the same profile.
void ProgressRecord::save() {
    RecordFile::save(file(), cache().data);
}

// Returns null when the word is absent and not to be created, or when the table is full. The
// pointer holds only until the word list grows or is reloaded.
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

// Adds the time since the last event to the day's play time, provided the gap is shorter than
// kIdleGap. Events at seconds 100 and 130 add 30 s if that is within the gap. A longer pause, a
// clock set back or a change of day adds nothing and only restarts the measuring.
void ProgressRecord::notePlay(std::int32_t day, std::int32_t second) {
    ProgressData& d = loaded();
    if (d.lastDay == day && second >= d.lastSecond && second - d.lastSecond < kIdleGap) {
        if (d.days.empty() || d.days.back().day != day) d.days.push_back({day, 0});
        d.days.back().seconds = std::min<std::int32_t>(
            d.days.back().seconds + (second - d.lastSecond), std::int32_t{86'400});
    }
    d.lastDay = day;
    d.lastSecond = second;
    // Only the last kDays days are kept.
    std::erase_if(d.days, [&](const PlayDay& p) { return p.day <= day - kDays; });
}

// Moves the oldest answers, those at the front, into the word totals until kMaxRecent remain. Each
// answer is removed from the list once counted, so stats does not count it twice.
void ProgressRecord::fold(ProgressData& d) {
    if (d.recent.size() <= kMaxRecent) return;
    // In one pass, however many there are: a file from elsewhere may hold a great many.
    const std::size_t surplus = d.recent.size() - kMaxRecent;
    std::unordered_map<std::string, std::size_t> index;
    // emplace keeps the first row of a repeated word, the same row that totalsOf and stats pick.
    for (std::size_t i = 0; i < d.words.size(); ++i) index.emplace(d.words[i].word, i);
    std::size_t unrecorded = 0;
    for (std::size_t i = 0; i < surplus; ++i) {
        const ProgressAnswer& a = d.recent[i];
        auto it = index.find(a.word);
        if (it == index.end()) {
            // With the table full, an answer for a word without a row is dropped and only counted
            // for the log.
            if (d.words.size() >= kMaxWords) {
                ++unrecorded;
                continue;
            }
            d.words.push_back(WordTotals{.word = a.word});
            it = index.emplace(a.word, d.words.size() - 1).first;
        }
        WordTotals& t = d.words[it->second];
        bump(t.answers);
        if (a.right) bump(t.right);
        if (a.right && a.firstTry) bump(t.firstTryRight);
        if (!a.right) bump(t.misses);
    }
    if (unrecorded > 0)
        Log::write("ProgressRecord: already following " + std::to_string(kMaxWords) + " words; " +
                   std::to_string(unrecorded) + " answers of other words are not recorded");
    d.recent.erase(d.recent.begin(), d.recent.begin() + static_cast<std::ptrdiff_t>(surplus));
}

void ProgressRecord::seen(std::string_view word) {
    if (!usable(word)) return;
    const Now n = now();
    WordTotals* t = totalsOf(word, true);
    if (!t) return;
    // The pointer is used before notePlay, which changes the days but not the word list.
    bump(t->seen);
    notePlay(n.day, n.second);
    save();
}

void ProgressRecord::answer(std::string_view word, std::string_view game, bool right,
                            bool firstTry) {
    if (!usable(word)) return;
    // Makes sure the word has a row now, so a later fold finds one to add to; when the table is
    // full the answer is not recorded at all.
    if (!totalsOf(word, true)) return;
    const Now n = now();
    ProgressData& d = loaded();
    d.recent.push_back({.word = std::string(word),
                        .game = std::string(game),
                        .right = right,
                        .firstTry = right && firstTry,
                        .day = n.day,
                        .second = n.second});
    fold(d);
    notePlay(n.day, n.second);
    save();
}

ProgressRecord::Stats ProgressRecord::stats(std::string_view word) {
    return stats(loaded(), word);
}

// Adds the folded totals to the answers still in the recent list. A word found in neither gives
// the default Stats.
ProgressRecord::Stats ProgressRecord::stats(const ProgressData& d, std::string_view word) {
    Stats s;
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

// Four first-try rights in five answers is 0.8, so Known; two in two is only Learning, because
// Known needs three answers; one in three is Practise.
ProgressRecord::Mastery ProgressRecord::mastery(const Stats& s) {
    if (s.answers <= 0) return Mastery::New;
    const float share = float(s.firstTryRight) / float(s.answers);
    if (s.answers >= 3 && share >= 0.8f) return Mastery::Known;
    if (share >= 0.5f) return Mastery::Learning;
    return Mastery::Practise;
}

std::vector<std::string> ProgressRecord::toPractise(const std::vector<std::string>& words,
                                                    std::size_t count) {
    return toPractise(loaded(), words, count);
}

// Picks up to count of the given words that need work, leaving out those never answered and those
// already Known.
std::vector<std::string> ProgressRecord::toPractise(const ProgressData& d,
                                                    const std::vector<std::string>& words,
                                                    std::size_t count) {
    struct Need {
        std::string word;
        Stats s;
    };
    std::vector<Need> needs;
    for (const std::string& w : words) {
        Stats s = stats(d, w);
        if (s.answers == 0 || mastery(s) == Mastery::Known) continue;
        needs.push_back({w, s});
    }
    std::stable_sort(needs.begin(), needs.end(), [](const Need& a, const Need& b) {
        // Need is misses minus first-try rights: 3 misses and 1 right give 2, ahead of 2 and 1,
        // which give 1. On a tie the word with fewer first-try rights leads, and the stable sort
        // keeps the caller's order after that.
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
    return minutesPerDay(loaded());
}

// The last element is today and the one before it yesterday; days without play stay 0.
std::vector<float> ProgressRecord::minutesPerDay(const ProgressData& d) {
    const std::int32_t t = today();
    std::vector<float> out(kDays, 0.0f);
    for (const PlayDay& p : d.days) {
        // Widened to 64 bits so the subtraction cannot overflow. Days in the future or older than
        // the window are skipped.
        const std::int64_t back = std::int64_t{t} - p.day;
        if (back >= 0 && back < kDays) out[kDays - 1 - back] += float(p.seconds) / 60.0f;
    }
    return out;
}

void ProgressRecord::reset() {
    // Ties the cache to the current profile before its data is replaced, and lets a file beyond
    // its bounds be set aside rather than overwritten.
    loaded();
    cache().data = ProgressData{};
    save();
    Log::write("ProgressRecord: the progress record was reset");
}

void ProgressRecord::reset(const std::string& folder) {
    // The current profile must be reset through the cache; otherwise the cached old data would be
    // written back by the next save.
    if (folder == Stores::profileFolder()) {
        reset();
        return;
    }
    RecordFile::save(folder + "progress.dat", ProgressData{});
    Log::write("ProgressRecord: the progress record in " + folder + " was reset");
}

}  // namespace wp
