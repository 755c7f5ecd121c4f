#pragma once
// A score holder with its own text. No screen uses it: each mini-game keeps and shows its own
// score. Kept because scenes may carry it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"

namespace wp {

class ScoreManager : public Component, public SingleInstance<ScoreManager> {
  public:
    static inline Ref<GameObject> tmp;  // the object whose text shows the score
    std::int32_t gameScore = 0;

    // Adds to the score and shows the new total.
    void increaseScore(int score);
    // Sets the score to 0; the text keeps what it showed.
    void resetScore() { gameScore = 0; }

    void awake() override;
};

}  // namespace wp
