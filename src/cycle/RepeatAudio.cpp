/*
 * Turns a press of the repeat button into a replay by the mini-game whose key matches the one set
 * last. The games are gathered from GameManager's components at start and kept for later presses.
 */
#include "cycle/RepeatAudio.h"

#include "cycle/QuestionGame.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(RepeatAudio, t) {
    t.op("playAudio", &RepeatAudio::playAudio);
}

void RepeatAudio::start() {
    findGames();
}

void RepeatAudio::findGames() {
    gameManager = GameObject::find("GameManager");
    GameObject* manager = gameManager.get();
    if (!manager) {
        Log::write("RepeatAudio: no GameManager; the repeat button repeats nothing");
        return;
    }
    games.clear();
    for (auto& c : manager->components())
        if (auto* game = dynamic_cast<QuestionGame*>(c.get()); game && game->rules().hasRepeat)
            games.emplace_back(game);
}

void RepeatAudio::playAudio() {
    // A manager not found at start is looked for again on each press.
    if (!gameManager) findGames();
    for (const auto& ref : games)
        if (QuestionGame* game = ref.get(); game && game->gameKey() == currentGame) {
            game->playRepeatAudio();
            return;
        }
}

}  // namespace wp
