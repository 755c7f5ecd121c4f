#pragma once
// Memory game, game number 4: ten face-down word cards in two rows of five, five words of the
// level each on two cards. The child turns two cards at a time and each one says its word.
// Two cards with the same word are a pair and stay shown with a green "correct" face; two
// different words show a red "wrong" face and turn back. Five pairs win the board; five
// misses lose it, and "Game Over" waits for a tap on "Play Again".
//
// Timeline of a pair (t = 0 at the second card's tap): both words show, taps wait; at 1 the
// praise and taps again; by 2 the correct faces. A miss: both words show; at 1 the
// encouragement and the wrong faces; by 2.5 both cards face down; at 3 taps again.
// The fifth pair: the high five at 3 (board cleared, pet hidden), stars at 4, the panel goes
// and the next board at 7. The fifth miss: at 3 "Game Over" and "Play Again".
//
// A turned card's front lies over its back and takes the touches itself, so a card already
// turned is never a second card; taps between the fifth miss and "Game Over" do nothing.
#include <array>
#include <string>
#include <vector>

#include "cycle/NewTouch.h"
#include "cycle/QuestionGame.h"
#include "engine/core/Ref.h"

namespace wp {

class TextRenderer;

class MemoryGame : public QuestionGameOf<MemoryGame> {
  public:
    static constexpr int kCards = 10;
    static constexpr int kPairs = 5;
    static constexpr int kPicturesNeeded = 7;
    static constexpr float kTopY = 5.07f, kBottomY = 3.1f;  // below the home button
    static constexpr float kShown = 1.2f;  // horizontal scale of a face shown; 0 hides it
    static constexpr float kFront = -1, kBack = -0.5f;  // depths: smaller is nearer

    MemoryGame() : QuestionGameOf("memoryGame") {}

    // Scene fields. spriteList: 0 the board, 1 the card back, 2 the card front, 3 the correct
    // face, 4 the wrong face, 5 the pairs-left icon, 6 the attempts-left icon.
    std::vector<std::string> spriteList;
    std::string objects;  // template of every face, the board and the icons

    // Set by the code.
    Ref<GameObject> repeatBtn;
    Ref<GameObject> objectText;  // "BtnText", the look of every text
    float screenWidth = 1;
    std::array<float, 5> positionX{};
    std::array<int, kCards> listOfWords{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<Ref<GameObject>, kCards> closeCard, emptyCard, correctCard, wrongCard, cardText;
    std::array<Ref<TextRenderer>, kCards> myText;
    Ref<GameObject> bg, pairsLeft, attempts;
    Ref<GameObject> pairsLeftText, attemptsText, gameOverText, playAgainText;
    Ref<TextRenderer> pairsLeftTmp, attemptsTmp, gameOverTmp, playAgainTmp;
    int pairsNum = kPairs;
    int attemptsNum = kPairs;

    void SetupQuestion() override;
    std::size_t wordsNeeded() const override { return kPairs; }
    // The two cards of the first pair not found yet, the hint's pieces, and their word.
    std::vector<GameObject*> rightPieces() override;
    std::string hintWord() const override;
    void PrepareWordsList();
    void createCards();
    void createObjects();

    // A card back or "Play Again" tapped.
    void pieceTouched(NewTouch& piece) override;
    void openTheCard(int reference);
    // "correct" or "wrong" for a turn of cards reference1 and reference2.
    void verdict(const std::string& str, int reference1, int reference2);
    // "Play Again": the board goes and the next question follows.
    void destroyObjects2();
    // The "Play Again" button: its pop, then destroyObjects2.
    void playAgain();

    bool lost() const { return lost_; }

  protected:
    void enterGame() override;

  private:
    std::array<int, 2> pairToFind() const;
    Routine changePositions(int ref1, int ref2, std::string type);
    Routine createGameOver();
    GameObject* makeFace(const std::string& name, int picture, Vec3 at);
    void turn(const Ref<GameObject>& face, float to, float delay, float time);
    static void setDepth(const Ref<GameObject>& obj, float z);
    void destroyFaces();
    void destroyPieces() override;
    std::string cardWord(int reference) const;
    bool validCard(int reference) const { return reference >= 0 && reference < kCards; }

    bool lost_ = false;     // the fifth miss: nothing but "Play Again" from now on
    bool boardUp_ = false;  // a board is laid out and not yet cleared
};

}  // namespace wp
