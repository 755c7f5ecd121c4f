#include "cycle/WordMastery.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ProgressRecord.h"
#include "cycle/WordDraw.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/store/Stores.h"
#include "support/TempFolder.h"

namespace wp {
namespace {

using Words = std::vector<std::string>;

struct WordMasteryTest : ::testing::Test {
    test::TempFolder data{"mastery"};

    void SetUp() override {
        Platform::setDataFolder(data.path().string());
        Stores::init(data.path());
        LocalClock::fix(LocalClock::fromDate(2026, 12, 20, 10, 0, 0));
        ProgressRecord::reset();
        WordMastery::forgetLastAsked();
        Random::initState(7);
    }
    void TearDown() override {
        LocalClock::useSystem();
        WordMastery::forgetLastAsked();
    }

    // F: right at the first try, R: right after a miss or a hint, M: a miss.
    static void play(const std::string& word, const char* history) {
        for (const char* h = history; *h; ++h)
            ProgressRecord::answer(word, "popBalloon", *h != 'M', *h == 'F');
    }
    // How often each word is drawn as the question's word in `draws` questions.
    static std::map<std::string, int> tally(const Words& list, int draws) {
        std::map<std::string, int> n;
        for (int i = 0; i < draws; ++i) {
            const int w = WordDraw::question(list, {[](int) { return true; }}, "too few");
            n[list.at(w)] += 1;
        }
        return n;
    }
};

TEST_F(WordMasteryTest, TheBoxFollowsTheAnswerHistory) {
    struct Case {
        const char* history;
        int box;
        bool answered;
    };
    const Case cases[] = {
        {"", 0, false},        {"F", 1, true},         {"FFF", 3, true},   {"FFFM", 2, true},
        {"M", 0, true},        {"MMF", 1, true},       {"MR", 0, true},    {"FR", 1, true},
        {"FFFFFFFF", 5, true}, {"FFFFFFFFM", 4, true}, {"FMFMF", 1, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string word = "w" + std::to_string(n++);
        play(word, c.history);
        const WordMastery::State s = WordMastery::state(word);
        EXPECT_EQ(s.box, c.box) << "history \"" << c.history << "\"";
        EXPECT_EQ(s.answered, c.answered) << "history \"" << c.history << "\"";
    }
}

TEST_F(WordMasteryTest, AWordIsDueAgainAfterItsBoxsSpacingOrOnALaterDay) {
    play("the", "M");  // box 0: due at once
    EXPECT_TRUE(WordMastery::state("the").due);
    play("and", "F");  // box 1: three answers later
    EXPECT_FALSE(WordMastery::state("and").due);
    play("x", "FF");
    EXPECT_FALSE(WordMastery::state("and").due);
    play("y", "F");
    EXPECT_TRUE(WordMastery::state("and").due);

    play("see", "FFFF");  // box 4: fifty answers later, or the next day
    play("z", "FFFFFFFFFF");
    EXPECT_FALSE(WordMastery::state("see").due);
    LocalClock::fix(LocalClock::fromDate(2026, 12, 21, 9, 0, 0));
    EXPECT_TRUE(WordMastery::state("see").due);
}

TEST_F(WordMasteryTest, TheDrawPrefersDueWordsKeepsEveryWordAndNeverRepeatsTheLastOne) {
    const Words list{"the", "and", "see", "look", "come"};
    for (const char* w : {"and", "see", "look", "come"}) play(w, "FFFF");
    play("the", "MM");  // missed: due, the others are not
    const auto n = tally(list, 2000);
    EXPECT_GT(n.at("the"), 1500);
    for (const std::string& w : list) EXPECT_GT(n.count(w) ? n.at(w) : 0, 0) << w;

    // The word just asked never comes straight back, however due it is.
    WordMastery::asked("the");
    for (int i = 0; i < 200; ++i)
        EXPECT_NE(list[WordDraw::question(list, {[](int) { return true; }}, "")], "the");
    // ... unless it is all there is, or all the rules allow.
    EXPECT_EQ(WordDraw::question({"the"}, {[](int) { return true; }}, ""), 0);
    EXPECT_EQ(WordDraw::question(list, {[](int w) { return w == 0; }}, ""), 0);
}

TEST_F(WordMasteryTest, PracticeOffIsThePlainRandomDraw) {
    EXPECT_TRUE(WordMastery::on());  // on until a grown-up turns it off
    const Words list{"the", "and", "see", "look", "come"};
    play("the", "MMMM");
    WordMastery::setOn(false);
    EXPECT_FALSE(WordMastery::on());
    // The same draws as the game's plain draw from the same seed, the missed word no more
    // often than another.
    Random::initState(11);
    std::vector<int> plain;
    for (int i = 0; i < 50; ++i) plain.push_back(WordDraw::draw(5, {[](int) { return true; }}, ""));
    Random::initState(11);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(WordDraw::question(list, {[](int) { return true; }}, ""), plain[i]);
    const auto n = tally(list, 5000);
    EXPECT_LT(n.at("the"), 1200);
    WordMastery::setOn(true);
    EXPECT_TRUE(WordMastery::on());
}

TEST_F(WordMasteryTest, TheWeightedDrawFollowsItsWeights) {
    EXPECT_EQ(WordDraw::weighted({}), -1);
    EXPECT_EQ(WordDraw::weighted({0, 0}), -1);
    EXPECT_EQ(WordDraw::weighted({0, 3, 0}), 1);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(WordDraw::weighted({1, 0, 1}));
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
}

}  // namespace
}  // namespace wp
