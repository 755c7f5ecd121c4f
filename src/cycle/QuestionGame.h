#pragma once
// What every mini-game does the same way for one question: the word list by level, the
// clock seed, the first-time and plain flags of the spoken question, the repeat, scoring with
// the streak multiplier, and the two endings (the celebrated one with the high five, and the
// plain one), with the per-game waits and messages read from the game's GameRules row.
//
// A mini-game derives from QuestionGameOf<itself>, which gives the class its own shared
// counters, and names its game key; it answers its pieces' touches through PieceGame:
//
//   class Spelling : public QuestionGameOf<Spelling> {
//   public:
//       Spelling() : QuestionGameOf("spelling") {}
//       void SetupQuestion() override {
//           prepareQuestion();                  // ScoreText, repeat key, level, seed, pet
//           ... choose the word ...
//           askQuestion(word);                  // queue and speak it, blank the text line
//           makePiece(objects, "Letter0", picture, 0, size);  // made and kept as a piece
//       }
//       void pieceDropped(DragScript& letter) override { ... }
//       // on a right answer: finishQuestion(); scoreRightAnswer(); ... endQuestion();
//   };
//   WP_COMPONENT(Spelling, t) { QuestionGame::describeContract(t); t.field(...); }
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cycle/GameRules.h"
#include "cycle/PieceGame.h"
#include "cycle/WordDraw.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace wp {

class GameDecider;

class QuestionGame : public Component, public PieceGame {
  public:
    // The shared counters of the game's class, by reference (see QuestionGameOf).
    struct Counters {
        std::int32_t& gameScore;
        std::int32_t& multiplyScore;
        bool& gameStarted;
        std::int32_t& countTimes;
        std::int32_t& countTimes2;
    };

    explicit QuestionGame(std::string_view gameKey);

    const GameRules& rules() const { return *rules_; }
    std::string_view gameKey() const override { return rules_->key; }
    virtual Counters counters() = 0;

    // Scene fields. A word list the scene leaves empty is read from "words/<key>/levelN".
    // The seventh level is the family's own words (MyWords), read when it is chosen.
    std::vector<std::string> level1, level2, level3, level4, level5, level6;
    ObjectRef character;  // the pet picture shown while a question runs, if the game has one

    // Set by the code.
    std::vector<std::string> chosenLevel;  // the list in use
    Ref<GameDecider> gameDecider;
    Ref<GameObject> scoreText;  // "ScoreText"

    // Called by the decider: lay out and speak one question.
    virtual void SetupQuestion() = 0;
    // Called by the repeat button: speak the current question again, never with the
    // instructions. Games without a repeat do nothing.
    virtual void playRepeatAudio();
    // The nudge of a child who has stopped playing: the question again as the repeat button
    // says it, or the plain question in a game without a repeat.
    void remindQuestion();

    // Stage 1 of the celebrated ending; it starts stage 2 (highFiveStageTwo).
    Routine destroyObjects();

    // True from the start of an ending until it asks for the next question.
    bool endingUnderWay() const { return endingUnderWay_; }
    // The word the question asks now ("" for a game without one).
    const std::string& askedWord() const { return currentWord; }
    // A question has been asked and its ending has not begun: the child is to answer.
    bool questionUp() const { return asked_ && !endingUnderWay_; }

    // Registers the contract's scene fields for a game type; call it first in WP_COMPONENT.
    template <class T>
    static void describeContract(TypeBuilder<T>& t) {
        using List = std::vector<std::string>;
        t.field("level1", static_cast<List T::*>(&QuestionGame::level1))
            .field("level2", static_cast<List T::*>(&QuestionGame::level2))
            .field("level3", static_cast<List T::*>(&QuestionGame::level3))
            .field("level4", static_cast<List T::*>(&QuestionGame::level4))
            .field("level5", static_cast<List T::*>(&QuestionGame::level5))
            .field("level6", static_cast<List T::*>(&QuestionGame::level6))
            .field("character", static_cast<ObjectRef T::*>(&QuestionGame::character))
            .op("SetupQuestion", static_cast<void (T::*)()>(&QuestionGame::SetupQuestion))
            .op("playRepeatAudio", static_cast<void (T::*)()>(&QuestionGame::playRepeatAudio));
    }

    // Fixed by the contract; games add their own steps in the hooks below.
    void awake() final;
    void onEnable() final;

  protected:
    // Hooks for the games. What SetupQuestion needs belongs here, not in start(): the
    // decider may ask for the first question before this game's own start() has run.
    virtual void awakeGame() {}  // at creation, after the decider and word lists are taken
    virtual void enterGame() {}  // each activation, after the reset on entering the scene
    // An ending has cleared the question; the next decision follows at once.
    virtual void questionCleared() {}
    // The last right answer of a run: the celebrated ending starts right after.
    virtual void runComplete() {}

    // Set-up steps, in their usual order; prepareQuestion does these five at once.
    void prepareQuestion();
    void findScoreText();    // and shows the game's kept score in it
    void useRepeatButton();  // the repeat key; hides what the set-up hides
    // The level the child plays (the preference "level"): 0 to 5 the graded lists, 6 the
    // family's own words. With the family's words, the list holds those this game can ask
    // (canAsk); when they are fewer than one question shows (wordsNeeded), words of level 1
    // follow them to fill the question, and none at all gives the whole of level 1.
    void chooseLevel();
    // How many different words one question shows, and whether this game can ask `word`.
    virtual std::size_t wordsNeeded() const { return 1; }
    virtual bool canAsk(const std::string& word) const {
        (void)word;
        return true;
    }
    // The rules for drawing the question's word: with words of level 1 filling up the
    // family's, the family's come first; otherwise the rules as they are.
    std::vector<WordDraw::Rule> askFirst(const std::vector<WordDraw::Rule>& rules) const;
    // With words of level 1 filling up the family's: how many of chosenLevel's words, from
    // the first, are the family's; otherwise -1.
    int familyWords() const { return familyWords_; }
    static void seedFromClock();
    void showPet(bool shown);
    // The pet the child chose, 0 to 3 (save-file key "currentCharacter"): 0 before the
    // choice has run, and 0 with a log line for a saved value that is no pet.
    int chosenPet() const;
    // Queues the spoken question with the first-time or the plain flag, marks the first
    // time as used, starts it, and blanks the question line. No word for the memory game
    // and flash cards.
    void askQuestion(std::string_view word = {});
    // Queues another word of the same question with the plain flag (bingo's next call);
    // it is spoken only when `speak` is set.
    void reaskQuestion(std::string_view word, bool speak = true);
    std::string currentWord;  // the word the repeat button speaks

    // Hints after misses: the second wrong answer of one question shows a hint on the
    // right pieces for a while (HintGlow) and, after the encouragement, says the question
    // again; the third and later
    // ones show it until the question is answered. The bus carries HINTSHOWN with
    // hintWord(). A right answer after a hint scores as a right one, not at the first try.
    static constexpr int kMissesBeforeHint = 2;
    static constexpr int kMissesBeforeLastingHint = 3;
    // The pieces that answer the question now (in spelling the next letter and its box);
    // each game names its own. None: no hint.
    virtual std::vector<GameObject*> rightPieces() { return {}; }
    // The word a hint helps with: the question's word unless the game says otherwise.
    virtual std::string hintWord() const { return currentWord; }
    void showHint(bool stays);
    void stopHint();
    // The right pieces changed within the question (a letter placed): a hint showing goes
    // over to the new ones, as lasting as it was.
    void moveHint();

    // Scoring: a right answer is worth 5 times the streak multiplier, which then grows; a
    // wrong one only resets the multiplier. Either ends what is left of the question being
    // said, so the praise or encouragement is heard whole. Both are recorded for the grown-ups'
    // progress tab under `word` (the current question's word when left empty; no word, no record),
    // a right answer at the first try when no miss came since the word was asked.
    void scoreRightAnswer(std::string_view word = {});
    void scoreWrongAnswer(std::string_view word = {});
    // A word shown without a question (a flash card) counts as seen.
    static void wordShown(std::string_view word);
    void finishQuestion();  // raises the decider's OnQuestionFinished

    // The one ending of a right answer that ends the question: the plain ending while the
    // run is short of the rules' run length, the celebrated ending at its end (after
    // runComplete). A late answer while an ending is under way counts for nothing.
    void endQuestion();
    void startCelebratedEnding();
    void startPlainEnding();

    // Every piece of the question goes through addPiece; destroyPieces removes them all.
    // A game with pieces of its own kind overrides it (and calls this one too).
    GameObject* addPiece(GameObject* piece);
    virtual void destroyPieces();

    // A piece of the question, made from the template `prefab` in this game's scene (or,
    // with a log line, a bare piece with a collider of `bareSize` when there is none),
    // named `name`, showing `picture` on the pieces' layer in sorting order `order`, and
    // kept through addPiece.
    GameObject* makePiece(std::string_view prefab, const std::string& name,
                          const std::string& picture, int order, Vec2 bareSize);
    // A text object that copies the look of the text template `textTemplate` (its scale,
    // size, layer, alignment and visibility), showing `text` in `color` at `at` under
    // `parent`. Without a template it is plain text on the pieces' layer.
    GameObject* copyText(const GameObject* textTemplate, const std::string& name,
                         const std::string& text, float fontSize, Color color, int order, Vec3 at,
                         GameObject* parent);
    static constexpr const char* kPieceLayer = "Pieces";
    // Entry `index` of a picture list set on the scene, or "" (an empty picture) with a log
    // line naming the list when the scene gave too few.
    std::string pictureAt(const std::vector<std::string>& list, int index) const;

    GameDecider* decider();

  private:
    Routine highFiveStageTwo();
    Routine plainEnding();
    void decideNext();
    void loadWordLists();
    void useMyWords();
    static void setShown(const std::vector<std::string_view>& names, bool shown);
    void glowOn(const std::vector<GameObject*>& pieces, bool stays);
    bool isFirstQuestion();

    const GameRules* rules_;
    std::vector<Ref<GameObject>> pieces_;
    bool endingUnderWay_ = false;
    int familyWords_ = -1;  // with fill-up words after them: how many are the family's
    bool missedSinceAsked_ = false;
    int missesThisQuestion_ = 0;
    bool asked_ = false;
    std::vector<Ref<GameObject>> hinted_;
};

// Gives each game class its own counters, shared by all its instances for the whole run,
// with the start values of the rules.
template <class Game>
class QuestionGameOf : public QuestionGame {
  public:
    static inline std::int32_t gameScore = 0;
    static inline std::int32_t multiplyScore = 1;
    static inline bool gameStarted = false;
    static inline std::int32_t countTimes = 0;
    static inline std::int32_t countTimes2 = 0;

    explicit QuestionGameOf(std::string_view gameKey) : QuestionGame(gameKey) {}

    Counters counters() override {
        return {gameScore, multiplyScore, gameStarted, countTimes, countTimes2};
    }
    // Back to the values at the start of the app (tests).
    static void resetShared() {
        gameScore = 0;
        multiplyScore = 1;
        gameStarted = false;
        countTimes = 0;
        countTimes2 = 0;
    }
};

}  // namespace wp
