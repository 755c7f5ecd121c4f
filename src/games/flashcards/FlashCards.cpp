#include "games/flashcards/FlashCards.h"

#include <algorithm>

#include "cycle/GameDecider.h"
#include "cycle/PieceWord.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "games/flashcards/TouchFlashCards.h"

namespace wp {

// slide() gives "goHere" as a string for its completion call, so the op name and that string have
// to stay equal.
WP_COMPONENT(FlashCards, t) {
    QuestionGame::describeContract(t);
    t.field("spriteList", &FlashCards::spriteList)
        .field("objects", &FlashCards::objects)
        .op("moveToLeft", &FlashCards::moveToLeft)
        .op("moveToRight", &FlashCards::moveToRight)
        .op("goHere", &FlashCards::goHere)
        .op("destroyObjects", &FlashCards::destroyObjects)
        .op("delayedDestroyObjects", &FlashCards::startDelayedDestroyObjects);
}

WP_GAME_RULES(FlashCards, r) {
    r.key = "flashCards";
    r.gameNumber = 6;
    r.nameClip = "audio/questions/flashcards";
    r.menuPicture = "pictures/buttons/game-flashcards";
    r.firstQuestion = {"audio/questions/flashcards", "audio/questions/flashcards-instructions"};
    r.plainQuestion = {"audio/questions/flashcards", "audio/questions/flashcards-instructions"};
    r.questionText = " ";
    r.hiddenAtSetup = {"RepeatBtn", "ScoreBg", "Pet"};  // the pet would peek out behind the card
    // No ending of its own: the child browses the deck until leaving.
}

// Indexed by Slot. The gaps differ, 20.55 on the left and 25.56 on the right, yet both slides of a
// move take kMoveTime, so the card on the right side travels faster.
const std::array<float, FlashCards::kSlots> FlashCards::boardPos = {-15.41f, 5.14f, 30.7f};

namespace {

enum Slot { kLeft = 0, kCentre = 1, kRight = 2 };
enum Picture { kCard = 0, kLeftArrow = 1, kRightArrow = 2 };

constexpr Vec3 kLeftArrowAt{0.57f, 4.05f, -2};
constexpr Vec3 kRightArrowAt{9.63f, 4.05f, -2};
constexpr float kArrowScale = 0.8f, kPressedScale = 0.7f;
constexpr float kPressTime = 0.2f;
constexpr float kWordDepth = -0.1f;
// A word keeps this much of the card's width free at its sides.
constexpr float kWordRoom = 0.84f;
constexpr double kNextQuestionWait = 3;
constexpr Color kBlack{0, 0, 0, 1};
constexpr Vec2 kBareArrow{1.4f, 1.6f};  // the collider of an arrow made without its template
// The place in the deck, above the card in the middle of the top, where no button stands.
constexpr Vec3 kCountAt{5.14f, 7.05f, -0.1f};
constexpr float kCountFontSize = 5;
constexpr Color kCountColour{0.23f, 0.16f, 0.34f, 1};

}  // namespace

void FlashCards::enterGame() {
    currentBoard = 0;
    canPress = true;
}

// --- the deal -------------------------------------------------------------------------------

void FlashCards::SetupQuestion() {
    repeatBtn = GameObject::find("RepeatBtn");
    scoreGroup = GameObject::find("ScoreBg");
    objectText = GameObject::find("BtnText");
    if (!objectText) Log::write("FlashCards: no \"BtnText\" to copy; the cards show plain text");
    useRepeatButton();  // hides the repeat button and the score
    chooseLevel();

    // Every word once, in a random order.
    const int n = static_cast<int>(chosenLevel.size());
    words.assign(n, -1);
    for (int i = 0; i < n; ++i) {
        int w = Random::range(0, n);
        while (std::find(words.begin(), words.begin() + i, w) != words.begin() + i)
            w = Random::range(0, n);
        words[i] = w;
    }
    board.assign(n, {});
    boardNum.assign(n, kRight);
    boardText.assign(n, {});
    myText.assign(n, {});
    seedFromClock();
    if (n == 0) Log::write("FlashCards: no words in this level; an empty deck");

    askQuestion();  // also sets the caption to a single space

    goLeft = makeArrow("goLeft", kLeftArrow, kLeftArrowAt.x, "toRight");
    setDrawn(goLeft.get(), false);  // at the first card there is no previous one
    goRight = makeArrow("goRight", kRightArrow, kRightArrowAt.x, "toLeft");

    for (int i = 0; i < n; ++i) {
        boardNum[i] = i == 0 ? kCentre : kRight;
        makeCard(i);
    }
    if (n > 0) {
        GameObject* count = addPiece(copyText(objectText.get(), "CardCount", "", kCountFontSize,
                                              kCountColour, 1, kCountAt, nullptr));
        cardCount = count->getComponent<TextRenderer>();
    }
    showCardWord();
}

void FlashCards::showCardWord() {
    if (currentBoard < 0 || currentBoard >= cards()) return;
    wordShown(chosenLevel[words[currentBoard]]);
    // Where the child is in the deck: "12 of 93".
    if (TextRenderer* t = cardCount.get())
        t->text = std::to_string(currentBoard + 1) + " of " + std::to_string(cards());
}

GameObject* FlashCards::makeArrow(const std::string& name, int picture, float x,
                                  const char* value) {
    GameObject* arrow = makePiece(objects, name, pictureAt(spriteList, picture), 1, kBareArrow);
    arrow->setPosition({x, kLeftArrowAt.y, kLeftArrowAt.z});
    arrow->setLocalScale({kArrowScale, kArrowScale, 0});
    auto* touch = arrow->getComponent<NewTouch>();
    if (!touch) touch = arrow->addComponent<NewTouch>();
    touch->currentGame = std::string(gameKey());
    touch->value = value;
    return arrow;
}

void FlashCards::makeCard(int i) {
    GameObject* card = gameObject().scene()->createObject("button" + std::to_string(i));
    auto* sprite = card->addComponent<SpriteRenderer>();
    sprite->setPicture(pictureAt(spriteList, kCard));
    sprite->layer = kPieceLayer;
    card->setPosition({boardPos[boardNum[i]], kCardY, 0});
    auto* box = card->addComponent<BoxCollider2D>();
    if (!box->fitToPicture()) Log::write("FlashCards: the card has no picture to touch");
    const std::string& word = chosenLevel[words[i]];
    card->addComponent<TouchFlashCards>()->word = word;
    board[i] = addPiece(card);

    GameObject* text =
        copyText(objectText.get(), "CardText" + std::to_string(i), word, kWordFontSize, kBlack, 1,
                 {card->position().x, kCardY, kWordDepth}, card);
    auto* shown = text->getComponent<TextRenderer>();
    // A long word is made smaller rather than run over the card's edges.
    const float room = box->size.x * kWordRoom;
    PieceWord::fit(*shown, card, {room, 0, kWordFontSize});
    boardText[i] = text;
    myText[i] = shown;
    // Cards waiting off screen are not drawn, so a deck of any size costs only the card in
    // view and the ones sliding.
    setDrawn(card, boardNum[i] == kCentre);
}

// --- the arrows -----------------------------------------------------------------------------

void FlashCards::pieceTouched(NewTouch& arrow) {
    // An arrow that is not drawn has nothing to show.
    const auto* sprite = arrow.gameObject().getComponent<SpriteRenderer>();
    // setDrawn changes only visibility and leaves the collider alone, so a hidden arrow is turned
    // away here.
    if (sprite && !sprite->visible) return;
    if (arrow.value == "toLeft")
        moveToLeft();
    else
        moveToRight();
}

void FlashCards::moveToLeft() {
    const int n = cards();
    // The second test covers the last card, which has no next one, and also an empty deck, where 0
    // >= -1 holds.
    if (!canPress || currentBoard >= n - 1) return;
    press(goRight.get());
    canPress = false;
    setDrawn(goLeft.get(), true);
    Log::write("move to left " + std::to_string(currentBoard));
    // The current card's slot is kCentre after a deal and after each move, so the next card heads
    // for the centre. From card 0 of 3, card 0 goes from 5.14 to -15.41 and card 1 from 30.7 to
    // 5.14.
    const int s = boardNum[currentBoard];
    // Only the outgoing card reports its completion, so one move leads to one goHere.
    slide(currentBoard, kLeft, true);
    slide(currentBoard + 1, s == kCentre ? kCentre : kLeft, false);
    boardNum[currentBoard] = kLeft;
    boardNum[currentBoard + 1] = kCentre;
    currentBoard += 1;
    showCardWord();
    if (currentBoard == n - 1) setDrawn(goRight.get(), false);
}

void FlashCards::moveToRight() {
    if (!canPress || currentBoard == 0 || currentBoard >= cards()) return;
    press(goLeft.get());
    canPress = false;
    setDrawn(goRight.get(), true);
    Log::write("move to right " + std::to_string(currentBoard));
    const int s = boardNum[currentBoard];
    slide(currentBoard, s == kCentre ? kRight : kLeft, true);
    slide(currentBoard - 1, s == kCentre ? kCentre : kLeft, false);
    boardNum[currentBoard] = kRight;
    boardNum[currentBoard - 1] = kCentre;
    currentBoard -= 1;
    showCardWord();
    if (currentBoard == 0) setDrawn(goLeft.get(), false);
}

// boardNum already holds the targets, so the card now in the centre is passed over. A card still
// moving stays drawn and is looked at again after the next slide.
void FlashCards::goHere() {
    canPress = true;
    // The cards that came to rest off screen stop being drawn.
    for (int i = 0; i < cards(); ++i)
        if (boardNum[i] != kCentre && board[i] && !Tweens::isTweening(board[i].get()))
            setDrawn(board[i].get(), false);
}

void FlashCards::slide(int card, int slot, bool completes) {
    GameObject* c = board[card].get();
    if (!c) return;
    setDrawn(c, true);
    const Vec3 to{boardPos[slot], kCardY, 0};
    if (completes)
        Tweens::moveTo(c, {{"position", to},
                           {"time", float(kMoveTime)},
                           {"oncomplete", "goHere"},
                           {"oncompletetarget", &gameObject()}});
    else
        Tweens::moveTo(c, {{"position", to}, {"time", float(kMoveTime)}});
}

void FlashCards::press(GameObject* arrow) {
    if (!arrow) return;
    // The second tween's delay equals the first one's time, so they run one after the other: in
    // until 0.2 s, out until 0.4 s, well before the 1.5 s slide frees the arrows again.
    Tweens::scaleTo(arrow, {{"x", kPressedScale}, {"y", kPressedScale}, {"time", kPressTime}});
    Tweens::scaleTo(
        arrow,
        {{"x", kArrowScale}, {"y", kArrowScale}, {"time", kPressTime}, {"delay", kPressTime}});
}

void FlashCards::setDrawn(GameObject* obj, bool drawn) {
    if (!obj) return;
    if (auto* sprite = obj->getComponent<SpriteRenderer>()) sprite->visible = drawn;
    for (const auto& child : obj->children())
        if (auto* text = child->getComponent<TextRenderer>()) text->visible = drawn;
}

// --- a new deck -----------------------------------------------------------------------------

void FlashCards::removeDeck() {
    Log::write("Destroy fired");
    // Slides are stopped first, so that none goes on with a destroyed card.
    for (auto& card : board)
        if (card) Tweens::kill(card.get());
    destroyPieces();  // the cards with their words, and both arrows
    board.clear();
    boardText.clear();
    myText.clear();
    boardNum.clear();
    words.clear();
    goLeft = {};
    goRight = {};
    // A new deal starts again at its first card.
    currentBoard = 0;
    // A slide killed above can no longer be relied on to call goHere, so the arrows are freed
    // here.
    canPress = true;
}

void FlashCards::destroyObjects() {
    removeDeck();
    SetupQuestion();
}

Routine FlashCards::delayedDestroyObjects() {
    co_await wait(kNextQuestionWait);
    removeDeck();
    if (GameDecider* d = decider()) d->decideWhichGame();
}

void FlashCards::startDelayedDestroyObjects() {
    startRoutine(delayedDestroyObjects());
}

}  // namespace wp
