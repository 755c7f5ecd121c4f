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
    for (auto& c : manager->components())
        if (auto* game = dynamic_cast<QuestionGame*>(c.get()))
            if (Ref<QuestionGame>* slot = slotFor(game->gameKey())) *slot = game;
}

Ref<QuestionGame>* RepeatAudio::slotFor(std::string_view key) {
    if (key == "popBalloon") return &popBalloon;
    if (key == "firstWords") return &firstWords;
    if (key == "bingo") return &bingo;
    if (key == "spelling") return &spelling;
    return nullptr;
}

void RepeatAudio::playAudio() {
    if (!gameManager) findGames();
    if (Ref<QuestionGame>* slot = slotFor(currentGame))
        if (QuestionGame* game = slot->get()) game->playRepeatAudio();
}

}  // namespace wp
