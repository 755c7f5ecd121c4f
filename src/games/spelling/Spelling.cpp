#include "games/spelling/Spelling.h"

#include <algorithm>
#include <cmath>

#include "app/AudioManager.h"
#include "app/Messages.h"
#include "cycle/ParticleManager.h"
#include "cycle/QuestionAnswerAudio.h"
#include "cycle/WordDraw.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace wp {

WP_COMPONENT(Spelling, t) {
    QuestionGame::describeContract(t);
    t.field("spriteList", &Spelling::spriteList)
        .field("letter", &Spelling::letter)
        .field("objects", &Spelling::objects);
}

WP_GAME_RULES(Spelling, r) {
    r.key = "spelling";
    r.gameNumber = 5;
    r.nameClip = "audio/questions/spelling";
    r.menuPicture = "pictures/buttons/game-spelling";
    r.firstTime = GameRules::FirstTime::GameStarted;
    r.firstFlag = "instructions";
    r.firstQuestion = {"audio/questions/spelling", "audio/questions/spelling-instructions",
                       GameRules::kWord};
    r.plainQuestion = {GameRules::kWord};
    r.hasRepeat = true;
    r.questionText = " ";
    r.burst = GameRules::Burst::BlueConfetti;
    r.enterResetsGameStarted = true;  // the streak multiplier carries over between visits
    r.hiddenAtSetup = {"Background", "Background2"};
    r.shownInStageTwo = {"Background", "Background2"};
    r.runLength = 1;
    r.w1 = 2.0;
    r.w2 = 4.5;
    r.questionOverInStageTwo = true;
    r.hidesPetInStageOne = true;
}

namespace {

constexpr int kAlphabet = 26;
constexpr int kPicturesNeeded = Spelling::kBoxPicture + 1;
// Words of up to six letters scatter over the first six places only; the seventh and
// eighth letters of longer words get places of their own.
constexpr int kBaseSlots = 6;
// A safety net for the slot draw: with at least as many places as letters it always ends,
// but it must never spin for ever whatever the generator does.
constexpr int kMaxSlotDraws = 1000;

constexpr float kTile = 1.3f;  // a letter picture's side at scale 1
constexpr float kHop = 0.5f;
constexpr float kHopTime = 0.5f;
constexpr float kFlyToX = 9.5f, kFlyToY = 2.1f;
constexpr float kFlyTime = 1.0f, kShrinkDelay = 0.5f, kShrinkTime = 1.0f;
constexpr double kFirstHop = 3;  // letter k hops 3 + k s after the last drop
constexpr double kPraiseAfterWord = 2;
constexpr double kEndingAfterFly = 0.5;
constexpr int kScoreUnit = 1;           // "CORRECTANSWER" data
constexpr Vec2 kBarePiece{1.3f, 1.3f};  // the collider of a piece made without its template

std::string defaultPicture(int index) {
    if (index < kAlphabet) return "pictures/letters/" + std::string(1, char('a' + index));
    if (index == Spelling::kBoxPicture) return "pictures/letters/box";
    return "";
}

}  // namespace

// Places 0..5 are the game's scatter table. Places 6 and 7 make a third row in the free band
// above the bottom edge, at x values of their own: a wrong drop lands at its place's x, higher
// up, and there it covers at most a third of another letter sent back. Neither place touches
// another place, the boxes, the buttons or the pet, even at the scale of 7 letters.
const std::array<float, Spelling::kSlots> Spelling::xPos = {4.877f, 3.832f, 2.966f, 6.219f,
                                                            6.611f, 2.027f, 5.55f,  1.1f};
const std::array<float, Spelling::kSlots> Spelling::yPos = {3.868f, 2.373f, 3.977f, 2.401f,
                                                            3.804f, 2.501f, 1.1f,   1.2f};

int Spelling::letterReturn(std::string_view l) {
    if (l.size() == 1 && l[0] >= 'a' && l[0] <= 'z') return l[0] - 'a';
    return 0;
}

std::vector<float> Spelling::boxRow(int n) {
    switch (n) {
        case 3:
            return {3.85f, 5.12f, 6.39f};
        case 4:
            return {3.3f, 4.57f, 5.84f, 7.11f};
        case 5:
            return {2.58f, 3.85f, 5.12f, 6.39f, 7.66f};
        case 6:
            return {2.03f, 3.3f, 4.57f, 5.84f, 7.11f, 8.38f};
        case 7:
            return {1.72f, 2.84f, 3.98f, 5.12f, 6.26f, 7.4f, 8.54f};
        case 8:
            return {1.43f, 2.48f, 3.53f, 4.58f, 5.63f, 6.68f, 7.73f, 8.78f};
        default:
            return {};
    }
}

float Spelling::boxScale(int n) {
    if (n == 7) return 0.8f;
    if (n == 8) return 0.75f;
    return 0.9f;
}

float Spelling::letterScale(int n) {
    if (n == 7) return 0.7f;
    if (n == 8) return 0.65f;
    return 0.8f;
}

void Spelling::awakeGame() {
    fillContentDefaults();
}

// A scene that leaves the pictures or clip names out (or gives too few) still gets a game
// that shows and speaks every letter.
void Spelling::fillContentDefaults() {
    if (contentChecked_) return;
    contentChecked_ = true;
    if (!spriteList.empty() && static_cast<int>(spriteList.size()) < kPicturesNeeded)
        Log::write("Spelling: spriteList has " + std::to_string(spriteList.size()) +
                   " pictures, needs " + std::to_string(kPicturesNeeded) +
                   "; the rest are the game's own");
    for (int i = static_cast<int>(spriteList.size()); i < kPicturesNeeded; ++i)
        spriteList.push_back(defaultPicture(i));
    if (!letter.empty() && static_cast<int>(letter.size()) < kAlphabet)
        Log::write("Spelling: letter has " + std::to_string(letter.size()) +
                   " clip names, needs 26; the rest are the game's own");
    for (int i = static_cast<int>(letter.size()); i < kAlphabet; ++i)
        letter.emplace_back(1, char('a' + i));
}

std::string Spelling::clipOf(char c) const {
    return letter[letterReturn(std::string_view(&c, 1))];
}

// --- set-up ---------------------------------------------------------------------------------

void Spelling::SetupQuestion() {
    fillContentDefaults();
    // Pieces of a question that never reached its ending would lie under the new ones.
    if (!letters.empty() || !placeHolder.empty()) destroyPieces();
    prepareQuestion();
    background = GameObject::findIncludingInactive("Background");
    background2 = GameObject::findIncludingInactive("Background2");
    correctLetter = 0;
    if (!chooseWord()) return;
    const std::string& word = chosenLevel[getWord];
    charArray = word;
    askQuestion(word);
    makeBoxes();
    makeLetters();
}

bool Spelling::chooseWord() {
    const auto fits = [this](const std::string& w) { return canAsk(w); };
    // Draw until the word fits; a list without any such word would never stop drawing.
    if (std::none_of(chosenLevel.begin(), chosenLevel.end(), fits)) {
        Log::write("Spelling: no word of 3 to 8 letters in the word list; no question");
        numWords = 0;
        return false;
    }
    getWord = WordDraw::question(chosenLevel, {[&](int w) { return fits(chosenLevel[w]); }},
                                 "Spelling: no word fits");
    numWords = static_cast<int>(chosenLevel[getWord].size());
    return true;
}

GameObject* Spelling::placePiece(const std::string& name, int picture, Vec3 at, float scale) {
    GameObject* piece = makePiece(objects, name, spriteList[picture], 0, kBarePiece);
    piece->setPosition(at);
    piece->setLocalScale({scale, scale, 0});
    return piece;
}

void Spelling::makeBoxes() {
    placeholderPos = boxRow(numWords);
    placeHolder.assign(numWords, {});
    disTance.assign(numWords, 0);
    referenceNum.assign(numWords, 0);
    boxFilled_.assign(numWords, false);
    for (int i = 0; i < numWords; ++i) {
        GameObject* box = placePiece("SpellingBox" + std::to_string(i), kBoxPicture,
                                     {placeholderPos[i], kBoxY, kBoxZ}, boxScale(numWords));
        // Boxes are only targets: a touch on one goes to whatever lies under it.
        if (auto* collider = box->getComponent<BoxCollider2D>()) collider->setEnabled(false);
        placeHolder[i] = box;
    }
}

void Spelling::makeLetters() {
    letters.assign(numWords, {});
    randomPosition.fill(-1);
    const int slots = std::max(kBaseSlots, numWords);
    for (int k = 0; k < numWords; ++k) {
        const auto taken = [&](int s) {
            return std::find(randomPosition.begin(), randomPosition.end(), s) !=
                   randomPosition.end();
        };
        int slot = -1;
        for (int tries = 0; tries < kMaxSlotDraws && (slot < 0 || taken(slot)); ++tries)
            slot = Random::range(0, slots);
        if (slot < 0 || taken(slot)) {
            for (slot = 0; taken(slot); ++slot) {
            }
            Log::write("Spelling: the slot draw did not settle; letter " + std::to_string(k) +
                       " takes the first free place");
        }
        randomPosition[k] = slot;
    }
    for (int k = 0; k < numWords; ++k) {
        const char c = charArray[k];
        const int slot = randomPosition[k];
        GameObject* piece =
            placePiece("SpellingLetter" + std::to_string(k), letterReturn(std::string_view(&c, 1)),
                       {xPos[slot], yPos[slot], kLetterZ}, letterScale(numWords));
        if (!piece->getComponent<BoxCollider2D>())
            piece->addComponent<BoxCollider2D>()->size = kBarePiece;
        auto* drag = piece->addComponent<DragScript>();
        drag->spriteNum = k;
        drag->currentGame = "spelling";
        drag->letter = clipOf(c);
        letters[k] = piece;
    }
}

// --- answering ------------------------------------------------------------------------------

std::vector<GameObject*> Spelling::rightPieces() {
    const int boxes = std::min<int>(static_cast<int>(placeHolder.size()), numWords);
    for (int i = 0; i < boxes; ++i) {
        if (filled(i)) continue;
        for (int k = 0; k < static_cast<int>(letters.size()); ++k) {
            GameObject* letter = letters[k].get();
            if (!letter || letter->isDestroyed() || charArray[k] != charArray[i]) continue;
            const auto* collider = letter->getComponent<BoxCollider2D>();
            if (collider && !collider->enabled()) continue;  // placed already
            return {letter, placeHolder[i].get()};
        }
        return {};
    }
    return {};
}

bool Spelling::filled(int box) const {
    return box >= 0 && box < static_cast<int>(boxFilled_.size()) && boxFilled_[box];
}

void Spelling::pieceDropped(DragScript& letter) {
    checkPosition(letter.spriteNum);
}

std::vector<GameObject*> Spelling::dropTargets(DragScript&) {
    std::vector<GameObject*> out;
    for (int i = 0; i < static_cast<int>(placeHolder.size()); ++i)
        if (GameObject* box = placeHolder[i].get(); box && !filled(i)) out.push_back(box);
    return out;
}

void Spelling::checkPosition(int letterNumber) {
    if (letterNumber < 0 || letterNumber >= static_cast<int>(letters.size())) {
        Log::write("Spelling: checkPosition for letter " + std::to_string(letterNumber) +
                   ", the word has " + std::to_string(letters.size()));
        return;
    }
    GameObject* piece = letters[letterNumber].get();
    if (!piece || piece->isDestroyed()) return;
    keepInView(*piece);
    // Every box measures from where the letter was let go, so a letter between two boxes
    // can be sent back by the left one and still be taken by the right one: the later
    // move wins.
    const Vec2 dropAt = piece->position().xy();
    const std::string dropped = clipOf(charArray[letterNumber]);
    const int boxes = static_cast<int>(placeHolder.size());
    bool placed = false, missed = false;
    for (int i = 0; i < boxes; ++i) {
        GameObject* box = placeHolder[i].get();
        if (!box) continue;
        disTance[i] = distance(box->position().xy(), dropAt);
        if (disTance[i] >= kSnapDistance) continue;
        // A box that holds its letter already takes no second one: with a repeated letter
        // the copy would hide under the first and the word would end with a box empty.
        const bool rightLetter = clipOf(charArray[i]) == dropped;
        if (!filled(i) && rightLetter) {
            startRoutine(ParticleManager::playParticle("spelling", box->position()));
            AudioManager::playPopButton();
            correctLetter += 1;
            if (auto* collider = piece->getComponent<BoxCollider2D>()) collider->setEnabled(false);
            piece->setPosition({placeholderPos[i], kBoxY, kPlacedZ});
            referenceNum[i] = letterNumber;
            boxFilled_[i] = true;
            placed = true;
            moveHint();
            break;
        }
        // Not taken: back down below its own place; the next box may still take it. Only a
        // letter that does not belong in this box is a miss: the right letter on a box that
        // its twin fills already is just sent back, and the streak goes on.
        if (!rightLetter) {
            scoreWrongAnswer();
            missed = true;
        }
        piece->setPosition(freePlace(letterNumber));
    }
    // A letter that went back after a wrong box is told so kindly, as every game's miss is.
    if (missed && !placed) {
        QuestionAnswerAudio::playNegativeAudio();
        MessageBus::post(this, msg::WrongAnswer, std::int32_t{kScoreUnit});
    }
    if (correctLetter != numWords || numWords == 0) return;
    finishQuestion();
    scoreRightAnswer();
    for (int k = 0; k < numWords; ++k) startRoutine(startCounting(letters[referenceNum[k]], k));
    startRoutine(startCounting2(numWords));
}

Routine Spelling::startCounting(Ref<GameObject> piece, int k) {
    co_await wait(kFirstHop + k);
    if (GameObject* p = piece.get()) {
        const float y = p->position().y;
        Tweens::moveTo(p, {{"y", y + kHop}, {"time", kHopTime}});
        Tweens::moveTo(p, {{"y", y}, {"time", kHopTime}, {"delay", kHopTime}});
    }
    QuestionAnswerAudio::sayLetter(clipOf(charArray[k]));
}

Routine Spelling::startCounting2(int n) {
    co_await wait(n + kFirstHop);
    QuestionAnswerAudio::playWord(currentWord);
    co_await wait(kPraiseAfterWord);
    QuestionAnswerAudio::playPositiveAudio();
    for (auto& ref : letters) {
        GameObject* p = ref.get();
        if (!p) continue;
        Tweens::moveTo(p, {{"x", kFlyToX}, {"y", kFlyToY}, {"time", kFlyTime}});
        Tweens::scaleTo(p, {{"x", 0}, {"y", 0}, {"time", kShrinkTime}, {"delay", kShrinkDelay}});
    }
    MessageBus::post(this, msg::CorrectAnswer, std::int32_t{kScoreUnit});
    if (GameObject* pet = character.get())
        startRoutine(ParticleManager::playParticle("spelling", pet->position()));
    else
        Log::write("Spelling: no pet picture for the burst");
    co_await wait(kEndingAfterFly);
    endQuestion();
}

// --- pieces ---------------------------------------------------------------------------------

// Where a letter sent back lands: below its own place, or, when another letter lies there,
// the first of the scatter places (and the places below them) that no other letter covers.
Vec3 Spelling::freePlace(int letterNumber) const {
    const float size = kTile * letterScale(numWords);
    const auto free = [&](Vec2 at) {
        for (int k = 0; k < static_cast<int>(letters.size()); ++k) {
            const GameObject* other = letters[k].get();
            if (k == letterNumber || !other || other->isDestroyed()) continue;
            const Vec2 p = other->position().xy();
            if (std::abs(p.x - at.x) < size && std::abs(p.y - at.y) < size) return false;
        }
        return true;
    };
    const int own = randomPosition[letterNumber];
    std::vector<Vec2> places{{xPos[own], kSentBackY}, {xPos[own], yPos[own]}};
    for (int s = 0; s < kSlots; ++s) places.push_back({xPos[s], yPos[s]});
    for (int s = 0; s < kSlots; ++s) places.push_back({xPos[s], kSentBackY});
    for (const Vec2& at : places)
        if (free(at)) return {at.x, at.y, kPlacedZ};
    return {places.front().x, places.front().y, kPlacedZ};
}

void Spelling::destroyPieces() {
    QuestionGame::destroyPieces();
    placeHolder.clear();
    letters.clear();
}

// A letter may be let go anywhere, but never where the child cannot see it: the letters
// still to be placed are kept inside the camera's view, whole.
void Spelling::keepInView(GameObject& piece) const {
    const Camera* cam = Camera::main();
    if (!cam) return;
    Vec2 half{0, 0};
    if (auto* sprite = piece.getComponent<SpriteRenderer>()) {
        const Bounds b = sprite->bounds();
        if (!b.empty()) half = b.size * 0.5f;
    }
    const Vec2 c = cam->center();
    const float minX = c.x - cam->halfWidth() + half.x, maxX = c.x + cam->halfWidth() - half.x;
    const float minY = c.y - cam->viewHalfHeight() + half.y,
                maxY = c.y + cam->viewHalfHeight() - half.y;
    const Vec3 p = piece.position();
    const Vec3 kept{minX <= maxX ? std::clamp(p.x, minX, maxX) : c.x,
                    minY <= maxY ? std::clamp(p.y, minY, maxY) : c.y, p.z};
    if (kept.x != p.x || kept.y != p.y) piece.setPosition(kept);
}

void Spelling::update(float) {
    for (auto& ref : letters) {
        GameObject* p = ref.get();
        if (!p || p->isDestroyed()) continue;
        auto* collider = p->getComponent<BoxCollider2D>();
        if (collider && collider->enabled()) keepInView(*p);
    }
}

}  // namespace wp
