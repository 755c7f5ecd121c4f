#pragma once
// What the child did with each word, for the grown-ups' progress tab, kept in the data folder
// in "progress.dat".
//
// Every game reports through the question contract: a word asked or shown is "seen", an
// answer is right or wrong, at the first try or not, with the game and the time. The newest
// answers are kept one by one; once there are more than kMaxRecent, the oldest are folded
// into the word's totals, so the file stays small however long the child plays. At most
// kMaxWords words are followed, and the play time of the last kDays days.
//
// Play time is read from the events themselves: the gap between two events of the same day
// counts as play when it is shorter than kIdleGap.
//
// The file is written atomically after every event, so a crash or a kill loses nothing
// already recorded; a corrupt file is set aside and the record starts again empty. A file
// this game did not write could hold anything: one over 8 MB is set aside unread, and one
// beyond the bounds (more words or answers than are kept, counters below 0 or above
// kMaxCount, days the clock cannot show) is set aside whole, then written again within
// them (the surplus answers folded, other values dropped or held to their range).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wp {

struct ProgressAnswer {
    std::string word;
    std::string game;
    bool right = false;
    bool firstTry = false;
    std::int32_t day = 0;     // days since 1 January 1970, local time
    std::int32_t second = 0;  // second of that day

    template <class V>
    void fields(V& v) {
        v("word", word);
        v("game", game);
        v("right", right);
        v("firstTry", firstTry);
        v("day", day);
        v("second", second);
    }
};

// A word's totals: the folded answers plus everything counted only as totals (seen).
struct WordTotals {
    std::string word;
    std::int32_t seen = 0;
    std::int32_t answers = 0;
    std::int32_t right = 0;
    std::int32_t firstTryRight = 0;
    std::int32_t misses = 0;

    template <class V>
    void fields(V& v) {
        v("word", word);
        v("seen", seen);
        v("answers", answers);
        v("right", right);
        v("firstTryRight", firstTryRight);
        v("misses", misses);
    }
};

struct PlayDay {
    std::int32_t day = 0;
    std::int32_t seconds = 0;

    template <class V>
    void fields(V& v) {
        v("day", day);
        v("seconds", seconds);
    }
};

struct ProgressData {
    static constexpr const char* recordType = "Progress";
    static constexpr std::size_t maxFileBytes = 8u << 20;
    std::vector<WordTotals> words;
    std::vector<ProgressAnswer> recent;  // oldest first
    std::vector<PlayDay> days;           // oldest first
    std::int32_t lastDay = -1;           // the last event, for the play time
    std::int32_t lastSecond = 0;

    template <class V>
    void fields(V& v) {
        v("words", words);
        v("recent", recent);
        v("days", days);
        v("lastDay", lastDay);
        v("lastSecond", lastSecond);
    }
};

class ProgressRecord {
  public:
    static constexpr std::size_t kMaxRecent = 200;
    static constexpr std::size_t kMaxWords = 2000;
    static constexpr std::size_t kMaxWordLength = 40;
    static constexpr int kDays = 14;
    static constexpr std::int32_t kIdleGap = 120;  // seconds
    // Counters stop here rather than wrap: a billion answers is more than any child gives.
    static constexpr std::int32_t kMaxCount = 1'000'000'000;
    // The last day the local clock can show: 31 December 9999.
    static constexpr std::int32_t kLastDay = 2'932'896;

    enum class Mastery { New, Practise, Learning, Known };

    // How a word stands, all answers counted.
    struct Stats {
        std::int32_t seen = 0;
        std::int32_t answers = 0;
        std::int32_t right = 0;
        std::int32_t firstTryRight = 0;
        std::int32_t misses = 0;
    };

    // The recording, called by the question contract. An empty word is not recorded.
    static void seen(std::string_view word);
    static void answer(std::string_view word, std::string_view game, bool right, bool firstTry);

    static Stats stats(std::string_view word);
    static Stats stats(const ProgressData& d, std::string_view word);
    // New: never answered. Known: at least 3 answers and at least 80% right at the first
    // try. Learning: at least half right at the first try. Practise: the rest.
    static Mastery mastery(const Stats& s);
    // Up to `count` of `words` with answers, not known, most in need first (misses minus
    // first-try rights, then fewer first-try rights); ties keep the list's order.
    static std::vector<std::string> toPractise(const std::vector<std::string>& words,
                                               std::size_t count);
    static std::vector<std::string> toPractise(const ProgressData& d,
                                               const std::vector<std::string>& words,
                                               std::size_t count);
    // Minutes played on each of the last kDays days, the oldest first and today last.
    static std::vector<float> minutesPerDay();
    static std::vector<float> minutesPerDay(const ProgressData& d);
    // Days since 1 January 1970 of the local clock now.
    static std::int32_t today();

    // Empties the record and writes it so.
    static void reset();
    // Empties the record kept in `folder` (a child's folder, ending in '/'): the one in use
    // when that is the open profile's, otherwise the file there.
    static void reset(const std::string& folder);
    // The data as it stands (loaded from the data folder on first use).
    static const ProgressData& data();
    // The record kept in `folder`, read as data() would read it and held to the same bounds,
    // for looking at another child's progress: nothing there is written.
    static ProgressData read(const std::string& folder);
    // The file, in the data folder.
    static std::string file();

  private:
    static ProgressData& loaded();
    static void save();
    static WordTotals* totalsOf(std::string_view word, bool create);
    static void notePlay(std::int32_t day, std::int32_t second);
    static void fold(ProgressData& d);
    // Holds a loaded record to the bounds; what had to change, or "" when nothing did.
    static std::string keepToBounds(ProgressData& d);
};

}  // namespace wp
