#pragma once
// The repeat button of "GameScene": speaks the current question again. Which mini-game it
// serves is a process-wide key that the games with a repeat set at each set-up.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class QuestionGame;

class RepeatAudio : public Component {
  public:
    // "popBalloon", "firstWords", "bingo" or "spelling"; anything else repeats nothing.
    static inline std::string currentGame;

    Ref<GameObject> gameManager;  // "GameManager"
    Ref<QuestionGame> spelling, popBalloon, firstWords, bingo;

    static void SetCurrentGame(std::string curGame) { currentGame = std::move(curGame); }
    // Bound to the repeat button.
    void playAudio();

    void start() override;

  private:
    void findGames();
    Ref<QuestionGame>* slotFor(std::string_view key);
};

}  // namespace wp
