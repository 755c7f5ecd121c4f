#include "unused/ScoreManager.h"

#include <string>

#include "cycle/ShownText.h"
#include "engine/core/ComponentRegistry.h"

namespace wp {

WP_COMPONENT(ScoreManager, t) {
    t.op("increaseScore", &ScoreManager::increaseScore).op("resetScore", &ScoreManager::resetScore);
}

void ScoreManager::awake() {
    // A later copy gives its object up but still takes the text, as the first one did.
    claimInstance();
    gameScore = 0;
    tmp = &gameObject();
}

void ScoreManager::increaseScore(int score) {
    gameScore += score;
    if (GameObject* obj = tmp.get()) ShownText::set(obj, std::to_string(gameScore));
}

}  // namespace wp
