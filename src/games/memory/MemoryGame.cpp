#include "games/memory/MemoryGame.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/Messages.h"
#include "app/TouchButton.h"
#include "cycle/GameDecider.h"
#include "cycle/PieceWord.h"
#include "cycle/QuestionAnswerAudio.h"
#include "cycle/ShownText.h"
#include "cycle/SoundAlike.h"
#include "cycle/WordDraw.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"

namespace wp {

WP_COMPONENT(MemoryGame, t) {
    QuestionGame::describeContract(t);
    t.field("spriteList", &MemoryGame::spriteList)
        .field("objects", &MemoryGame::objects)
        .op("destroyObjects2", &MemoryGame::destroyObjects2)
        .op("playAgain", &MemoryGame::playAgain);
}

WP_GAME_RULES(MemoryGame, r) {
    r.key = "memoryGame";
    r.gameNumber = 4;
    r.alsoNumbers = {0, 7};  // the app state's first number, and one more
    r.nameClip = "audio/questions/memory-game";
    r.menuPicture = "pictures/buttons/game-memory";
    r.firstQuestion = {"audio/questions/memory-game"};
    r.plainQuestion = {"audio/questions/memory-game"};
    r.enterResetsMultiplyScore = true;
    r.hiddenAtSetup = {"RepeatBtn"};
    r.shownInStageTwo = {"RepeatBtn"};
    r.runLength = 1;
    r.w1 = 3.0;
    r.w2 = 4.0;
    r.questionOverInStageTwo = true;
    r.hidesPetInStageOne = true;
}

namespace {

enum Picture {
    kBoard = 0,
    kCloseCard = 1,
    kEmptyCard = 2,
    kCorrectCard = 3,
    kWrongCard = 4,
    kPairsLeft = 5,
    kAttempts = 6
};

constexpr std::array<float, 5> kColumns = {0.8f, 2.5f, 4.2f, 5.9f, 7.6f};
constexpr int kOrder = 1;
constexpr float kWordFontSize = 4.5f;
constexpr Vec3 kWordOnFront{0, 0, 1.1f};  // under the front, whose z scale is -1
// The room for a word on the light face of the front, in the front's own units (the card
// picture is 1.3 wide).
constexpr float kWordRoom = 0.95f;
// The board frames the cards with this much room around them, whatever its picture's size.
constexpr float kBoardMargin = 0.22f;
constexpr float kBoardZ = 1;
constexpr float kCardWidth = 1.3f * MemoryGame::kShown, kCardHeight = 1.5f * MemoryGame::kShown;
// The counters: pairs left at the top between the home button and the score, the hearts
// above the pet, right of the board; each number centred on its picture (on the white card
// of the pairs icon) and tall enough to read (0.5 units is 47 px at 720p).
constexpr Vec3 kPairsLeftAt{5.1f, 7.03f, 0};
constexpr Vec3 kPairsLeftTextOffset{0.17f, 0, -0.1f};
constexpr float kPairsLeftFontSize = 7;
constexpr float kAttemptsX = 9.5f, kAttemptsY = 4.7f;
constexpr Vec3 kAttemptsTextOffset{0, 0.08f, -0.1f};
constexpr float kAttemptsFontSize = 8;
// The pet stands right of the board at every aspect: the narrowest screen (4:3) shows up to
// x 10.5.
constexpr float kPetX = 9.5f;
// A lost board: the texts centred on the board, "Play Again" a button like the others.
constexpr float kGameOverAbove = 0.75f, kGameOverZ = -0.1f, kGameOverFontSize = 11;
constexpr float kPlayAgainBelow = 0.85f, kPlayAgainZ = -1, kPlayAgainFontSize = 8;
constexpr const char* kPlayAgainPicture = "pictures/buttons/wide-green";
constexpr Vec2 kPlayAgainArea{3, 1.2f};
constexpr Color kButtonText{1, 1, 1, 1};
constexpr float kTurnTime = 1, kMissTurnTime = 0.5f;
constexpr double kTurnShows = 1;     // a turn's two words show this long
constexpr double kGameOverWait = 3;  // from the fifth miss to "Game Over"
constexpr Color kBlack{0, 0, 0, 1};
constexpr Vec2 kBareFace{1.3f, 1.5f};  // the collider of a face made without its template

}  // namespace

void MemoryGame::enterGame() {
    lost_ = false;
    boardUp_ = false;
}

// --- set-up ---------------------------------------------------------------------------------

void MemoryGame::SetupQuestion() {
    repeatBtn = GameObject::findIncludingInactive("RepeatBtn");
    objectText = GameObject::find("BtnText");
    if (!objectText) Log::write("MemoryGame: no \"BtnText\" to copy; the cards show plain text");
    useRepeatButton();  // hides the repeat button
    findScoreText();
    // The layout is one screen width wide at every aspect: the camera shows more around it.
    screenWidth = 1;
    seedFromClock();
    chooseLevel();
    showPet(true);
    if (GameObject* pet = character.get()) {
        const Vec3 p = pet->position();
        pet->setPosition({kPetX, p.y, p.z});
    }
    // A new board opens the taps again, also after a turn cut short by leaving the game.
    NewTouch::setTapMemory(true);
    lost_ = false;

    closeCard = {};
    emptyCard = {};
    correctCard = {};
    wrongCard = {};
    cardText = {};
    myText = {};
    listOfWords.fill(-1);
    pairsNum = kPairs;
    attemptsNum = kPairs;

    if (chosenLevel.size() < kPairs) {
        Log::write("MemoryGame: " + std::to_string(chosenLevel.size()) +
                   " words are too few for five pairs; no board");
        return;
    }
    PrepareWordsList();
    Log::write(std::to_string(listOfWords[0]) + " " + std::to_string(listOfWords[1]) + " " +
               std::to_string(listOfWords[2]) + " " + std::to_string(listOfWords[3]) + " " +
               std::to_string(listOfWords[4]));
    askQuestion();
    createCards();
    createObjects();
    boardUp_ = true;
}

void MemoryGame::PrepareWordsList() {
    const auto top = listOfWords.begin();
    const SoundAlike& alike = SoundAlike::current();
    for (int slot = 0; slot < kPairs; ++slot) {
        // Two words said alike would make a pair no child can find by ear.
        const std::vector<int> dealt(top, top + slot);
        const auto fresh = [&](int w) { return std::find(top, top + kPairs, w) == top + kPairs; };
        // The words due for practice are dealt first.
        listOfWords[slot] = WordDraw::question(
            chosenLevel,
            WordDraw::firstAlso([&](int w) { return !alike.alikeAny(chosenLevel, w, dealt); },
                                {fresh}),
            "MemoryGame: the list cannot deal five pairs without two words that sound alike");
    }
    std::array<int, kPairs> order{-1, -1, -1, -1, -1};
    for (int place = 0; place < kPairs; ++place) {
        int o = Random::range(0, kPairs);
        while (std::find(order.begin(), order.end(), o) != order.end())
            o = Random::range(0, kPairs);
        order[place] = o;
    }
    for (int j = 0; j < kPairs; ++j) listOfWords[kPairs + j] = listOfWords[order[j]];
}

GameObject* MemoryGame::makeFace(const std::string& name, int picture, Vec3 at) {
    GameObject* face = makePiece(objects, name, pictureAt(spriteList, picture), kOrder, kBareFace);
    face->setPosition(at);
    return face;
}

void MemoryGame::createCards() {
    for (int i = 0; i < 5; ++i) positionX[i] = screenWidth * kColumns[i];
    for (int k = 0; k < kCards; ++k) {
        const float x = positionX[k % 5];
        const float y = k < 5 ? kTopY : kBottomY;
        const std::string n = std::to_string(k);
        const std::string& word = chosenLevel[listOfWords[k]];

        GameObject* back = makeFace("CloseCard" + n, kCloseCard, {x, y, kBack});
        auto* touch = back->getComponent<NewTouch>();
        if (!touch) touch = back->addComponent<NewTouch>();
        touch->currentGame = std::string(gameKey());
        touch->referenceNum = k;
        touch->value = word;
        closeCard[k] = back;

        correctCard[k] = makeFace("CorrectCard" + n, kCorrectCard, {x, y, kBack});
        correctCard[k]->setLocalScale({0, kShown, 0});
        wrongCard[k] = makeFace("WrongCard" + n, kWrongCard, {x, y, kBack});
        wrongCard[k]->setLocalScale({0, kShown, 0});
        GameObject* front = makeFace("EmptyCard" + n, kEmptyCard, {x, y, kFront});
        emptyCard[k] = front;

        GameObject* text = copyText(objectText.get(), "CardText" + n, word, kWordFontSize, kBlack,
                                    kOrder, {}, front);
        text->setLocalPosition(kWordOnFront);
        auto* shown = text->getComponent<TextRenderer>();
        // A long word is made smaller rather than run over the card's edges.
        PieceWord::fit(*shown, front, {kWordRoom * front->worldScale().x, 0, kWordFontSize});
        cardText[k] = text;
        myText[k] = shown;

        front->setLocalScale({0, kShown, -1});
        back->setLocalScale({kShown, kShown, -1});
    }
}

void MemoryGame::createObjects() {
    GameObject* board =
        makePiece(objects, "MemoryBoard", pictureAt(spriteList, kBoard), kOrder, kBareFace);
    // Sized and placed to frame the ten cards, as drawn (the picture need not be centred on
    // its object).
    const float left = positionX[0] - kCardWidth / 2 - kBoardMargin;
    const float right = positionX[4] + kCardWidth / 2 + kBoardMargin;
    const float top = kTopY + kCardHeight / 2 + kBoardMargin;
    const float bottom = kBottomY - kCardHeight / 2 - kBoardMargin;
    const Vec2 centre{(left + right) / 2, (top + bottom) / 2};
    board->setPosition({centre.x, centre.y, kBoardZ});
    if (auto* sprite = board->getComponent<SpriteRenderer>()) {
        const Bounds drawn = sprite->bounds();
        if (!drawn.empty()) {
            const Vec2 k{(right - left) / drawn.size.x, (top - bottom) / drawn.size.y};
            const Vec2 off{drawn.center.x - centre.x, drawn.center.y - centre.y};
            board->setLocalScale({k.x, k.y, 0});
            board->setPosition({centre.x - off.x * k.x, centre.y - off.y * k.y, kBoardZ});
        }
    }
    // The board is only a backdrop: it must not take the touches meant for the cards.
    if (auto* box = board->getComponent<BoxCollider2D>()) box->setEnabled(false);
    bg = board;

    GameObject* pairs =
        makePiece(objects, "PairsLeft", pictureAt(spriteList, kPairsLeft), kOrder, kBareFace);
    pairs->setPosition(kPairsLeftAt);
    pairsLeft = pairs;
    pairsLeftText =
        copyText(objectText.get(), "PairsLeftText", std::to_string(pairsNum), kPairsLeftFontSize,
                 kBlack, kOrder, pairs->position() + kPairsLeftTextOffset, pairs);
    pairsLeftTmp = pairsLeftText->getComponent<TextRenderer>();

    GameObject* tries =
        makePiece(objects, "Attempts", pictureAt(spriteList, kAttempts), kOrder, kBareFace);
    tries->setPosition({screenWidth * kAttemptsX, kAttemptsY, 0});
    attempts = tries;
    attemptsText =
        copyText(objectText.get(), "AttemptsText", std::to_string(attemptsNum), kAttemptsFontSize,
                 kBlack, kOrder, tries->position() + kAttemptsTextOffset, tries);
    attemptsTmp = attemptsText->getComponent<TextRenderer>();
    for (GameObject* icon : {pairs, tries})
        if (auto* box = icon->getComponent<BoxCollider2D>()) box->setEnabled(false);
}

// --- turns ----------------------------------------------------------------------------------

void MemoryGame::pieceTouched(NewTouch& piece) {
    // Tested before lost_, which is still true at this point and would drop the tap.
    if (piece.type == "playAgain") {
        // The tapped text is itself one of the pieces destroyed here, so piece must not be read
        // afterwards.
        destroyObjects2();
        NewTouch::clearTapMemory();
        return;
    }
    if (lost_ || !boardUp_) return;                 // the board is over: only "Play Again" counts
    const NewTouch::CardTap tap = piece.tapCard();  // speaks the word of a card taken
    if (!tap.taken) return;
    openTheCard(piece.referenceNum);
    if (tap.pair) verdict(tap.match ? "correct" : "wrong", tap.first, piece.referenceNum);
}

void MemoryGame::openTheCard(int reference) {
    if (!validCard(reference)) return;
    setDepth(emptyCard[reference], kFront);
    setDepth(wrongCard[reference], kBack);
    turn(closeCard[reference], 0, 0, kTurnTime);
    turn(emptyCard[reference], kShown, 0, kTurnTime);
}

// The first card not found yet and its twin.
std::array<int, 2> MemoryGame::pairToFind() const {
    for (int a = 0; a < kCards; ++a) {
        const GameObject* found = correctCard[a].get();
        if (!found || found->localScale().x != 0 || !closeCard[a]) continue;
        for (int b = a + 1; b < kCards; ++b)
            if (listOfWords[b] == listOfWords[a] && closeCard[b]) return {a, b};
    }
    return {-1, -1};
}

std::vector<GameObject*> MemoryGame::rightPieces() {
    if (!boardUp_) return {};
    const auto [a, b] = pairToFind();
    if (a < 0) return {};
    return {closeCard[a].get(), closeCard[b].get()};
}

std::string MemoryGame::hintWord() const {
    const auto pair = pairToFind();
    return pair[0] < 0 ? std::string() : cardWord(pair[0]);
}

std::string MemoryGame::cardWord(int reference) const {
    const int w = listOfWords[reference];
    return w >= 0 && w < static_cast<int>(chosenLevel.size()) ? chosenLevel[w] : std::string();
}

void MemoryGame::verdict(const std::string& str, int reference1, int reference2) {
    if (!validCard(reference1) || !validCard(reference2)) return;
    if (str == "correct") {
        MessageBus::post(this, msg::CorrectAnswer, std::int32_t{1});
        // A miss turns two different words, so only the pair found is the child's answer.
        scoreRightAnswer(cardWord(reference1));
        pairsNum -= 1;
        if (TextRenderer* t = pairsLeftTmp.get()) t->text = std::to_string(pairsNum);
        if (pairsNum == 0) {
            // Closes the board to card taps at once; changePositions still reopens the tap memory
            // at 1 s, and this flag is what keeps a late tap from starting a turn.
            boardUp_ = false;
            endQuestion();  // the high five at 3 s, the next board at 7 s
        }
        for (int r : {reference1, reference2}) {
            // The delay waits out openTheCard's turn of the second card; the front then closes and
            // the correct face opens between 1 and 2 s.
            turn(emptyCard[r], 0, kTurnTime, kTurnTime);
            turn(correctCard[r], kShown, kTurnTime, kTurnTime);
        }
        startRoutine(changePositions(reference1, reference2, "correct"));
    } else if (str == "wrong") {
        attemptsNum -= 1;
        if (TextRenderer* t = attemptsTmp.get()) t->text = std::to_string(attemptsNum);
        MessageBus::post(this, msg::WrongAnswer, std::int32_t{1});
        scoreWrongAnswer();
        for (int r : {reference1, reference2}) {
            // All four turns are queued now and kept apart by their delays: from 1 to 1.5 s the
            // front closes and the wrong face opens, from 2 to 2.5 s the wrong face closes and the
            // back opens.
            turn(emptyCard[r], 0, 1, kMissTurnTime);
            turn(wrongCard[r], kShown, 1, kMissTurnTime);
            turn(closeCard[r], kShown, 2, kMissTurnTime);
            turn(wrongCard[r], 0, 2, kMissTurnTime);
        }
        // The fifth miss skips changePositions, so it brings no encouragement and no reopening of
        // the taps; the turns queued above still run.
        if (attemptsNum != 0) {
            startRoutine(changePositions(reference1, reference2, "wrong"));
        } else {
            // Until "Game Over" shows, a card tapped could only start a turn that never ends.
            lost_ = true;
            NewTouch::setTapMemory(false);
            startRoutine(createGameOver());
        }
    }
}

// type is taken by value because the routine goes on after verdict has returned, when a reference
// to the temporary string made from the literal would dangle.
Routine MemoryGame::changePositions(int ref1, int ref2, std::string type) {
    NewTouch::setTapMemory(false);
    if (type == "wrong") {
        co_await wait(kTurnShows);
        QuestionAnswerAudio::playNegativeAudio();
        // The waits add up to 1, 2 and 3 s and follow the delays in verdict, so a face comes
        // forward just as its turn begins.
        for (int r : {ref1, ref2}) {
            setDepth(emptyCard[r], kBack);
            setDepth(wrongCard[r], kFront);
        }
        co_await wait(1);
        for (int r : {ref1, ref2}) {
            setDepth(closeCard[r], kFront);
            setDepth(wrongCard[r], kBack);
        }
        co_await wait(1);
        // Back to the depths createCards gave, with the closed front nearest, ready for the card
        // to be opened again.
        for (int r : {ref1, ref2}) {
            setDepth(closeCard[r], kBack);
            setDepth(wrongCard[r], kBack);
            setDepth(emptyCard[r], kFront);
        }
        NewTouch::setTapMemory(true);
    } else if (type == "correct") {
        co_await wait(kTurnShows);
        QuestionAnswerAudio::playPositiveAudio();
        for (int r : {ref1, ref2}) {
            setDepth(emptyCard[r], kBack);
            setDepth(correctCard[r], kFront);
        }
        // Taps return at 1 s although the correct faces go on opening until 2 s, so the next turn
        // can begin meanwhile.
        NewTouch::setTapMemory(true);
    }
}

Routine MemoryGame::createGameOver() {
    co_await wait(kGameOverWait);
    destroyFaces();
    // The board closes with a kind word, never in silence.
    QuestionAnswerAudio::playNegativeAudio();
    const Vec3 middle = bg ? bg->position() : Vec3{5.12f, (kTopY + kBottomY) / 2, 0};
    gameOverText =
        addPiece(copyText(objectText.get(), "GameOverText", "Game Over", kGameOverFontSize, kBlack,
                          kOrder, {middle.x, middle.y + kGameOverAbove, kGameOverZ}, nullptr));
    gameOverTmp = gameOverText->getComponent<TextRenderer>();
    GameObject* button =
        makePiece(objects, "PlayAgainBtn", kPlayAgainPicture, kOrder + 1, kPlayAgainArea);
    button->setPosition({middle.x, middle.y - kPlayAgainBelow, kPlayAgainZ});
    if (auto* box = button->getComponent<BoxCollider2D>())
        if (!box->fitToPicture()) box->size = kPlayAgainArea;
    auto* press = button->addComponent<TouchButton>();
    press->action.target = {gameObject().path(), &gameObject()};
    press->action.component = "MemoryGame";
    press->action.operation = "playAgain";
    GameObject* again =
        copyText(objectText.get(), "PlayAgainText", "Play Again", kPlayAgainFontSize, kButtonText,
                 kOrder + 2, {middle.x, middle.y - kPlayAgainBelow, kPlayAgainZ - 0.1f}, button);
    playAgainText = again;
    playAgainTmp = again->getComponent<TextRenderer>();
}

void MemoryGame::playAgain() {
    AudioManager::playPopButton();
    destroyObjects2();
}

void MemoryGame::destroyObjects2() {
    if (!lost_) return;  // "Play Again" exists only on a lost board
    // Cleared first, so that a second call ends at the test above.
    lost_ = false;
    Log::write("Destroy fired");
    if (GameObject* b = repeatBtn.get()) b->setActive(true);
    destroyPieces();
    if (GameDecider* d = decider()) d->decideWhichGame();
}

// --- faces ----------------------------------------------------------------------------------

void MemoryGame::turn(const Ref<GameObject>& face, float to, float delay, float time) {
    // Only x is given, so y and z keep the scales set in createCards.
    if (GameObject* f = face.get())
        Tweens::scaleTo(f, {{"x", to}, {"time", time}, {"delay", delay}});
}

void MemoryGame::setDepth(const Ref<GameObject>& obj, float z) {
    if (GameObject* o = obj.get()) {
        const Vec3 p = o->position();
        o->setPosition({p.x, p.y, z});
    }
}

void MemoryGame::destroyFaces() {
    for (auto* faces : {&closeCard, &emptyCard, &correctCard, &wrongCard})
        for (auto& f : *faces)
            if (GameObject* obj = f.get()) {
                // Turns queued by verdict may still be waiting out their delay; they have to end
                // with the face.
                Tweens::kill(obj);
                GameObject::destroy(obj);
            }
}

// The faces go first, so that their tweens are stopped before the base class removes the pieces.
// With boardUp_ false, card taps are dropped until SetupQuestion has laid out another board.
void MemoryGame::destroyPieces() {
    destroyFaces();
    QuestionGame::destroyPieces();
    boardUp_ = false;
}

}  // namespace wp
