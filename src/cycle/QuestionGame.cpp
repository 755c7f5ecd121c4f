/*
 * Takes one question of a mini-game from set-up to the choice of the next one. A game prepares the
 * word list and the seed, asks its word, reports each answer to the scoring methods and then calls
 * endQuestion, which picks the plain or the celebrated ending. Both endings run as timed routines
 * and meet in decideNext, which hands control back to the decider. Score, streak and run counts
 * sit in the game's class and outlast one object, while the flags for an asked question, a running
 * ending and the misses belong to the instance. The ending flag guards the whole path: while it is
 * set, no second ending and no hint can start.
 */
#include "cycle/QuestionGame.h"

#include <algorithm>

#include "app/Messages.h"
#include "app/ProgressRecord.h"
#include "app/SettingKeys.h"
#include "cycle/GameDecider.h"
#include "cycle/HintGlow.h"
#include "cycle/MyWords.h"
#include "cycle/ParticleManager.h"
#include "cycle/QuestionAnswerAudio.h"
#include "cycle/QuestionManager.h"
#include "cycle/RepeatAudio.h"
#include "cycle/ShownText.h"
#include "cycle/WordList.h"
#include "cycle/WordMastery.h"
#include "engine/bus/MessageBus.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Stores.h"

namespace wp {

namespace {

constexpr int kScorePerAnswer = 5;
constexpr double kStarsAfterDrop = 1.0;
const Vec3 kStarsAt{5, 5, 0};  // "dropdown" places its four bursts itself

}  // namespace

// After the constructor `rules_` is never null, and the other methods read it without a check.
// That is why an unknown key gets a row of defaults instead of a null pointer.
QuestionGame::QuestionGame(std::string_view gameKey) : rules_(GameRules::find(gameKey)) {
    if (!rules_) {
        Log::write("QuestionGame: no rules for game key \"" + std::string(gameKey) +
                   "\"; it will never end a question");
        // Static, because `rules_` keeps pointing at it for as long as the game lives.
        static const GameRules kNoRow;  // the defaults: a game that never ends a question
        rules_ = &kNoRow;
    }
}

void QuestionGame::awake() {
    gameDecider = getComponent<GameDecider>();
    // The lists are filled before awakeGame, so a game's hook can already read them.
    loadWordLists();
    awakeGame();
}

void QuestionGame::onEnable() {
    // What the rules set on each visit of the game scene; everything else carries over.
    Counters c = counters();
    // `c` holds references, so these assignments change the counters of the whole game class, not
    // a local copy.
    if (rules_->enterResetsGameStarted) c.gameStarted = false;
    if (rules_->enterResetsCountTimes) c.countTimes = 0;
    if (rules_->enterResetsCountTimes2) c.countTimes2 = 0;
    if (rules_->enterResetsMultiplyScore) c.multiplyScore = 1;
    // An ending cut short by leaving the scene does not carry over.
    endingUnderWay_ = false;
    asked_ = false;
    // Looked up again in case awake found no decider on this object.
    if (!gameDecider) gameDecider = getComponent<GameDecider>();
    enterGame();
}

// Fills the six lists once, at creation. A list set in the scene wins over the file; for the
// others i = 2 reads "words/<key>/level3" into level3. A file that cannot be read leaves its list
// empty, which chooseLevel logs if that level is chosen.
void QuestionGame::loadWordLists() {
    if (rules_->key.empty()) return;
    std::vector<std::string>* lists[] = {&level1, &level2, &level3, &level4, &level5, &level6};
    for (int i = 0; i < 6; ++i) {
        if (!lists[i]->empty()) {
            // A list the scene sets is checked the way a list file is.
            WordList::keep(*lists[i], gameObject().path() + " level" + std::to_string(i + 1));
            continue;
        }
        const std::string path =
            "words/" + std::string(rules_->key) + "/level" + std::to_string(i + 1);
        if (auto text = ContentLoader::instance().text(path))
            *lists[i] = WordList::parse(*text, path + ".txt");
    }
}

GameDecider* QuestionGame::decider() {
    if (!gameDecider) gameDecider = getComponent<GameDecider>();
    return gameDecider.get();
}

// --- set-up ---------------------------------------------------------------------------------

void QuestionGame::prepareQuestion() {
    findScoreText();
    useRepeatButton();
    chooseLevel();
    // The seed must be set before the game draws its word, so a game draws only after
    // prepareQuestion has returned.
    seedFromClock();
    showPet(true);
}

void QuestionGame::findScoreText() {
    scoreText = GameObject::find("ScoreText");
    // The kept score shows from the question's first frame, not from its first right answer.
    if (GameObject* shown = scoreText.get())
        ShownText::set(shown, std::to_string(counters().gameScore));
}

void QuestionGame::useRepeatButton() {
    if (rules_->hasRepeat) RepeatAudio::SetCurrentGame(std::string(rules_->key));
    setShown(rules_->hiddenAtSetup, false);
}

// The saved level counts from 0 and the lists from 1: a preference of 2 takes level3.
// `chosenLevel` is a copy, so changing it leaves the level lists intact. An unknown level keeps
// the list of the question before.
void QuestionGame::chooseLevel() {
    const std::int32_t level = Stores::prefs().getInt(std::string(key::Level));
    std::vector<std::string>* lists[] = {&level1, &level2, &level3, &level4, &level5, &level6};
    // Reset on each set-up; otherwise a count from an earlier fill-up would make askFirst prefer
    // the first words of a graded list.
    familyWords_ = -1;
    if (level == MyWords::kLevel) {
        useMyWords();
    } else if (level >= 0 && level <= 5) {
        chosenLevel = *lists[level];
    } else {
        Log::write("word level " + std::to_string(level) + " is not 0 to 6; " +
                   std::string(rules_->key) + " keeps the word list in use");
        // Keeping "no list" would leave the question without words: start at level 1.
        if (chosenLevel.empty()) chosenLevel = level1;
    }
    if (chosenLevel.empty())
        Log::write(std::string(rules_->key) + ": the word list of level " +
                   std::to_string(level + 1) + " is empty");
}

// Builds the list with the family's words in front and the fill-up words behind, an order askFirst
// depends on. With 2 usable family words and 4 needed, entries 0 and 1 are the family's, up to two
// words of level 1 follow, and `familyWords_` becomes 2. With 4 or more nothing is added and it
// stays -1.
void QuestionGame::useMyWords() {
    const std::string key(rules_->key);
    chosenLevel.clear();
    for (const std::string& w : MyWords::words())
        if (canAsk(w)) chosenLevel.push_back(w);
    const std::size_t family = chosenLevel.size();
    if (family == 0) {
        Log::write(key + ": none of the family's words fits this game; it plays level 1");
        chosenLevel = level1;
        return;
    }
    // At least one word is asked for, even if a game reports that it needs none.
    const std::size_t needed = std::max<std::size_t>(wordsNeeded(), 1);
    if (family >= needed) return;
    for (const std::string& w : level1) {
        if (chosenLevel.size() >= needed) break;
        // A level 1 word the family also entered is passed over, so that the fill-up adds no word
        // twice.
        if (canAsk(w) && std::find(chosenLevel.begin(), chosenLevel.end(), w) == chosenLevel.end())
            chosenLevel.push_back(w);
    }
    familyWords_ = int(family);
    Log::write(key + ": " + std::to_string(family) + " of the family's words, a question shows " +
               std::to_string(needed) + "; words of level 1 fill it up");
}

std::vector<WordDraw::Rule> QuestionGame::askFirst(const std::vector<WordDraw::Rule>& rules) const {
    if (familyWords_ < 0) return rules;
    const int family = familyWords_;
    // The test works on an index into `chosenLevel`, not on the word. It captures a copy of the
    // count, so the returned rules do not depend on this object or on a later chooseLevel.
    return WordDraw::firstAlso([family](int w) { return w < family; }, rules);
}

void QuestionGame::seedFromClock() {
    // The low 32 bits of the local clock's ticks, as a signed number.
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(LocalClock::ticks()));
    // Going through unsigned types drops the high bits cleanly. Low bits of 0xFFFFFFFF give the
    // seed -1, so negative seeds are normal here.
    Random::initState(static_cast<std::int32_t>(low));
}

void QuestionGame::showPet(bool shown) {
    GameObject* pet = character.get();
    if (!pet) return;
    // Only the drawing goes on and off: the pet keeps its place and its animation.
    auto sprites = pet->getComponentsInChildren<SpriteRenderer>(true);
    // A pet without any sprite has no drawing to switch, so the whole object goes on or off.
    if (sprites.empty()) {
        pet->setActive(shown);
        return;
    }
    for (SpriteRenderer* s : sprites) s->visible = shown;
}

int QuestionGame::chosenPet() const {
    const std::string petKey(key::CurrentCharacter);
    if (!Stores::saves().exists(petKey)) return 0;  // the pet choice has not run yet
    const auto pet = Stores::saves().loadInt(petKey);
    if (!pet) {
        Log::write(std::string(rules_->key) + ": the saved pet is not a number; pet 0");
        return 0;
    }
    if (*pet < 0 || *pet > 3) {
        Log::write(std::string(rules_->key) + ": pet " + std::to_string(*pet) +
                   " is not 0 to 3; pet 0");
        return 0;
    }
    return *pet;
}

// The two kinds of first time end differently. With GameStarted only one question gets the first
// flag, since askQuestion uses it up at once. With NoPlainEndingYet every question gets it until a
// plain ending starts; a celebrated ending does not count.
bool QuestionGame::isFirstQuestion() {
    switch (rules_->firstTime) {
        case GameRules::FirstTime::GameStarted:
            return !counters().gameStarted;
        case GameRules::FirstTime::NoPlainEndingYet:
            return counters().countTimes2 == 0;
        case GameRules::FirstTime::None:
            break;
    }
    return false;
}

void QuestionGame::askQuestion(std::string_view word) {
    currentWord = std::string(word);
    missedSinceAsked_ = false;
    ProgressRecord::seen(word);
    WordMastery::asked(word);
    missesThisQuestion_ = 0;
    stopHint();
    asked_ = true;
    QuestionAnswerAudio::dropQuestion();  // nothing of an earlier question is said after it
    // Read before `gameStarted` is set below; the other way round the first question would already
    // be given the plain flag.
    const bool first = isFirstQuestion();
    QuestionAnswerAudio::queQuestion(rules_->key, word,
                                     first ? rules_->firstFlag : rules_->plainFlag);
    // First words counts its plain endings instead (startPlainEnding).
    if (first && rules_->firstTime == GameRules::FirstTime::GameStarted)
        counters().gameStarted = true;
    startRoutine(QuestionAnswerAudio::playQuestion());
    QuestionManager::setQuestionText(rules_->questionText);
}

// Unlike askQuestion it neither uses up the first time nor sets `asked_`, as the question is
// already up. The misses start from zero for the new word. Without `speak` the chain is queued but
// stays silent.
void QuestionGame::reaskQuestion(std::string_view word, bool speak) {
    currentWord = std::string(word);
    missedSinceAsked_ = false;
    ProgressRecord::seen(word);
    WordMastery::asked(word);
    missesThisQuestion_ = 0;
    stopHint();
    QuestionAnswerAudio::dropQuestion();
    QuestionAnswerAudio::queQuestion(rules_->key, word, rules_->plainFlag);
    QuestionManager::setQuestionText(rules_->questionText);
    if (speak) startRoutine(QuestionAnswerAudio::playQuestion());
}

void QuestionGame::playRepeatAudio() {
    if (!rules_->hasRepeat) return;
    // Queued afresh on each call, because the chain is shared by the whole voice channel and may
    // hold other clips by now.
    QuestionAnswerAudio::queQuestion(rules_->key, currentWord, rules_->plainFlag);
    startRoutine(QuestionAnswerAudio::playQuestion());
}

void QuestionGame::remindQuestion() {
    if (rules_->hasRepeat) {
        // Goes through the virtual method, so a game that overrides its repeat is nudged in the
        // same words.
        playRepeatAudio();
        return;
    }
    QuestionAnswerAudio::queQuestion(rules_->key, currentWord, rules_->plainFlag);
    startRoutine(QuestionAnswerAudio::playQuestion());
}

// --- scoring --------------------------------------------------------------------------------

void QuestionGame::wordShown(std::string_view word) {
    ProgressRecord::seen(word);
}

void QuestionGame::scoreRightAnswer(std::string_view word) {
    QuestionAnswerAudio::dropQuestion();  // the answer is heard, not the rest of the question
    // `missedSinceAsked_` has to be read here, before it is cleared below. After one miss, the
    // next right answer is recorded as not at the first try, and a further right answer to the
    // same question as a first try again.
    ProgressRecord::answer(word.empty() ? std::string_view(currentWord) : word, rules_->key, true,
                           !missedSinceAsked_);
    missedSinceAsked_ = false;  // the next answer of the same question starts afresh
    missesThisQuestion_ = 0;
    stopHint();
    Counters c = counters();
    // The multiplier is used before it grows: three right answers in a row from a multiplier of 1
    // add 5, 10 and 15, and after a miss the next one adds 5 again.
    c.gameScore += c.multiplyScore * kScorePerAnswer;
    if (!scoreText) findScoreText();
    if (GameObject* shown = scoreText.get())
        ShownText::set(shown, std::to_string(c.gameScore));
    else
        Log::write(std::string(rules_->key) + ": no ScoreText to show the score");
    c.multiplyScore += 1;
}

void QuestionGame::scoreWrongAnswer(std::string_view word) {
    QuestionAnswerAudio::dropQuestion();
    ProgressRecord::answer(word.empty() ? std::string_view(currentWord) : word, rules_->key, false,
                           false);
    missedSinceAsked_ = true;
    counters().multiplyScore = 1;
    missesThisQuestion_ += 1;
    // The first miss only counts, the second shows a passing hint and the third a lasting one. A
    // right answer sets the count back to zero, so in a question with several answers the hint
    // starts over after each.
    if (missesThisQuestion_ >= kMissesBeforeHint)
        showHint(missesThisQuestion_ >= kMissesBeforeLastingHint);
}

void QuestionGame::showHint(bool stays) {
    if (endingUnderWay_) return;
    const std::vector<GameObject*> pieces = rightPieces();
    // Without right pieces the hint is dropped entirely: no glow, no message and no spoken
    // question.
    if (pieces.empty()) return;
    glowOn(pieces, stays);
    const std::string word = hintWord();
    MessageBus::post(this, msg::HintShown, word);
    if (!currentWord.empty()) {
        // After the encouragement of the miss, whether the game says it before or after.
        QuestionAnswerAudio::queQuestion(rules_->key, currentWord, rules_->plainFlag);
        startRoutine(QuestionAnswerAudio::playQuestionAfterVoice());
    }
}

// Reads the old glows before stopHint forgets them. If none is still showing, no new hint starts,
// so one that has run out stays out. The game must have moved on to its next answer before calling
// this, because rightPieces is asked for the new pieces here. The question is not spoken again.
void QuestionGame::moveHint() {
    bool stays = false, showing = false;
    for (auto& p : hinted_)
        if (GameObject* piece = p.get())
            if (const HintGlow* glow = piece->getComponent<HintGlow>()) {
                showing = showing || glow->showing();
                stays = stays || glow->stays();
            }
    stopHint();
    if (!showing) return;
    glowOn(rightPieces(), stays);
}

void QuestionGame::glowOn(const std::vector<GameObject*>& pieces, bool stays) {
    for (GameObject* piece : pieces) {
        if (!piece) continue;
        HintGlow* glow = piece->getComponent<HintGlow>();
        // The glow component stays on the piece and is used again by a later hint.
        if (!glow) glow = piece->addComponent<HintGlow>();
        glow->show(stays);
        hinted_.emplace_back(piece);
    }
}

void QuestionGame::stopHint() {
    for (auto& p : hinted_)
        if (GameObject* piece = p.get())
            if (HintGlow* glow = piece->getComponent<HintGlow>()) glow->stop();
    hinted_.clear();
}

void QuestionGame::finishQuestion() {
    if (GameDecider* d = decider()) d->finishQuestion();
}

// --- endings --------------------------------------------------------------------------------

void QuestionGame::endQuestion() {
    // A run length of zero or less marks a game whose questions never end through here.
    if (rules_->runLength <= 0) {
        Log::write(std::string(rules_->key) + " does not end its questions");
        return;
    }
    // A late answer to a question that is already ending does not count towards the run.
    if (endingUnderWay_) {
        Log::write(std::string(rules_->key) + ": an ending is already under way");
        return;
    }
    Counters c = counters();
    // With a run length of 5, `countTimes` goes from 0 to 4 over four plain endings, and the fifth
    // call finds 4, resets it to 0 and celebrates.
    if (c.countTimes < rules_->runLength - 1) {
        c.countTimes += 1;
        startPlainEnding();
    } else {
        c.countTimes = 0;
        runComplete();
        startCelebratedEnding();
    }
}

void QuestionGame::startCelebratedEnding() {
    // Both waits are needed, as stage 1 starts stage 2 itself.
    if (!rules_->w1 || !rules_->w2) {
        Log::write(std::string(rules_->key) + " has no celebrated ending");
        return;
    }
    // A second ending would set up a second question over the first one.
    if (endingUnderWay_) {
        Log::write(std::string(rules_->key) + ": an ending is already under way");
        return;
    }
    // Set before the routine starts, so another answer during its first wait is already turned
    // away.
    endingUnderWay_ = true;
    startRoutine(destroyObjects());
}

void QuestionGame::startPlainEnding() {
    if (rules_->plainWaits.empty()) {
        Log::write(std::string(rules_->key) + " has no plain ending");
        return;
    }
    if (endingUnderWay_) {
        Log::write(std::string(rules_->key) + ": an ending is already under way");
        return;
    }
    endingUnderWay_ = true;
    // From here on isFirstQuestion answers no for such a game, and its next questions get the
    // plain flag.
    if (rules_->firstTime == GameRules::FirstTime::NoPlainEndingYet) counters().countTimes2 += 1;
    startRoutine(plainEnding());
}

Routine QuestionGame::destroyObjects() {
    co_await wait(rules_->w1.value_or(0));
    MessageBus::post(this, msg::HighFiveDropDown, std::int32_t{1});
    // Stage 2 runs alongside the rest of this routine, so `w2` counts from the drop of the high
    // five. With w1 = 2 and w2 = 3 the high five drops at 2, the stars come at 3, and the next
    // question is decided at 5.
    startRoutine(highFiveStageTwo());
    destroyPieces();
    if (rules_->hidesPetInStageOne) showPet(false);
    co_await wait(kStarsAfterDrop);
    startRoutine(ParticleManager::playParticle("dropdown", kStarsAt));
}

Routine QuestionGame::highFiveStageTwo() {
    co_await wait(rules_->w2.value_or(0));
    MessageBus::post(this, msg::HideHighFive, std::int32_t{1});
    if (rules_->questionOverInStageTwo) MessageBus::post(this, msg::QuestionOver, 1.0f);
    Log::write("Destroy fired");
    setShown(rules_->shownInStageTwo, true);
    destroyPieces();  // gone since stage 1: nothing happens
    decideNext();
}

Routine QuestionGame::plainEnding() {
    // The waits follow one another, so 1 and 0.5 end the question after 1.5.
    for (double w : rules_->plainWaits) co_await wait(w);
    Log::write("Destroy fired");
    destroyPieces();
    decideNext();
}

void QuestionGame::decideNext() {
    // Both flags are cleared before the decider is called. It may set up the next question at
    // once, and clearing them afterwards would wipe out the `asked_` that question has just set.
    endingUnderWay_ = false;
    asked_ = false;
    questionCleared();
    if (GameDecider* d = decider())
        d->decideWhichGame();
    else
        Log::write(std::string(rules_->key) + ": no GameDecider on " + gameObject().name() +
                   "; no next question");
}

// --- pieces and scene objects ---------------------------------------------------------------

GameObject* QuestionGame::addPiece(GameObject* piece) {
    // A null piece is not kept but is still returned, so a caller can pass on the result of a
    // failed creation and test it afterwards.
    if (piece) pieces_.emplace_back(piece);
    return piece;
}

void QuestionGame::destroyPieces() {
    for (auto& p : pieces_)
        if (GameObject* obj = p.get()) GameObject::destroy(obj);
    pieces_.clear();
}

// The piece is made at the origin, and placing it is left to the caller. Name, rotation, picture,
// layer and order are set here whatever the template holds; its other settings stay.
GameObject* QuestionGame::makePiece(std::string_view prefab, const std::string& name,
                                    const std::string& picture, int order, Vec2 bareSize) {
    Scene& scene = *gameObject().scene();
    GameObject* piece = Prefab::instantiate(prefab, scene, Vec3{0, 0, 0});
    if (!piece) {
        Log::write(std::string(rules_->key) + ": no piece template \"" + std::string(prefab) +
                   "\"; a bare piece instead");
        piece = scene.createObject(name);
        piece->addComponent<BoxCollider2D>()->size = bareSize;
    }
    piece->setName(name);
    piece->setLocalRotation(0);
    SpriteRenderer* sprite = piece->getComponent<SpriteRenderer>();
    if (!sprite) sprite = piece->addComponent<SpriteRenderer>();
    sprite->setPicture(picture);
    sprite->layer = kPieceLayer;
    sprite->order = order;
    return addPiece(piece);
}

std::string QuestionGame::pictureAt(const std::vector<std::string>& list, int index) const {
    if (index >= 0 && index < static_cast<int>(list.size())) return list[index];
    Log::write(std::string(rules_->key) + ": spriteList has no entry " + std::to_string(index));
    return {};
}

GameObject* QuestionGame::copyText(const GameObject* textTemplate, const std::string& name,
                                   const std::string& text, float fontSize, Color color, int order,
                                   Vec3 at, GameObject* parent) {
    GameObject* copy = gameObject().scene()->createObject(name);
    auto* shown = copy->addComponent<TextRenderer>();
    // Font size, color and order come from the caller even when there is a template. A hidden
    // template gives a hidden copy, since visibility is taken over too.
    if (const TextRenderer* look =
            textTemplate ? textTemplate->getComponent<TextRenderer>() : nullptr) {
        copy->setLocalScale(textTemplate->localScale());
        shown->characterSize = look->characterSize;
        shown->layer = look->layer;
        shown->alignment = look->alignment;
        shown->visible = look->visible;
    } else {
        shown->layer = kPieceLayer;
    }
    shown->text = text;
    shown->fontSize = fontSize;
    shown->color = color;
    shown->order = order;
    // Set before the copy gets its parent, so `at` is not measured from the parent.
    copy->setPosition(at);
    copy->setParent(parent, true);
    return copy;
}

void QuestionGame::setShown(const std::vector<std::string_view>& names, bool shown) {
    for (std::string_view n : names) {
        // The search includes inactive objects, because one that is to be shown is usually
        // switched off at that moment. A missing name is logged and the rest are still handled.
        if (GameObject* obj = GameObject::findIncludingInactive(n))
            obj->setActive(shown);
        else
            Log::write("no scene object \"" + std::string(n) + "\" to " +
                       (shown ? "show" : "hide"));
    }
}

}  // namespace wp
