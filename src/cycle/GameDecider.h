#pragma once
// The driver of "GameScene", on the object "GameManager" with the six mini-games. At the
// scene's first frame, and again at the end of every question's ending, it reads the game
// number from the app state, lets the ad scheduler show an advert first, and then asks the
// mini-game whose rules row has that number to set up its next question.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"

namespace wp {

class QuestionGame;

class GameDecider : public Component {
  public:
    static constexpr float kGameMusicVolume = 0.1f;

    // Extension points: a question was set up / a mini-game reports it solved. Nothing in
    // the game subscribes.
    static inline Hook<> OnQuestionFired{"OnQuestionFired"};
    static inline Hook<> OnQuestionFinished{"OnQuestionFinished"};

    // The mini-games of this object, taken at the first frame.
    std::vector<Ref<QuestionGame>> games;
    std::int32_t randomGame = 0;  // the game number of the current question
    bool starting = false;        // from the scene's start until the first decision

    // The one way to the next question: by the scene's start, by every ending, and by the
    // ad scheduler once an advert has closed.
    void decideWhichGame();
    void OnStartGame();
    void startQuestion() { OnQuestionFired.raise(); }
    void finishQuestion() { OnQuestionFinished.raise(); }

    void start() override;

    // The mini-game of the current question's number, or nullptr.
    QuestionGame* currentGame() const;

  private:
    void takeGames();
    // The game of this object whose rules row has the game key `key`, or nullptr.
    QuestionGame* game(std::string_view key) const;
    bool advertShown();
};

}  // namespace wp
