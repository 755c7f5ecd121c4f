/*
 * Fills a board with words, picks the cell to call and looks for a completed line. No board state
 * is kept here: marks and words come in as arguments, and the caller stores what comes back. The
 * same cell numbers index the words, the marks and the entries of kLines.
 */
#include "games/bingo/BingoBoard.h"

#include <algorithm>

#include "cycle/WordDraw.h"
#include "engine/platform/Random.h"

namespace wp {

const std::array<BingoBoard::Line, BingoBoard::kLineCount> BingoBoard::kLines = {{
    {0, 1, 2, 3},
    {4, 5, 6, 7},
    {8, 9, 10, 11},
    {12, 13, 14, 15},
    {0, 4, 8, 12},
    {1, 5, 9, 13},
    {2, 6, 10, 14},
    {3, 7, 11, 15},
    {0, 5, 10, 15},
    {3, 6, 9, 12},
}};

std::optional<BingoBoard::Words> BingoBoard::drawWords(const std::vector<std::string>& list,
                                                       const SoundAlike& alike) {
    const int listSize = static_cast<int>(list.size());
    // With fewer words than cells the draw below would never finish.
    if (listSize < kCells) return std::nullopt;
    Words words{};
    for (int cell = 0; cell < kCells; ++cell) {
        // Only cells already filled count; the rest still hold 0 and would make word 0 look taken.
        const std::vector<int> filled(words.begin(), words.begin() + cell);
        const auto fresh = [&](int w) {
            return std::find(filled.begin(), filled.end(), w) == filled.end();
        };
        // At the last cell fifteen indices are taken, so even a list of sixteen leaves one for
        // `fresh`.
        words[cell] = WordDraw::draw(
            listSize,
            WordDraw::firstAlso([&](int w) { return !alike.alikeAny(list, w, filled); }, {fresh}),
            "Bingo: the list cannot fill a board without two words that sound alike");
    }
    return words;
}

std::optional<int> BingoBoard::drawCall(const Marks& marked,
                                        const std::vector<std::string>& cellWords,
                                        const WordDraw::Rule& first) {
    if (std::all_of(marked.begin(), marked.end(), [](bool m) { return m; })) return std::nullopt;
    std::vector<std::string> words = cellWords;
    // The rules index `marked` by position, so there must be exactly one entry per cell.
    words.resize(kCells);
    const WordDraw::Rule unmarked = [&](int c) { return !marked[c]; };
    const int cell = WordDraw::question(
        words, first ? WordDraw::firstAlso(first, {unmarked}) : std::vector{unmarked},
        "Bingo: no cell to call");
    if (cell < 0) return std::nullopt;
    return cell;
}

std::optional<BingoBoard::Line> BingoBoard::completeLine(const Marks& marked) {
    // If a mark on cell 5 completes both 4-7 and 1, 5, 9, 13, the row is returned.
    for (const Line& line : kLines)
        if (std::all_of(line.begin(), line.end(), [&](int c) { return marked[c]; })) return line;
    return std::nullopt;
}

}  // namespace wp
