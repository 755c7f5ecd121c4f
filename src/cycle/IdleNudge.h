#pragma once
// The nudge of a child who has stopped playing. While a question waits for its answer, the
// voice is silent and nothing stands over the game, the quiet time counts; after
// idleSeconds() of it without a touch or a key the question is said again (as the repeat
// button says it; a game without a repeat says its plain question) and "IDLEREMINDER", with
// the asked word, makes the pet wave. After kMostNudges nudges nothing more is said until
// the next touch or key. An ending, an advert or a pop-up (kPopups) stops the count, and it
// starts from nothing once they are gone.
//
// It sits on "GameManager" beside the GameDecider, whose current game it watches.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class GameDecider;

class IdleNudge : public Component {
  public:
    static constexpr double kIdleSeconds = 8.0;
    static constexpr int kMostNudges = 3;
    // Objects that stand over the game while they are active: the advert, the parent gate,
    // the rating prompt, the loading screen and the grown-ups' area.
    static constexpr const char* kPopups[] = {"AdvertPanel", "ParentGatePanel", "RateUsPanel",
                                              "LoadingPanel", "GrownUpsCanvas"};

    // Nudges since the last touch or key.
    int nudges() const { return nudges_; }
    // The quiet time before a nudge: kIdleSeconds, and with scanning on one round of the scan
    // more (its pace times the things it goes round), as a child with one switch can only
    // answer once the ring has come to the right piece. The scan's own steps are no play.
    static double idleSeconds();

    void update(float dt) override;

  private:
    // A question waits for its answer with nothing over it and the voice silent.
    bool waitingInQuiet();

    Ref<GameDecider> decider_;
    double quiet_ = 0;
    int nudges_ = 0;
    std::uint64_t activity_ = 0;
};

}  // namespace wp
