/*
 * Checks the filter that turns raw word list text, or a list already in memory, into playable
 * words. Both ways in apply the same rule, lowercase letters and apostrophes only, and report a
 * dropped item by its source name and its position counted from 1. Log captures show what was
 * reported and what passed in silence.
 */
#include "cycle/WordList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace wp;

namespace {
using Words = std::vector<std::string>;
}

// A damaged list must never put its junk on a piece: each bad line goes, with a log line
// that says where it was, and the good words around it stay in order.
TEST(WordListTest, KeepsTheWordsAndDropsEveryOtherLineNamingFileAndLine) {
    const std::string text =
        "the\n"
        "  don't \r\n"
        "\n"
        "\x89PNG\x01\x02\n"
        "Big\n"
        "ice cream\n"
        "a1\n"
        "'\n"
        "caf\xc3\xa9\n"
        "go\t\n"
        "it";
    LogCapture log;
    EXPECT_EQ(WordList::parse(text, "words/popBalloon/level1.txt"),
              (Words{"the", "don't", "go", "it"}));
    const std::vector<std::string> expected = {
        "Word list words/popBalloon/level1.txt line 4: not a word of letters a to z and "
        "apostrophes; dropped",
        "Word list words/popBalloon/level1.txt line 5: not a word of letters a to z and "
        "apostrophes; dropped",
        "Word list words/popBalloon/level1.txt line 6: not a word of letters a to z and "
        "apostrophes; dropped",
        "Word list words/popBalloon/level1.txt line 7: not a word of letters a to z and "
        "apostrophes; dropped",
        "Word list words/popBalloon/level1.txt line 8: not a word of letters a to z and "
        "apostrophes; dropped",
        "Word list words/popBalloon/level1.txt line 9: not a word of letters a to z and "
        "apostrophes; dropped",
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST(WordListTest, EmptyAndBlankTextsGiveNoWordsQuietly) {
    LogCapture log;
    for (const std::string text : {"", "\n", "  \r\n\t\n"})
        EXPECT_TRUE(WordList::parse(text, "x").empty());
    // Has to come before the parse below, which adds to the same capture.
    EXPECT_TRUE(log.lines().empty());
    // A NUL byte in the middle of a line is junk like any other.
    EXPECT_EQ(WordList::parse(std::string("ok\nb\0d\nyes\n", 11), "x"), (Words{"ok", "yes"}));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(WordListTest, AListSetOnASceneIsCheckedTheSameWay) {
    LogCapture log;
    // Unlike a blank line in a text, the empty third entry is reported. The list is filtered in
    // place.
    Words words{"go", "Go", "", "it's", "a b"};
    WordList::keep(words, "GameManager level2");
    EXPECT_EQ(words, (Words{"go", "it's"}));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "Word list GameManager level2 entry 2: not a word of letters a to z and "
                  "apostrophes; dropped",
                  "Word list GameManager level2 entry 3: not a word of letters a to z and "
                  "apostrophes; dropped",
                  "Word list GameManager level2 entry 5: not a word of letters a to z and "
                  "apostrophes; dropped"}));
}
