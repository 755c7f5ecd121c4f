/*
 * Starts the questions of the game scene. start() gathers the QuestionGame components of its own
 * object and makes the first decision. Each decision takes the app's level number, stops there if
 * an advert is showing, and otherwise goes from the number to its rules row, from the row's key to
 * the game, and has that game set up. The games must be gathered before the first decision,
 * because the key is looked up among them.
 */
#include "cycle/GameDecider.h"

#include <string>

#include "app/MainAppManager.h"
#include "cycle/AdCheck.h"
#include "cycle/GameRules.h"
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
    games.clear();
    for (auto& c : gameObject().components())
        if (auto* g = dynamic_cast<QuestionGame*>(c.get())) games.emplace_back(g);
}

QuestionGame* GameDecider::game(std::string_view key) const {
    for (const auto& ref : games)
        if (QuestionGame* g = ref.get(); g && g->gameKey() == key) return g;
    return nullptr;
}

void GameDecider::decideWhichGame() {
    if (MainAppManager* app = MainAppManager::Instance) {
        // Read afresh at each decision, so a changed level number counts from the next question
        // on.
        randomGame = app->levelNumber;
    } else {
        Log::write("GameDecider: no MainAppManager; game number " + std::to_string(randomGame) +
                   " stays");
    }
    if (starting) starting = false;
    // randomGame is already updated here, so currentGame() goes by the new number even while the
    // advert shows.
    if (advertShown()) return;  // the ad scheduler calls again once the advert has closed
    OnStartGame();
}

bool GameDecider::advertShown() {
    GameObject* obj = GameObject::find(AdCheck::kObjectName);
    if (!obj) return false;
    // The first component that implements AdCheck gives the answer; any later one is not asked.
    for (auto& c : obj->components())
        if (auto* ads = dynamic_cast<AdCheck*>(c.get())) return ads->OnCheckAds();
    Log::write("GameDecider: \"AdManager\" has no ad scheduler; no advert");
    return false;
}

QuestionGame* GameDecider::currentGame() const {
    const GameRules* rules = GameRules::forNumber(randomGame);
    return rules ? game(rules->key) : nullptr;
}

void GameDecider::OnStartGame() {
    // A number without a row sets up nothing; the question-fired hook is still raised.
    if (const GameRules* rules = GameRules::forNumber(randomGame)) {
        if (QuestionGame* g = game(rules->key))
            g->SetupQuestion();
        else
            Log::write("GameDecider: no mini-game for game number " + std::to_string(randomGame) +
                       " on " + gameObject().name());
    }
    startQuestion();
}

}  // namespace wp
