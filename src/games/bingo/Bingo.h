#pragma once
// Bingo, game number 3: sixteen different words of the level on a board of four rows of
// four. One word of the board is called at a time; the child touches the cell that holds it.
// A right touch puts a star on the cell, a wrong one is a miss, and either way the next word
// is called 2.5 s later, always one of the cells without a star. A whole row, column or
// diagonal of stars says "bingo", turns that line's stars red and ends the board.
//
// Timeline of the end, from the right touch that completes a line (t = 0): praise, the
// "correct" effect, the star and confetti; at 2.5 the next call is chosen but not spoken,
// the line is found, "bingo" is said, the line's stars turn red and no cell takes touches;
// at 4.5 the high five drops and the board is cleared; at 5.5 the stars burst; at 8.75 the
// panel goes, "Background" is back and the next board is set up.
//
// The next call comes 2.5 s after the last answer, and only once: a miss while a call is
// pending puts it off, and after a right answer the board takes no touch until the next call
// (a second tap on the word just found is neither a miss nor a new call). A call pending
// when the line is found is dropped, so the board ends once.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cycle/QuestionGame.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "games/bingo/BingoBoard.h"

namespace wp {

class BingoTouch;
class SpriteRenderer;
class TextRenderer;

class Bingo : public QuestionGameOf<Bingo> {
  public:
    static constexpr int kCells = BingoBoard::kCells;
    static constexpr int kCellPicture = 1;  // spriteList entry of a cell
    static constexpr int kMarkPicture = 2;  // of the mark of a right answer
    static constexpr float kCellZ = -0.3f, kWordZ = -0.5f, kMarkZ = -2.5f, kTemplateZ = -1;
    static constexpr float kFontSize = 4.5f;
    static constexpr double kNextCallAfter = 2.5;
    static constexpr float kRepeatBelowHome = 1.25f;

    // The centre of each cell in world units, in cell order.
    static const std::array<float, kCells> PosXBox, PosYBox;

    static constexpr std::string_view kKey = "bingo";
    Bingo() : QuestionGameOf(kKey) {}

    // Scene fields. spriteList: 1 the cell, 2 the mark (entry 0 is not used). Left empty or
    // short, it falls back to the game's own pictures with a log line.
    std::vector<std::string> spriteList;

    // Set by the code.
    Ref<GameObject> repeatBtn, homeBtn, background, ObjectText;
    std::array<int, kCells> BingoWord{};    // per cell, its word's index in chosenLevel
    std::array<bool, kCells> BingoCheck{};  // per cell, whether it is marked
    std::array<Ref<GameObject>, kCells> buttons, buttonsText;
    std::array<Ref<TextRenderer>, kCells> myTextMesh;
    std::array<Ref<GameObject>, kCells> CorrectBtn;  // the marks, in the order they came
    std::array<Ref<SpriteRenderer>, kCells> correctRender;
    int correctNum = 0;
    int selectWord = 0;             // the cell being called
    std::array<int, 4> numBingo{};  // the cells of the completed line
    bool EndGame = false;           // from the line found until the board is cleared

    void SetupQuestion() override;
    std::size_t wordsNeeded() const override { return kCells; }
    // The cell called, the hint's piece after misses (QuestionGame::rightPieces).
    std::vector<GameObject*> rightPieces() override;
    // The repeat button: the current call again, without the instructions.
    void playRepeatAudio() override;
    // From the touch handlers.
    void CorrectAnswer(int btnNumber);
    void WrongAnswer();

    // Whether cell i takes touches: it exists, is unmarked and the board is still on.
    bool cellTouchable(int i) const;
    // Whether a touch is taken now: not between a right answer and the next call.
    bool waitingForTouch() const { return !rightAnswerShown_; }

  protected:
    void awakeGame() override;
    void questionCleared() override;

  private:
    bool getWords();
    void CreateBoard();
    void resetQuestion(int board);
    void checkBingo();
    void removeTouch();
    Routine delayResetQuestion();

    GameObject* makeCell(int i);
    GameObject* makeWord(int i, GameObject* cell);
    void setTouches(bool on);
    std::vector<std::string> cellWords() const;  // the board's words, cell by cell
    // With the family's words filled up from level 1, their cells are called first.
    WordDraw::Rule familyCells() const;
    const std::string& wordOf(int cell) const;
    void fillContentDefaults();

    int board_ = 0;    // counts boards, so a call pending from an earlier board is dropped
    int answers_ = 0;  // counts answers, so only the call of the last one is made
    bool rightAnswerShown_ = false;
    bool contentChecked_ = false;
};

}  // namespace wp
