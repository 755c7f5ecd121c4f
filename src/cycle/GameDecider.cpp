#include "cycle/GameDecider.h"

#include <string>

#include "app/MainAppManager.h"
#include "cycle/AdCheck.h"
#include "cycle/QuestionGame.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(GameDecider, t) {
    t.op("decideWhichGame", &GameDecider::decideWhichGame);
}

void GameDecider::start() {
    starting = true;
    takeGames();
    decideWhichGame();
    if (GameObject* music = GameObject::find("MusicManager")) {
        if (auto* source = music->getComponent<SoundSource>()) source->setVolume(kGameMusicVolume);
    }
}

void GameDecider::takeGames() {
    for (auto& c : gameObject().components())
        if (auto* game = dynamic_cast<QuestionGame*>(c.get()))
            if (Ref<QuestionGame>* slot = slotFor(game->gameKey())) *slot = game;
}

Ref<QuestionGame>* GameDecider::slotFor(std::string_view key) {
    if (key == "spelling") return &spelling;
    if (key == "popBalloon") return &popBalloon;
    if (key == "memoryGame") return &memoryGame;
    if (key == "flashCards") return &flashCards;
    if (key == "firstWords") return &firstWords;
    if (key == "bingo") return &bingo;
    return nullptr;
}

void GameDecider::decideWhichGame() {
    if (MainAppManager* app = MainAppManager::Instance) {
        randomGame = app->levelNumber;
    } else {
        Log::write("GameDecider: no MainAppManager; game number " + std::to_string(randomGame) +
                   " stays");
    }
    if (starting) starting = false;
    if (advertShown()) return;  // the ad scheduler calls again once the advert has closed
    OnStartGame();
}

bool GameDecider::advertShown() {
    GameObject* obj = GameObject::find(AdCheck::kObjectName);
    if (!obj) return false;
    for (auto& c : obj->components())
        if (auto* ads = dynamic_cast<AdCheck*>(c.get())) return ads->OnCheckAds();
    Log::write("GameDecider: \"AdManager\" has no ad scheduler; no advert");
    return false;
}

void GameDecider::OnStartGame() {
    // 0 and 7 run the memory game as well: the menu never sends them, but the app state
    // starts at 0.
    if (randomGame == 0 || randomGame == 7) setUp(memoryGame);
    switch (randomGame) {
        case 1:
            setUp(popBalloon);
            break;
        case 2:
            setUp(firstWords);
            break;
        case 3:
            setUp(bingo);
            break;
        case 4:
            setUp(memoryGame);
            break;
        case 5:
            setUp(spelling);
            break;
        case 6:
            setUp(flashCards);
            break;
        default:
            break;
    }
    startQuestion();
}

void GameDecider::setUp(const Ref<QuestionGame>& game) {
    if (QuestionGame* g = game.get()) {
        g->SetupQuestion();
        return;
    }
    Log::write("GameDecider: no mini-game for game number " + std::to_string(randomGame) + " on " +
               gameObject().name());
}

}  // namespace wp
