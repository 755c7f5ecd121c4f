#pragma once
// Flash cards, game number 6: every word of the level, shuffled, as a deck of big word cards.
// One card stands in the middle; the right arrow brings the next card in, the left arrow the
// previous one, and touching a card speaks its word. No right or wrong, no score, no ending:
// one deck is one question, browsed until the child leaves the game screen.
//
// Three slots on the line y = 3.8: left off screen (cards seen), centre (the card shown),
// right off screen (cards to come). A deal puts card 0 in the centre and the rest on the
// right, the left arrow not drawn.
//
// Timeline of an arrow tap (t = 0): the arrow presses in (0.2 s) and out (0.2 s more); the
// shown card and its neighbour slide together for 1.5 s; at 1.5 s the arrows are taken again.
// A card tap speaks its word at any time, also while the cards slide.
#include <array>
#include <string>
#include <vector>

#include "cycle/NewTouch.h"
#include "cycle/QuestionGame.h"
#include "engine/core/Ref.h"

namespace wp {

class TextRenderer;

class FlashCards : public QuestionGameOf<FlashCards> {
  public:
    static constexpr int kSlots = 3;
    static const std::array<float, kSlots> boardPos;  // x of each slot: left, centre, right
    static constexpr float kCardY = 3.7f;             // the card's top clear of the home button
    static constexpr float kWordFontSize = 20;
    static constexpr double kMoveTime = 1.5;

    FlashCards() : QuestionGameOf("flashCards") {}

    // Scene fields. spriteList: 0 the card, 1 the left arrow, 2 the right arrow.
    std::vector<std::string> spriteList;
    std::string objects;  // template of the two arrows: a sprite with a collider

    // Set by the code.
    Ref<GameObject> repeatBtn, scoreGroup, objectText;  // "RepeatBtn", "ScoreBg", "BtnText"
    std::vector<int> words;                             // the deck: an index into chosenLevel
    std::vector<Ref<GameObject>> board, boardText;
    std::vector<Ref<TextRenderer>> myText;
    std::vector<int> boardNum;  // the slot each card stands in or is moving to
    int currentBoard = 0;       // the card in the centre
    bool canPress = true;       // false while the cards slide
    Ref<GameObject> goLeft, goRight;
    Ref<TextRenderer> cardCount;  // "12 of 93": the card in the middle of the deck's cards

    // Deals a new deck.
    void SetupQuestion() override;
    // An arrow tapped: "toLeft" (the right arrow) shows the next card, anything else the
    // previous one.
    void pieceTouched(NewTouch& arrow) override;
    void moveToLeft();
    void moveToRight();
    // Completion of the shown card's slide.
    void goHere();

    // For a control of the scene: a new deal at once, or after 3 s the next question.
    void destroyObjects();
    Routine delayedDestroyObjects();
    void startDelayedDestroyObjects();

    int cards() const { return static_cast<int>(words.size()); }

  protected:
    void enterGame() override;

  private:
    void removeDeck();
    GameObject* makeArrow(const std::string& name, int picture, float x, const char* value);
    void makeCard(int i);
    void showCardWord();  // the card in the middle counts as seen
    void slide(int card, int slot, bool completes);
    void press(GameObject* arrow);
    static void setDrawn(GameObject* obj, bool drawn);
};

}  // namespace wp
