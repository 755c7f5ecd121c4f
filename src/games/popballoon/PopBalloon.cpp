#include "games/popballoon/PopBalloon.h"

#include <algorithm>

#include "app/Messages.h"
#include "cycle/AudioFx.h"
#include "cycle/ParticleManager.h"
#include "cycle/PieceWord.h"
#include "cycle/QuestionAnswerAudio.h"
#include "cycle/RepeatAudio.h"
#include "cycle/SoundAlike.h"
#include "cycle/SoundEffectsAudio.h"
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

WP_COMPONENT(PopBalloon, t) {
    QuestionGame::describeContract(t);
    t.field("spriteList", &PopBalloon::spriteList)
        .field("objects", &PopBalloon::objects)
        .field("repeatAudio", &PopBalloon::repeatAudio)
        .field("colourWords", &PopBalloon::colourWords)
        .field("colourBalloons", &PopBalloon::colourBalloons)
        .op("balloonWillPop", &PopBalloon::balloonWillPop);
}

WP_GAME_RULES(PopBalloon, r) {
    r.key = "popBalloon";
    r.gameNumber = 1;
    r.nameClip = "audio/questions/pop-balloon";
    r.menuPicture = "pictures/buttons/game-popballoon";
    r.firstTime = GameRules::FirstTime::GameStarted;
    r.firstFlag = "true";
    r.plainFlag = "false";
    r.firstQuestion = {"audio/questions/pop-balloon", "audio/questions/pop-balloon-with-the-word",
                       GameRules::kWord};
    r.plainQuestion = {"audio/questions/pop-balloon-with-the-word", GameRules::kWord};
    r.firstUnlessPlainFlag = true;
    r.hasRepeat = true;
    r.burst = GameRules::Burst::Confetti;
    r.enterResetsGameStarted = true;
    r.enterResetsCountTimes = true;
    r.enterResetsMultiplyScore = true;
    r.runLength = 6;
    r.w1 = 2.0;
    r.w2 = 4.5;
    // "questionOver" goes out at each right balloon instead; there is no pet picture.
    r.plainWaits = {2.0};
}

const std::array<PopBalloon::BalloonPlace, PopBalloon::kBalloons> PopBalloon::kBalloonPlaces = {{
    {1.04f, 2.9f, -1.0f, 0},
    {2.47f, 4.0448f, -1.1f, 1},
    {3.86f, 2.8f, -1.2f, 2},
    {5.61f, 3.89f, -1.3f, 3},
    {6.97f, 2.84f, -1.4f, 4},
}};
const std::array<float, PopBalloon::kBiscuits> PopBalloon::kBiscuitX = {1.15f, 2.77f, 4.31f,
                                                                        5.83f, 7.4f,  8.99f};

namespace {

constexpr int kBiscuitDogs = 6;  // spriteList entry for pets 0 and 3
constexpr int kBiscuitCats = 7;  // for pets 1 and 2
// A word takes the largest size up to these that fits the room on its piece: the light
// label of a balloon, the bar of a biscuit.
constexpr float kBalloonFontSize = 6.5f;
constexpr float kBalloonWordWidth = 1.08f;
constexpr float kBiscuitFontSize = 4.5f;
constexpr float kBiscuitWordWidth = 0.95f;
// A balloon with a long word grows sideways up to this, into the room between balloons.
constexpr float kBalloonWidest = 1.15f;
constexpr Vec3 kBalloonTextOffset{0, 0.4f, -0.1f};
constexpr Vec3 kBiscuitTextOffset{0, 0.13f, -0.1f};
constexpr float kCatBiscuitTextShift = -0.1f;  // the fish's body sits left of its tail
constexpr float kRiseTime = 1.5f;
constexpr float kSwellScale = 1.3f;
constexpr float kSwellTime = 0.5f;
constexpr float kDropHeight = -2.3f;
constexpr float kDropTime = 1.0f;
constexpr double kFallWait = 1.0;
constexpr Color kBlack{0, 0, 0, 1};
constexpr Vec2 kBarePiece{1, 1};  // the collider of a piece made without its template

}  // namespace

// --- entering and set-up --------------------------------------------------------------------

void PopBalloon::enterGame() {
    // A new visit starts a new run: its words go too.
    biscuitWords = {};
    findScoreText();
}

void PopBalloon::SetupQuestion() {
    objectText = GameObject::find("BtnText");
    if (!objectText) Log::write("PopBalloon: no \"BtnText\" to copy; the pieces show no words");
    setRepeatKey();
    balloons = {};
    balloonText = {};
    balloonTmp = {};
    biscuits = {};
    biscuitText = {};
    biscuitTmp = {};
    answered_ = false;
    popped_ = -1;
    done_ = {};
    chooseLevel();
    seedFromClock();
    if (chosenLevel.empty()) {
        Log::write("PopBalloon: no words to ask; no question");
        return;
    }
    chooseWords();
    askQuestion(word(correctAnswer));
    makeBiscuits();
    makeBalloons();
}

void PopBalloon::setRepeatKey() {
    const std::string key(gameKey());
    if (RepeatAudio* repeat = repeatAudio ? repeatAudio->getComponent<RepeatAudio>() : nullptr) {
        repeat->SetCurrentGame(key);
        return;
    }
    // The key is shared by every repeat button, so the game still gets its repeat.
    Log::write("PopBalloon: repeatAudio holds no RepeatAudio; the repeat key is set directly");
    RepeatAudio::SetCurrentGame(key);
}

void PopBalloon::chooseWords() {
    // Any of the five: a place that never held the answer would be a tell.
    positionOfCorrectAnswer = Random::range(0, kBalloons);
    correctAnswer = std::max(WordDraw::question(chosenLevel, askFirst({[](int) { return true; }}),
                                                "PopBalloon: no word to ask"),
                             0);
    for (int i = 0; i < kBalloons; ++i)
        choiceOfWords[i] = i == positionOfCorrectAnswer ? correctAnswer : drawDistractor(i);
    // Said only when a word really repeats: giving up the strict rules alone still leaves
    // five different balloons.
    if (WordDraw::repeats(choiceOfWords))
        Log::write("PopBalloon: " + std::to_string(chosenLevel.size()) +
                   " words are too few for five different balloons");
}

// Draws until the word differs from the question's word and from all five entries as they
// stand: this question's before i, the previous question's from i on, and sounds like neither
// the question's word nor another balloon's. A list too short for that gives up the previous
// question's words first, then this question's (chooseWords logs when a word repeats), rather
// than draw for ever; a word that sounds like another goes last.
int PopBalloon::drawDistractor(int balloon) {
    const int n = static_cast<int>(chosenLevel.size());
    const auto among = [&](int from, int to, int w) {
        return std::find(choiceOfWords.begin() + from, choiceOfWords.begin() + to, w) !=
               choiceOfWords.begin() + to;
    };
    std::vector<int> shown(choiceOfWords.begin(), choiceOfWords.begin() + balloon);
    shown.push_back(correctAnswer);
    const SoundAlike& alike = SoundAlike::current();
    // From the strict rule down to "anything but the answer" (a list of one word has only
    // the answer to give).
    const int w =
        WordDraw::draw(n,
                       WordDraw::firstAlso(
                           [&](int v) { return !alike.alikeAny(chosenLevel, v, shown); },
                           {
                               [&](int v) { return v != correctAnswer && !among(0, kBalloons, v); },
                               [&](int v) { return v != correctAnswer && !among(0, balloon, v); },
                               [&](int v) { return v != correctAnswer || n == 1; },
                           }),
                       "");
    return w < 0 ? 0 : w;
}

std::vector<GameObject*> PopBalloon::rightPieces() {
    if (answered_ || !balloonTouchable(positionOfCorrectAnswer)) return {};
    return {balloons[positionOfCorrectAnswer].get()};
}

const std::string& PopBalloon::word(int index) const {
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(chosenLevel.size())) return none;
    return chosenLevel[index];
}

GameObject* PopBalloon::makeBalloonPiece(const std::string& name, int sprite, int order) {
    return makePiece(objects, name, pictureAt(spriteList, sprite), order, kBarePiece);
}

void PopBalloon::makeBiscuits() {
    const int pet = chosenPet();
    const bool cat = pet == 1 || pet == 2;
    for (int j = 0; j < kBiscuits; ++j) {
        GameObject* b =
            makeBalloonPiece("Biscuit" + std::to_string(j), cat ? kBiscuitCats : kBiscuitDogs, 1);
        b->setPosition({kBiscuitX[j], kBiscuitY, 0});
        // Biscuits only show words: their collider would take touches meant for the
        // buttons beside them.
        if (auto* box = b->getComponent<BoxCollider2D>()) box->setEnabled(false);
        Vec3 at = b->position() + kBiscuitTextOffset;
        at.z = kBiscuitTextOffset.z;
        if (cat) at.x += kCatBiscuitTextShift;
        GameObject* text = copyText(objectText.get(), "BiscuitText" + std::to_string(j),
                                    biscuitWords[j], kBiscuitFontSize, kBlack, 1, at, b);
        biscuits[j] = b;
        biscuitText[j] = text;
        biscuitTmp[j] = text->getComponent<TextRenderer>();
        PieceWord::fit(*biscuitTmp[j].get(), nullptr, {kBiscuitWordWidth, 0, kBiscuitFontSize});
    }
}

std::string PopBalloon::colourBalloon(const std::string& w) const {
    const auto it = std::find(colourWords.begin(), colourWords.end(), w);
    if (it == colourWords.end()) return "";
    const auto k = static_cast<std::size_t>(it - colourWords.begin());
    if (k < colourBalloons.size()) return colourBalloons[k];
    Log::write("PopBalloon: no balloon of the colour \"" + w + "\"");
    return "";
}

std::array<std::string, PopBalloon::kBalloons> PopBalloon::balloonPictures() const {
    std::array<std::string, kBalloons> own, pictures;
    for (int i = 0; i < kBalloons; ++i) {
        own[i] = pictureAt(spriteList, i + 1);
        pictures[i] = colourBalloon(word(choiceOfWords[i]));
    }
    const auto used = [&](const std::string& p) {
        return std::find(pictures.begin(), pictures.end(), p) != pictures.end();
    };
    // The other balloons keep their places' own pictures where no colour word took one, and
    // take the pictures left over where one did: five balloons, five colours.
    for (int i = 0; i < kBalloons; ++i) {
        if (!pictures[i].empty()) continue;
        std::string p = own[i];
        for (int k = 0; used(p) && k < kBalloons; ++k) p = own[k];
        pictures[i] = p;
    }
    return pictures;
}

void PopBalloon::makeBalloons() {
    const std::string& asked = word(correctAnswer);
    const auto pictures = balloonPictures();
    for (int i = 0; i < kBalloons; ++i) {
        const BalloonPlace& place = kBalloonPlaces[i];
        GameObject* b =
            makePiece(objects, "Balloon" + std::to_string(i), pictures[i], 0, kBarePiece);
        auto* touch = b->addComponent<NewTouch>();
        touch->currentGame = std::string(gameKey());
        touch->value = word(choiceOfWords[i]);
        touch->correctAnswer = asked;
        touch->referenceNum = i;
        newTouch = touch;
        b->setPosition({kBalloonStart.x, kBalloonStart.y, place.depth});
        const Vec3 at{kBalloonStart.x, kBalloonStart.y + kBalloonTextOffset.y,
                      kBalloonTextOffset.z + place.depth};
        GameObject* text = copyText(objectText.get(), "BalloonText" + std::to_string(i),
                                    touch->value, kBalloonFontSize, kBlack, 0, at, b);
        balloons[i] = b;
        balloonText[i] = text;
        balloonTmp[i] = text->getComponent<TextRenderer>();
        PieceWord::fit(*balloonTmp[i].get(), b,
                       {kBalloonWordWidth, 0, kBalloonFontSize, kBalloonWidest});
        Tweens::moveTo(b, {{"position", Vec3{place.targetX, place.targetY, place.depth}},
                           {"time", kRiseTime},
                           {"delay", place.riseDelay},
                           {"easetype", "linear"}});
    }
}

// --- answers --------------------------------------------------------------------------------

bool PopBalloon::balloonTouchable(int i) const {
    return i >= 0 && i < kBalloons && !answered_ && !done_[i] && balloons[i];
}

void PopBalloon::stopTouches(int balloon) {
    done_[balloon] = true;
    if (GameObject* b = balloons[balloon].get())
        if (auto* box = b->getComponent<BoxCollider2D>()) box->setEnabled(false);
}

void PopBalloon::dropBalloon(int balloon) {
    stopTouches(balloon);
    GameObject* b = balloons[balloon].get();
    if (!b) return;
    // A balloon still waiting to rise must not set off upwards after it has been dropped.
    Tweens::kill(b);
    Tweens::moveTo(b, {{"y", kDropHeight}, {"time", kDropTime}, {"easetype", "easeInQuad"}});
}

void PopBalloon::pieceTouched(NewTouch& balloon) {
    // The clip starts before the verdict posts its messages.
    const bool right = balloon.speakVerdict();
    verdict(right ? "correct" : "wrong", balloon.referenceNum);
}

void PopBalloon::verdict(const std::string& result, int reference) {
    // Touches on a popped or falling balloon, or after the right one, would count the
    // question twice.
    if (!balloonTouchable(reference)) {
        Log::write("PopBalloon: balloon " + std::to_string(reference) +
                   " takes no more touches; \"" + result + "\" ignored");
        return;
    }
    if (result == "correct") {
        startRoutine(rightBalloon(reference));
    } else if (result == "wrong") {
        MessageBus::post(this, msg::WrongAnswer, std::int32_t{1});
        scoreWrongAnswer();
        dropBalloon(reference);
    } else {
        Log::write("PopBalloon: verdict \"" + result + "\" is neither right nor wrong");
    }
}

Routine PopBalloon::rightBalloon(int balloon) {
    answered_ = true;
    popped_ = balloon;
    MessageBus::post(this, msg::CorrectAnswer, std::int32_t{1});
    MessageBus::post(this, msg::QuestionOver, 1.0f);
    finishQuestion();
    fillBiscuit(word(correctAnswer));
    scoreRightAnswer();
    swell(balloon);  // pops in balloonWillPop
    for (int i = 0; i < kBalloons; ++i)
        if (i != balloon) dropBalloon(i);
    co_await wait(kFallWait);
    endQuestion();
}

void PopBalloon::fillBiscuit(const std::string& found) {
    const int slot = std::clamp(countTimes, 0, kBiscuits - 1);
    biscuitWords[slot] = found;
    if (TextRenderer* t = biscuitTmp[slot].get()) {
        t->text = found;
        PieceWord::fit(*t, nullptr, {kBiscuitWordWidth, 0, kBiscuitFontSize});
    }
}

void PopBalloon::swell(int balloon) {
    stopTouches(balloon);
    if (GameObject* b = balloons[balloon].get())
        // A balloon grown for a long word swells from its own width.
        Tweens::scaleTo(b, {{"x", kSwellScale * b->localScale().x},
                            {"y", kSwellScale * b->localScale().y},
                            {"time", kSwellTime},
                            {"easetype", "linear"},
                            {"oncomplete", "balloonWillPop"},
                            {"oncompletetarget", &gameObject()}});
}

void PopBalloon::balloonWillPop() {
    AudioFx::popFx();
    SoundEffectsAudio::playCorrectEffect();
    const int i = popped_ >= 0 ? popped_ : positionOfCorrectAnswer;
    GameObject* b = i >= 0 && i < kBalloons ? balloons[i].get() : nullptr;
    if (!b) return;
    if (auto* sr = b->getComponent<SpriteRenderer>()) sr->visible = false;
    if (TextRenderer* t = balloonTmp[i].get()) t->visible = false;
    startRoutine(ParticleManager::playParticle("popBalloon", b->position()));
}

void PopBalloon::runComplete() {
    // The sixth right balloon: the high five empties the biscuits for a new run.
    biscuitWords = {};
}

void PopBalloon::destroyPieces() {
    QuestionGame::destroyPieces();
    answered_ = false;
    popped_ = -1;
    done_ = {};
}

}  // namespace wp
