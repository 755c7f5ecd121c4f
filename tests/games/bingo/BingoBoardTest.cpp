/*
 * Checks how BingoBoard deals a board, picks the next cell to call and finds a finished line.
 * Cells are numbered 0 to 15 row by row; a deal gives sixteen indexes into the word list, not the
 * words themselves, and both a deal and a call come back empty when none is possible. The draws
 * depend on Random, so tests that look at what was drawn set its state first and get the same
 * result on every run. One test reads the game's real word lists from the source folder.
 */
#include "games/bingo/BingoBoard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Random.h"

using namespace wp;

namespace {

// Starts with every cell unmarked and marks the given ones. The numbers are not checked here, so
// they must lie between 0 and 15.
BingoBoard::Marks marks(std::initializer_list<int> cells) {
    BingoBoard::Marks m{};
    for (int c : cells) m[c] = true;
    return m;
}

// Gives "w0", "w1" and so on, all different, so distinct indexes also mean distinct words; 0 gives
// an empty list.
std::vector<std::string> numbered(int n) {
    std::vector<std::string> words;
    // Appended, not "w" + ...: GCC 12 reports an overlapping copy inside that operator+ in
    // the release build where there is none (its bug 105651).
    for (int i = 0; i < n; ++i) words.push_back(std::string("w").append(std::to_string(i)));
    return words;
}

// A file that cannot be opened gives an empty string rather than an error, so callers have to
// check that they got something.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Skips empty lines, so an index into the result counts words and not lines of the file.
std::vector<std::string> lines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::istringstream in(readFile(file));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

}  // namespace

TEST(BingoBoardTest, ANewBoardHoldsSixteenDifferentWordsOfTheList) {
    // A list of 16 leaves no choice but to use every word once, and 17 leaves out just one; these
    // are the sizes where a repeated draw would show soonest.
    for (int listSize : {16, 17, 40, 220}) {
        for (int seed = 1; seed <= 20; ++seed) {
            Random::initState(seed);
            const auto words = BingoBoard::drawWords(numbered(listSize), SoundAlike{});
            ASSERT_TRUE(words) << listSize;
            // The set drops repeats and sorts, so a size of 16 means no index came twice, and its
            // first and last elements bound all the others.
            const std::set<int> distinct(words->begin(), words->end());
            EXPECT_EQ(distinct.size(), 16u) << "list of " << listSize << ", seed " << seed;
            EXPECT_GE(*distinct.begin(), 0);
            EXPECT_LT(*distinct.rbegin(), listSize);
        }
    }
}

TEST(BingoBoardTest, AListShorterThanABoardGivesNoBoard) {
    for (int listSize : {0, 1, 15})
        EXPECT_FALSE(BingoBoard::drawWords(numbered(listSize), SoundAlike{})) << listSize;
}

// The game's own lists and sound-alike table: over 200 deals of every level, no board holds
// two words the voice says alike, so no call has its sound-alike on the board.
TEST(BingoBoardTest, NoBoardOfTheGamesListsHoldsTwoWordsThatSoundAlike) {
    const std::filesystem::path content = std::filesystem::path(WORDPETS_SOURCE_DIR) / "content";
    const SoundAlike alike = SoundAlike::parse(readFile(content / "config/soundalike.txt"), "t");
    // An empty table would find no two words alike and let the loops below pass without testing
    // anything.
    ASSERT_TRUE(alike.alike("to", "two"));
    for (int level = 1; level <= 6; ++level) {
        const auto list =
            lines(content / "words/bingo" / ("level" + std::to_string(level) + ".txt"));
        int pairsInList = 0;
        for (const auto& a : list)
            for (const auto& b : list) pairsInList += alike.alike(a, b);
        for (int deal = 1; deal <= 200; ++deal) {
            // As the level stays far below 7919, no two pairs of deal and level share a seed: deal
            // 1 of level 2 gives 7921, deal 2 of level 1 gives 15839.
            Random::initState(deal * 7919 + level);
            const auto words = BingoBoard::drawWords(list, alike);
            ASSERT_TRUE(words);
            // Starting j after i looks at each pair of cells once, 120 pairs for a board, and
            // never compares a cell with itself.
            for (int i = 0; i < 16; ++i)
                for (int j = i + 1; j < 16; ++j)
                    ASSERT_FALSE(alike.alike(list[(*words)[i]], list[(*words)[j]]))
                        << "level " << level << " deal " << deal << ": " << list[(*words)[i]]
                        << " and " << list[(*words)[j]];
        }
        if (level == 1) {
            EXPECT_GT(pairsInList, 0) << "level 1 holds \"to\" and \"two\"";
        }
    }
}

// A list of sixteen words, two of them alike, still fills its board (with a log line).
TEST(BingoBoardTest, AListThatCannotAvoidASoundAlikeStillFillsItsBoard) {
    // With "two" added and "w0" turned into "to", the list has exactly sixteen words, so a full
    // board must take both of the pair.
    std::vector<std::string> list = numbered(15);
    list.push_back("two");
    list[0] = "to";
    const SoundAlike alike = SoundAlike::parse("to too two\n", "t");
    Random::initState(3);
    const auto words = BingoBoard::drawWords(list, alike);
    ASSERT_TRUE(words);
    EXPECT_EQ(std::set<int>(words->begin(), words->end()).size(), 16u);
}

TEST(BingoBoardTest, TheNextCallIsAlwaysAnUnmarkedCell) {
    // Ten marks leave the cells 3, 6, 9, 11, 12 and 14 to call.
    const auto marked = marks({0, 1, 2, 4, 5, 7, 8, 10, 13, 15});
    std::set<int> called;
    for (int seed = 1; seed <= 300; ++seed) {
        Random::initState(seed);
        const auto cell = BingoBoard::drawCall(marked, {});
        ASSERT_TRUE(cell);
        EXPECT_FALSE(marked[*cell]) << *cell;
        called.insert(*cell);
    }
    // Every unmarked cell can be called.
    EXPECT_EQ(called, (std::set<int>{3, 6, 9, 11, 12, 14}));

    Random::initState(7);
    // Only 11 is unmarked, so the seed cannot matter.
    EXPECT_EQ(BingoBoard::drawCall(marks({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}), {}),
              11);
    BingoBoard::Marks all{};
    all.fill(true);
    EXPECT_FALSE(BingoBoard::drawCall(all, {}));
}

TEST(BingoBoardTest, CellsTheFirstRuleAllowsAreCalledWhileAnyIsUnmarked) {
    // Allows the cells 2, 9 and 14 and no others.
    const WordDraw::Rule family = [](int c) { return c == 2 || c == 9 || c == 14; };
    std::set<int> called;
    for (int seed = 1; seed <= 200; ++seed) {
        Random::initState(seed);
        called.insert(*BingoBoard::drawCall(marks({2}), {}, family));
    }
    // Cell 2 is allowed but already marked, so the rule narrows the choice among unmarked cells
    // and does not bring a marked one back.
    EXPECT_EQ(called, (std::set<int>{9, 14}));
    // Every one of them marked: any unmarked cell again.
    Random::initState(3);
    // The rule now has no cell left to offer; the call must ignore it rather than come back empty,
    // since 13 cells are still unmarked.
    const auto cell = BingoBoard::drawCall(marks({2, 9, 14}), {}, family);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(*cell == 2 || *cell == 9 || *cell == 14);
}

TEST(BingoBoardTest, LinesOfFourMarksFinishTheBoardInTheirOrder) {
    struct Case {
        std::string what;
        BingoBoard::Marks marked;
        std::optional<BingoBoard::Line> line;
    };
    using L = BingoBoard::Line;
    // When several lines are full, rows come before columns and columns before diagonals, as the
    // last four cases show. The twelve marks leave 0, 6, 9 and 15 open, which is one gap in every
    // row and column and two in each diagonal, so even that many marks finish nothing.
    const Case cases[] = {
        {"nothing marked", {}, std::nullopt},
        {"row 0", marks({0, 1, 2, 3}), L{0, 1, 2, 3}},
        {"row 1", marks({4, 5, 6, 7}), L{4, 5, 6, 7}},
        {"row 2", marks({8, 9, 10, 11}), L{8, 9, 10, 11}},
        {"row 3", marks({12, 13, 14, 15}), L{12, 13, 14, 15}},
        {"column 0", marks({0, 4, 8, 12}), L{0, 4, 8, 12}},
        {"column 1", marks({1, 5, 9, 13}), L{1, 5, 9, 13}},
        {"column 2", marks({2, 6, 10, 14}), L{2, 6, 10, 14}},
        {"column 3", marks({3, 7, 11, 15}), L{3, 7, 11, 15}},
        {"diagonal", marks({0, 5, 10, 15}), L{0, 5, 10, 15}},
        {"other diagonal", marks({3, 6, 9, 12}), L{3, 6, 9, 12}},
        {"four corners", marks({0, 3, 12, 15}), std::nullopt},
        {"three of a row", marks({8, 9, 11}), std::nullopt},
        {"twelve marks, no line", marks({1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14}), std::nullopt},
        {"row 0 and column 0 at once", marks({0, 1, 2, 3, 4, 8, 12}), L{0, 1, 2, 3}},
        {"column 1 before a diagonal", marks({1, 5, 9, 13, 0, 10, 15}), L{1, 5, 9, 13}},
        {"row 3 before column 3", marks({12, 13, 14, 15, 3, 7, 11}), L{12, 13, 14, 15}},
        {"the first diagonal before the other", marks({0, 5, 10, 15, 3, 6, 9, 12}),
         L{0, 5, 10, 15}},
    };
    // Both sides are optionals, so a case without a line passes only if none is returned, and a
    // line must match cell by cell in its order.
    for (const Case& c : cases) EXPECT_EQ(BingoBoard::completeLine(c.marked), c.line) << c.what;
}
