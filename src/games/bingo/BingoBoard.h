#pragma once
// The rules of one bingo board, apart from any scene: which words go on the sixteen cells,
// which cell is called next, and which line of marks, if any, wins. Cell i lies in row
// i / 4 and column i % 4.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cycle/SoundAlike.h"
#include "cycle/WordDraw.h"

namespace wp {

class BingoBoard {
  public:
    static constexpr int kCells = 16;
    static constexpr int kLineCount = 10;
    using Line = std::array<int, 4>;
    using Marks = std::array<bool, kCells>;
    using Words = std::array<int, kCells>;

    // The winning lines in the order they are tested: the four rows, the four columns, then
    // the diagonal from cell 0 and the one from cell 3.
    static const std::array<Line, kLineCount> kLines;

    // Sixteen different indices into `list`, cell by cell, each drawn until it differs from
    // those already on the board and sounds like none of them (so no call has a sound-alike
    // on the board). A list that cannot fill a board so lets sound-alikes in, with a log
    // line. Nothing when the list is too short to fill a board.
    static std::optional<Words> drawWords(const std::vector<std::string>& list,
                                          const SoundAlike& alike);

    // A cell not yet marked, its word drawn as a question's (WordDraw::question: with
    // practice off uniformly) from `cellWords`, the words of the cells, among the cells
    // `first` allows while any of them is unmarked (no `first`: among all). Nothing when every
    // cell is marked.
    static std::optional<int> drawCall(const Marks& marked,
                                       const std::vector<std::string>& cellWords,
                                       const WordDraw::Rule& first = {});

    // The first line of kLines whose four cells are all marked.
    static std::optional<Line> completeLine(const Marks& marked);
};

}  // namespace wp
