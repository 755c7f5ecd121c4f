#include "games/firstwords/FirstWords.h"

#include <algorithm>

#include "app/Messages.h"
#include "cycle/AudioFx.h"
#include "cycle/PieceWord.h"
#include "cycle/QuestionAnswerAudio.h"
#include "cycle/SoundAlike.h"
#include "cycle/WordDraw.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"

namespace wp {

WP_COMPONENT(FirstWords, t) {
    QuestionGame::describeContract(t);
    t.field("spriteList", &FirstWords::spriteList).field("objects", &FirstWords::objects);
}

WP_GAME_RULES(FirstWords, r) {
    r.key = "firstWords";
    r.gameNumber = 2;
    r.nameClip = "audio/questions/first-words";
    r.menuPicture = "pictures/buttons/game-firstwords";
    r.firstTime = GameRules::FirstTime::NoPlainEndingYet;
    r.firstFlag = "instructions";
    r.firstQuestion = {"audio/questions/first-words-instructions", "audio/questions/find-the-word",
                       GameRules::kWord};
    r.plainQuestion = {"audio/questions/find-the-word", GameRules::kWord};
    r.hasRepeat = true;
    r.questionText = " ";
    r.enterResetsCountTimes = true;
    r.enterResetsCountTimes2 = true;
    r.enterResetsMultiplyScore = true;
    r.runLength = 5;
    r.w1 = 2.0;
    r.w2 = 4.25;
    r.hidesPetInStageOne = true;
    r.plainWaits = {2.25, 0.75};
}

const std::array<float, FirstWords::kPieces> FirstWords::positionX = {4.0f, 6.24f, 4.0f, 6.24f,
                                                                      5.12f};
// The fifth bone sits a little lower than the row pitch so it does not touch the two above.
const std::array<float, FirstWords::kPieces> FirstWords::positionY = {3.5f, 3.5f, 2.6f, 2.6f,
                                                                      1.68f};

const std::array<FirstWords::PetPlace, FirstWords::kPets> FirstWords::kPetPlaces = {{
    {{5.26f, 5.87f, -1}, 0.55f, 4, {5.11f, 5.75f, 0}, 0.92f},
    {{5.4f, 6.2f, -1}, 0.6f, 5, {5.17f, 5.9f, 0}, 0.9f},
    {{5.26f, 6.2f, -1}, 0.6f, 6, {5.02f, 5.9f, 0}, 0.9f},
    {{5.14f, 5.86f, -1}, 0.55f, 7, {4.99f, 5.78f, 0}, 0.92f},
}};

namespace {

constexpr Vec3 kTemplateAt{4.0f, 3.5f, -1};  // "BtnText" waits on the first slot
constexpr int kPieceOrder = 5;
constexpr int kCarriedOrder = 4;       // under the open mouth, over the board
constexpr float kWordAbove = 0.05f;    // the middle of the bone's bar
constexpr float kCatWordLeft = -0.1f;  // the fish's body sits left of its tail
constexpr float kDogWordDepth = -0.1f, kCatWordDepth = -0.2f;
// The room for a word on the bar of the bone and on the body of the fish: a longer word is
// shrunk to fit, never cut.
constexpr float kWordWidth = 1.45f;
constexpr Color kBlack{0, 0, 0, 1};
constexpr Vec2 kBarePiece{2.1f, 0.9f};  // the collider of a piece made without its template
constexpr std::int32_t kAnswerData = 1;

bool catPet(int petIndex) {
    return petIndex == 1 || petIndex == 2;
}

float slotDepth(int i) {
    return -(1 + 0.1f * static_cast<float>(i));
}

void noTouches(GameObject* obj) {
    if (auto* box = obj->getComponent<BoxCollider2D>()) box->setEnabled(false);
}

}  // namespace

// --- set-up ---------------------------------------------------------------------------------

void FirstWords::SetupQuestion() {
    // Pieces of a question that never reached its ending would lie under the new ones.
    destroyPieces();
    objectText = GameObject::find("BtnText");
    if (GameObject* t = objectText.get())
        t->setPosition(kTemplateAt);
    else
        Log::write("FirstWords: no \"BtnText\" to copy; the words are plain text");
    prepareQuestion();
    const int petIndex = chosenPet();
    placeClosedPet(petIndex);
    if (chosenLevel.empty()) {
        Log::write("FirstWords: no words to ask; no question");
        return;
    }
    positionOfAnswer = Random::range(0, kPieces);
    chooseWords();
    askQuestion(word(getWords[positionOfAnswer]));
    makePieces(petIndex);
}

void FirstWords::placeClosedPet(int petIndex) {
    GameObject* closed = character.get();
    if (!closed) {
        Log::write("FirstWords: no pet picture to feed");
        return;
    }
    const PetPlace& place = kPetPlaces[petIndex];
    closed->setPosition(place.closedAt);
    closed->setLocalScale({place.closedScale, place.closedScale, -1});
}

// Each piece's word differs from all five entries as they stand: this question's before it,
// the previous question's from it on, and sounds like none of this question's. A list too
// short for that lets the previous question's words back first, then repeats this question's
// (with a log line), rather than draw for ever; a word that sounds like another goes last.
void FirstWords::chooseWords() {
    const int n = static_cast<int>(chosenLevel.size());
    const SoundAlike& alike = SoundAlike::current();
    for (int i = 0; i < kPieces; ++i) {
        const auto among = [&](int from, int to, int w) {
            return std::find(getWords.begin() + from, getWords.begin() + to, w) !=
                   getWords.begin() + to;
        };
        const std::vector<int> shown(getWords.begin(), getWords.begin() + i);
        const auto rules =
            WordDraw::firstAlso([&](int v) { return !alike.alikeAny(chosenLevel, v, shown); },
                                {
                                    [&](int v) { return !among(0, kPieces, v); },
                                    [&](int v) { return !among(0, i, v); },
                                    [](int) { return true; },
                                });
        // The piece the pet asks for carries the question's word.
        const int w = i == positionOfAnswer ? WordDraw::question(chosenLevel, askFirst(rules), "")
                                            : WordDraw::draw(n, rules, "");
        getWords[i] = std::max(w, 0);
    }
    // Said only when a word really repeats: giving up the strict rules alone still leaves
    // five different pieces.
    if (WordDraw::repeats(getWords))
        Log::write("FirstWords: " + std::to_string(n) +
                   " words are too few for five different pieces");
}

std::vector<GameObject*> FirstWords::rightPieces() {
    GameObject* piece = buttons[positionOfAnswer].get();
    if (!piece || piece->isDestroyed()) return {};
    return {piece};
}

const std::string& FirstWords::word(int index) const {
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(chosenLevel.size())) return none;
    return chosenLevel[index];
}

void FirstWords::makePieces(int petIndex) {
    const PetPlace& place = kPetPlaces[petIndex];
    const bool cat = catPet(petIndex);

    GameObject* board =
        makePiece(objects, "Board", pictureAt(spriteList, kBoardPicture), 0, kBarePiece);
    board->setPosition(kBoardAt);
    board->setLocalScale({kBoardScale.x, kBoardScale.y, 1});
    noTouches(board);
    stand = board;

    GameObject* mouth = makePiece(objects, "OpenMouth", pictureAt(spriteList, place.openPicture),
                                  kPieceOrder, kBarePiece);
    mouth->setPosition(place.openAt);
    mouth->setLocalScale({place.openScale, place.openScale, 0});
    noTouches(mouth);
    if (auto* sprite = mouth->getComponent<SpriteRenderer>()) sprite->visible = false;
    pet = mouth;

    const std::string piecePicture =
        pictureAt(spriteList, cat ? kCatPiecePicture : kDogPiecePicture);
    for (int i = 0; i < kPieces; ++i) {
        const float z = slotDepth(i);
        GameObject* piece =
            makePiece(objects, "button" + std::to_string(i), piecePicture, kPieceOrder, kBarePiece);
        piece->setPosition({positionX[i], positionY[i], z});
        Vec3 at{positionX[i], positionY[i] + kWordAbove, kDogWordDepth + z};
        if (cat) at = {positionX[i] + kCatWordLeft, positionY[i] + kWordAbove, kCatWordDepth + z};
        GameObject* text = copyText(objectText.get(), "buttonText" + std::to_string(i),
                                    word(getWords[i]), kFontSize, kBlack, kPieceOrder, at, piece);
        auto* shown = text->getComponent<TextRenderer>();
        PieceWord::fit(*shown, piece, {kWordWidth, 0, kFontSize});
        auto* box = piece->getComponent<BoxCollider2D>();
        if (!box) box = piece->addComponent<BoxCollider2D>();
        if (!box->fitToPicture()) box->size = kBarePiece;
        auto* drag = piece->addComponent<DragScript>();
        drag->spriteNum = i;
        drag->currentGame = std::string(gameKey());
        buttons[i] = piece;
        buttonText[i] = text;
        myTextMesh[i] = shown;
    }
}

// --- answering ------------------------------------------------------------------------------

void FirstWords::pieceDragged(DragScript& piece) {
    openMouth();
    carry(piece.spriteNum, true);
}

void FirstWords::pieceDropped(DragScript& piece) {
    carry(piece.spriteNum, false);
    checkPosition(piece.spriteNum);
    closeMouth();
}

std::vector<GameObject*> FirstWords::dropTargets(DragScript&) {
    if (GameObject* mouth = pet.get()) return {mouth};
    return {};
}

// A carried word goes under the open mouth, so the child sees the mouth it is fed to (and
// the word goes in) instead of a bone over the pet's face.
void FirstWords::carry(int i, bool carried) {
    if (i < 0 || i >= kPieces) return;
    const int order = carried ? kCarriedOrder : kPieceOrder;
    if (GameObject* p = buttons[i].get())
        if (auto* sprite = p->getComponent<SpriteRenderer>()) sprite->order = order;
    if (TextRenderer* t = myTextMesh[i].get()) t->order = order;
}

void FirstWords::openMouth() {
    showPet(false);
    if (GameObject* open = pet.get())
        if (auto* sprite = open->getComponent<SpriteRenderer>()) sprite->visible = true;
}

void FirstWords::closeMouth() {
    showPet(true);
    if (GameObject* open = pet.get())
        if (auto* sprite = open->getComponent<SpriteRenderer>()) sprite->visible = false;
}

void FirstWords::checkPosition(int spriteNum) {
    if (spriteNum < 0 || spriteNum >= kPieces) {
        Log::write("FirstWords: checkPosition for piece " + std::to_string(spriteNum) +
                   ", there are five");
        return;
    }
    GameObject* piece = buttons[spriteNum].get();
    if (!piece || piece->isDestroyed()) return;
    GameObject* mouth = pet.get();
    const bool onMouth =
        mouth && distance(piece->position().xy(), mouth->position().xy()) < kMouthReach;
    if (onMouth) {
        // The piece tells the right word. Only a list too short for five different words
        // puts the asked word on a second piece, and that one is the asked word too.
        const bool right =
            spriteNum == positionOfAnswer || getWords[spriteNum] == getWords[positionOfAnswer];
        if (right) {
            rightWord(spriteNum);
            return;
        }
        MessageBus::post(this, msg::WrongAnswer, kAnswerData);
        scoreWrongAnswer();
        QuestionAnswerAudio::playNegativeAudio();
    }
    sendBack(spriteNum);
}

void FirstWords::rightWord(int piece) {
    MessageBus::post(this, msg::MunchAnswer, kAnswerData);
    AudioFx::munchingFx();
    finishQuestion();
    scoreRightAnswer();
    if (GameObject* eaten = buttons[piece].get()) GameObject::destroy(eaten);
    buttons[piece] = {};
    buttonText[piece] = {};
    myTextMesh[piece] = {};
    QuestionAnswerAudio::playPositiveAudio();
    endQuestion();
}

// Back to its own slot at once, in front of the pieces still lying there, wherever it was
// let go (off the board, off the screen).
void FirstWords::sendBack(int piece) {
    GameObject* p = buttons[piece].get();
    if (!p) return;
    Tweens::kill(p);
    p->setPosition({positionX[piece], positionY[piece], kSentBackZ});
}

// --- pieces ---------------------------------------------------------------------------------

void FirstWords::destroyPieces() {
    QuestionGame::destroyPieces();
    stand = {};
    pet = {};
    buttons = {};
    buttonText = {};
    myTextMesh = {};
}

}  // namespace wp
