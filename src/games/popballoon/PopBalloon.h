#pragma once
// Pop balloon (game 1): five balloons with words rise one after the other; the child pops
// the one whose word was spoken. A right balloon swells and pops, its word goes onto the
// next of six biscuits along the top, and the next question follows; a wrong one drops away
// and the child tries again. The sixth right balloon of a run fills the last biscuit and
// earns the high five, which empties them all.
//
// A touched balloon (a NewTouch piece) speaks praise or encouragement and gets its verdict().
// A balloon that has popped or is dropping away takes no more touches.
//
// Timeline of the right balloon from its touch (t = 0): praise, "CORRECTANSWER" and
// "QuestionOver", its word onto the run's next biscuit, the score; it swells for 0.5 s and
// pops with a burst while the others drop away for 1 s; at 1 s the question ends: the next
// question 2 s later, or after the sixth the high five, which empties the biscuits.
#include <array>
#include <string>
#include <vector>

#include "cycle/NewTouch.h"
#include "cycle/QuestionGame.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace wp {

class TextRenderer;

class PopBalloon : public QuestionGameOf<PopBalloon> {
  public:
    static constexpr int kBalloons = 5;
    static constexpr int kBiscuits = 6;

    // Where the pieces go, in world units.
    struct BalloonPlace {
        float targetX, targetY, depth;
        float riseDelay;
    };
    static const std::array<BalloonPlace, kBalloons> kBalloonPlaces;
    static const std::array<float, kBiscuits> kBiscuitX;
    static constexpr Vec3 kBalloonStart{5.12f, -2.5f, 0};
    static constexpr float kBiscuitY = 5.72f;  // the first biscuit below the home button

    PopBalloon() : QuestionGameOf("popBalloon") {}

    // Scene fields. spriteList: 1..5 the balloons by place, 6 the biscuit of pets 0 and 3,
    // 7 the biscuit of pets 1 and 2 (entry 0 is not used).
    std::vector<std::string> spriteList;
    std::string objects;  // prefab of a piece: a sprite with a collider
    ObjectRef repeatAudio;
    // The colour words and, entry by entry, the balloon of that colour: a colour word rides
    // its own colour's balloon, never another's.
    std::vector<std::string> colourWords, colourBalloons;

    // Set by the code.
    Ref<GameObject> objectText;  // "BtnText", the text every word is copied from
    int correctAnswer = 0;       // index in chosenLevel of the question's word
    int positionOfCorrectAnswer = 0;
    // Word index on each balloon; kept from the previous question until overwritten.
    std::array<int, kBalloons> choiceOfWords{-1, -1, -1, -1, -1};
    std::array<Ref<GameObject>, kBalloons> balloons, balloonText;
    std::array<Ref<TextRenderer>, kBalloons> balloonTmp;
    std::array<Ref<GameObject>, kBiscuits> biscuits, biscuitText;
    std::array<Ref<TextRenderer>, kBiscuits> biscuitTmp;
    Ref<NewTouch> newTouch;  // the handler of the balloon made last

    // The words of the run's right answers, in order; "" where there is none yet.
    static inline std::array<std::string, kBiscuits> biscuitWords;

    void SetupQuestion() override;
    std::size_t wordsNeeded() const override { return kBalloons; }
    // The balloon of the word asked, the hint's piece after misses (QuestionGame::rightPieces).
    std::vector<GameObject*> rightPieces() override;
    // A balloon touched: its verdict, after praise or encouragement.
    void pieceTouched(NewTouch& balloon) override;
    // "correct" or "wrong" for balloon `reference`.
    void verdict(const std::string& result, int reference);
    // Completion of the right balloon's swell.
    void balloonWillPop();

    // Whether balloon i still takes touches.
    bool balloonTouchable(int i) const;

    static void resetShared() {
        QuestionGameOf<PopBalloon>::resetShared();
        biscuitWords = {};
    }

    // Clears the question's balloons and biscuits (the endings call it).
    void destroyPieces() override;

  protected:
    void enterGame() override;
    void runComplete() override;

  private:
    void chooseWords();
    int drawDistractor(int balloon);
    void makeBiscuits();
    void makeBalloons();
    // The picture of each balloon: a colour word's in its colour, the others their places'
    // own or, where a colour word took that, one left over.
    std::array<std::string, kBalloons> balloonPictures() const;
    std::string colourBalloon(const std::string& word) const;
    GameObject* makeBalloonPiece(const std::string& name, int sprite, int order);
    Routine rightBalloon(int balloon);
    void fillBiscuit(const std::string& found);
    void swell(int balloon);
    void stopTouches(int balloon);
    void dropBalloon(int balloon);
    void setRepeatKey();

    const std::string& word(int index) const;

    bool answered_ = false;               // the right balloon of this question was found
    int popped_ = -1;                     // the balloon that swells and pops
    std::array<bool, kBalloons> done_{};  // popped, or dropping away
};

}  // namespace wp
