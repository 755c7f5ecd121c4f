/*
 * Plays events into the progress record through its static functions and checks what comes back as
 * totals, mastery, words to practise and minutes per day. The fixture gives each test an empty
 * data folder and a fixed clock, because the folder decides which file is read and the clock
 * decides which day an event falls on. Checks made straight after an event see the record in
 * memory, and those after reopen() see what reached the file. The later tests put a torn,
 * out-of-range or oversized file in place first, and expect it to be kept beside a record that
 * goes on working.
 */
#include "app/ProgressRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"
#include "support/TempFolder.h"

namespace wp {
namespace {

using Mastery = ProgressRecord::Mastery;

struct ProgressRecordTest : ::testing::Test {
    test::TempFolder data{"progress"};
    // Holds nothing a test looks at; reopen() needs a second folder to switch to.
    test::TempFolder other{"progress-other"};

    void SetUp() override {
        Platform::setDataFolder(data.path().string());
        at(2026, 12, 20, 10, 0, 0);
    }
    // The fixed time is shared by the whole process, so it is given back or later tests would run
    // on it.
    void TearDown() override { LocalClock::useSystem(); }

    static void at(int y, int mo, int d, int h, int mi, int s) {
        LocalClock::fix(LocalClock::fromDate(y, mo, d, h, mi, s));
    }
    // Reads the record again from the file, as the next start of the game does.
    void reopen() {
        // The record is loaded for the current folder at the next call that needs it. The data()
        // call makes it take up the other folder; without it the path would change and change back
        // unnoticed, and the old record would stay in memory. The file itself is read only by the
        // first call after reopen().
        Platform::setDataFolder(other.path().string());
        ProgressRecord::data();
        Platform::setDataFolder(data.path().string());
    }
    std::filesystem::path file() const { return data.path() / "progress.dat"; }
};

// Of 1000 answers the last 200 stay one by one, and the 800 before them live on only in the
// totals. The steps 3, 5 and 7 share no factor, so each word meets every mix of right, wrong and
// first try.
TEST_F(ProgressRecordTest, FoldingOldAnswersKeepsEveryTotalExactAndTheFileBounded) {
    const char* words[] = {"the", "and", "see"};
    int answers[3] = {}, right[3] = {}, first[3] = {}, misses[3] = {};
    for (int i = 0; i < 1000; ++i) {
        const int w = i % 3;
        const bool ok = i % 5 != 0;
        const bool firstTry = i % 7 != 0;
        ProgressRecord::seen(words[w]);
        ProgressRecord::answer(words[w], "spelling", ok, firstTry);
        answers[w] += 1;
        right[w] += ok;
        // A first try counts only when it is also right: i = 5 is a first try but a miss, and i =
        // 7 is right but not at the first try.
        first[w] += ok && firstTry;
        misses[w] += !ok;
    }
    EXPECT_EQ(ProgressRecord::data().recent.size(), 200u);
    EXPECT_LT(std::filesystem::file_size(file()), 64u * 1024u);
    for (bool reopened : {false, true}) {
        if (reopened) reopen();
        for (int w = 0; w < 3; ++w) {
            const auto s = ProgressRecord::stats(words[w]);
            SCOPED_TRACE(std::string(words[w]) + (reopened ? " after a restart" : ""));
            // Word 0 is shown at i = 0, 3, ... 999, which is 334 times; the other two get 333
            // each.
            EXPECT_EQ(s.seen, 334 - (w > 0));
            EXPECT_EQ(s.answers, answers[w]);
            EXPECT_EQ(s.right, right[w]);
            EXPECT_EQ(s.firstTryRight, first[w]);
            EXPECT_EQ(s.misses, misses[w]);
        }
    }
}

TEST_F(ProgressRecordTest, AHistoryGivesItsMasteryColour) {
    struct Case {
        const char* history;  // F right at the first try, R right later, M a miss
        Mastery expected;
    };
    // The colour follows the share of answers right at the first try, and Known also needs enough
    // of them: FF is all right but too short. FFFFM is 4 of 5 and Known, FFFMM 3 of 5 and
    // Learning, MRF 1 of 3 and Practise. RRRR has no miss, yet no first try either.
    const Case cases[] = {
        {"", Mastery::New},
        {"F", Mastery::Learning},
        {"FF", Mastery::Learning},
        {"FFF", Mastery::Known},
        {"FFFFM", Mastery::Known},
        {"FFFMM", Mastery::Learning},
        {"MRF", Mastery::Practise},
        {"M", Mastery::Practise},
        {"RRRR", Mastery::Practise},
        {"FMFM", Mastery::Learning},
        {"MMMFFFFFFFFFFFF", Mastery::Known},
    };
    // All cases share one record, so each plays a word of its own to keep the histories apart.
    int n = 0;
    for (const Case& c : cases) {
        // Appended, not "w" + ...: GCC 12 reports an overlapping copy inside that operator+
        // in the release build where there is none (its bug 105651).
        const std::string word = std::string("w").append(std::to_string(n++));
        for (const char* h = c.history; *h; ++h)
            ProgressRecord::answer(word, "bingo", *h != 'M', *h == 'F');
        EXPECT_EQ(ProgressRecord::mastery(ProgressRecord::stats(word)), c.expected)
            << "history \"" << c.history << "\"";
    }
}

TEST_F(ProgressRecordTest, TheWordsToPractiseComeMostMissedFirstAndSkipKnownAndUnplayedOnes) {
    auto play = [](const char* word, const char* history) {
        for (const char* h = history; *h; ++h)
            ProgressRecord::answer(word, "popBalloon", *h != 'M', *h == 'F');
    };
    play("said", "MMMR");
    play("look", "FFFF");
    play("come", "MF");
    play("here", "MMF");
    ProgressRecord::seen("only");  // shown, never answered
    // Misses are 3, 2 and 1 for said, here and come, whatever order the words are passed in. A
    // limit above the number found adds nothing.
    EXPECT_EQ(ProgressRecord::toPractise({"look", "come", "only", "said", "here", "none"}, 5),
              (std::vector<std::string>{"said", "here", "come"}));
    EXPECT_EQ(ProgressRecord::toPractise({"said", "here", "come"}, 2),
              (std::vector<std::string>{"said", "here"}));
}

TEST_F(ProgressRecordTest, PlayTimeIsTheGapsBetweenEventsShorterThanTwoMinutesPerDay) {
    // Set back from the fixture's 20 December before anything is recorded, so the events
    // themselves still run forward in time.
    at(2026, 12, 10, 9, 0, 0);  // 14 days before the 24th: too old to show
    ProgressRecord::seen("a");
    at(2026, 12, 10, 9, 1, 0);
    ProgressRecord::seen("a");
    at(2026, 12, 23, 17, 0, 0);
    ProgressRecord::seen("a");
    at(2026, 12, 23, 17, 1, 30);  // 90 s
    ProgressRecord::answer("a", "spelling", true, true);
    at(2026, 12, 23, 17, 2, 0);  // 30 s
    ProgressRecord::seen("a");
    at(2026, 12, 23, 17, 30, 0);  // a long pause is not play
    ProgressRecord::seen("a");
    at(2026, 12, 24, 0, 0, 30);  // just after midnight: the gap across midnight is not counted
    ProgressRecord::seen("a");
    at(2026, 12, 24, 0, 1, 0);
    ProgressRecord::seen("a");

    const std::vector<float> minutes = ProgressRecord::minutesPerDay();
    ASSERT_EQ(minutes.size(), 14u);
    // The last entry is today and the first is 13 days ago, here 11 December. The minute played on
    // the 10th therefore falls outside.
    EXPECT_FLOAT_EQ(minutes[13], 0.5f);  // today
    EXPECT_FLOAT_EQ(minutes[12], 2.0f);  // yesterday
    float rest = 0;
    for (int i = 0; i < 12; ++i) rest += minutes[i];
    EXPECT_EQ(rest, 0.0f);
    reopen();
    EXPECT_EQ(ProgressRecord::minutesPerDay(), minutes);
}

TEST_F(ProgressRecordTest, ACorruptFileIsSetAsideAndRecordingStartsAfresh) {
    ProgressRecord::answer("cat", "spelling", true, true);
    {
        // The inner block closes the stream, so the torn text is on disk before the record is read
        // again.
        std::ofstream out(file(), std::ios::trunc);
        out << "{\"format\": \"wordpets-record\", \"version\": 1, \"type\": \"Progress\", \"fie";
    }
    reopen();
    EXPECT_EQ(ProgressRecord::stats("cat").answers, 0);
    int setAside = 0;
    // The dot at the end leaves out progress.dat itself and counts only files named after it.
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        if (e.path().filename().string().starts_with("progress.dat.")) ++setAside;
    EXPECT_EQ(setAside, 1) << "the torn file is kept beside, not deleted";

    ProgressRecord::answer("dog", "bingo", false, false);
    reopen();
    EXPECT_EQ(ProgressRecord::stats("dog").misses, 1);
}

TEST_F(ProgressRecordTest, EmptyOrOverlongWordsAreNotRecordedAndResetEmptiesTheFile) {
    ProgressRecord::answer("", "memoryGame", false, false);
    ProgressRecord::seen(std::string(41, 'x'));
    EXPECT_TRUE(ProgressRecord::data().words.empty());
    ProgressRecord::answer("cat", "spelling", true, true);
    ProgressRecord::reset();
    reopen();
    EXPECT_EQ(ProgressRecord::stats("cat").answers, 0);
    EXPECT_TRUE(ProgressRecord::data().recent.empty());
}

}  // namespace
}  // namespace wp

namespace wp {
namespace {

// A progress file as another program might write it: `words` words, `answers` answers, and
// the given counter and day on the first word and answer.
std::string craftedProgress(int words, int answers, std::int64_t counter, std::int64_t day) {
    std::string w, r;
    // Only w0 carries the given counter, so a case has a single value out of range.
    for (int i = 0; i < words; ++i)
        w += std::string(i ? "," : "") + R"({"word": "w)" + std::to_string(i) + R"(", "seen": )" +
             std::to_string(i == 0 ? counter : 1) +
             R"(, "answers": 1, "right": 1, "firstTryRight": 1, "misses": 0})";
    // Answers go round w0 to w49 however many words are listed, so with 5 words some name a word
    // that has no totals.
    for (int i = 0; i < answers; ++i)
        r += std::string(i ? "," : "") + R"({"word": "w)" + std::to_string(i % 50) +
             R"(", "game": "bingo", "right": true, "firstTry": true, "day": 20807, "second": )" +
             std::to_string(i % 86400) + "}";
    // The given day is used twice, in the play time and as the last event's day, so one bad value
    // tests both.
    return R"({"format": "wordpets-record", "version": 1, "type": "Progress", "fields": {)"
           R"("words": [)" +
           w + R"(], "recent": [)" + r + R"(], "days": [{"day": )" + std::to_string(day) +
           R"(, "seconds": 600}], "lastDay": )" + std::to_string(day) + R"(, "lastSecond": 0}})";
}

TEST_F(ProgressRecordTest, ARecordBeyondItsBoundsIsSetAsideWholeAndGoesOnWithinThem) {
    struct Case {
        const char* what;
        std::string file;
        const char* logged;
    };
    // The counts logged are what lies over the bounds: 2500 words less 2000 is 500, and 60,000
    // answers less 200 is 59,800.
    const std::vector<Case> cases = {
        {"more words than are followed", craftedProgress(2500, 10, 1, 20807), "500 words dropped"},
        {"more answers than are kept", craftedProgress(5, 60'000, 1, 20807),
         "59800 answers folded"},
        {"a counter at the top of its range", craftedProgress(5, 10, 2147483647, 20807),
         "counters held to 0..1000000000"},
        {"a counter below zero", craftedProgress(5, 10, -5, 20807), "counters held"},
        {"a day before 1970", craftedProgress(5, 10, 1, -2147483648LL), "1 days dropped"},
        {"a day after 9999", craftedProgress(5, 10, 1, 2147483647), "the last event's time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An emptied folder makes the file set aside take the number 1 in every case.
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        test::TempFolder::put(file(), c.file);
        LogCapture log;
        reopen();
        const ProgressData& d = ProgressRecord::data();
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains("beyond its bounds"));
        EXPECT_EQ(test::TempFolder::get(data.path() / "progress.dat.corrupt-1"), c.file);
        EXPECT_LE(d.words.size(), 2000u);
        EXPECT_LE(d.recent.size(), 200u);
        for (const WordTotals& t : d.words) {
            EXPECT_GE(t.seen, 0);
            EXPECT_LE(t.seen, 1'000'000'000);
        }
        // The record goes on: counting, the play time and the words to practise work, and
        // what is written reads back without being set aside again.
        ProgressRecord::seen("w0");
        ProgressRecord::answer("w0", "bingo", false, false);
        EXPECT_EQ(ProgressRecord::minutesPerDay().size(), 14u);
        ProgressRecord::toPractise({"w0", "w1"}, 2);
        // Forgets the messages of the first load, so the checks below see only the second.
        log.clear();
        reopen();
        ProgressRecord::data();
        EXPECT_FALSE(log.contains("beyond its bounds"));
        EXPECT_FALSE(log.contains("set aside"));
    }
}

TEST_F(ProgressRecordTest, AFileOver8MbIsSetAsideUnreadAndTheRecordStartsEmpty) {
    // Spaces after the closing brace leave the JSON valid, so size alone can be the reason. The
    // two words in it would show up if it were read.
    const std::string huge = craftedProgress(2, 0, 1, 20807) + std::string(8u << 20, ' ');
    test::TempFolder::put(file(), huge);
    LogCapture log;
    reopen();
    ProgressRecord::data();
    EXPECT_TRUE(log.contains("more than the 8388608"));
    EXPECT_TRUE(ProgressRecord::data().words.empty());
    EXPECT_TRUE(std::filesystem::exists(data.path() / "progress.dat.corrupt-1"));
}

}  // namespace
}  // namespace wp
