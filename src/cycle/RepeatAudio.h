#pragma once
// The repeat button of "GameScene": speaks the current question again. Which mini-game it
// serves is a process-wide key that the games whose rules row has a repeat set at each
// set-up.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class QuestionGame;

class RepeatAudio : public Component {
  public:
    // The key of a game with a repeat; anything else repeats nothing.
    static inline std::string currentGame;

    Ref<GameObject> gameManager;  // "GameManager"
    // Its mini-games whose rules row has a repeat.
    std::vector<Ref<QuestionGame>> games;

    static void SetCurrentGame(std::string curGame) { currentGame = std::move(curGame); }
    // Bound to the repeat button.
    void playAudio();

    void start() override;

  private:
    void findGames();
};

}  // namespace wp
