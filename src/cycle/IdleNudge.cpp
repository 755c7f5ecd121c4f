/*
 * Measures how long a question has waited without play and, after long enough, posts a reminder
 * and has the current game remind the player. Input clears both the time and the count of nudges;
 * a moment that is not a quiet wait clears only the time. After kMostNudges nudges nothing more
 * happens until the next input.
 */
#include "cycle/IdleNudge.h"

#include "app/Messages.h"
#include "cycle/GameDecider.h"
#include "cycle/QuestionAnswerAudio.h"
#include "cycle/QuestionGame.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputActivity.h"
#include "engine/input/KeyFocus.h"
#include "engine/input/PointerInput.h"

namespace wp {

WP_COMPONENT(IdleNudge, t) {
    (void)t;
}

void IdleNudge::update(float dt) {
    // A finger held down (a piece being carried about) is play too.
    if (InputActivity::count() != activity_ || PointerInput::instance().held()) {
        activity_ = InputActivity::count();
        quiet_ = 0;
        nudges_ = 0;
        return;
    }
    if (!waitingInQuiet()) {
        // nudges_ is kept, so a voice clip or popup in between does not allow extra nudges.
        quiet_ = 0;
        return;
    }
    if (nudges_ >= kMostNudges) return;
    quiet_ += dt;
    // Frame steps add up with a little rounding: the frame that reaches the time nudges.
    if (quiet_ < kIdleSeconds - 1e-6 || quiet_ < idleSeconds() - 1e-6) return;
    quiet_ = 0;
    nudges_ += 1;
    // waitingInQuiet() has just found both the decider and its game in this same call, so neither
    // is checked again.
    QuestionGame* game = decider_->currentGame();
    MessageBus::post(this, msg::IdleReminder, game->askedWord());
    game->remindQuestion();
}

// While the keys scan, the wait grows by one interval for each focusable object: an interval of 2
// with 5 objects adds 10.
double IdleNudge::idleSeconds() {
    const KeyFocus& focus = KeyFocus::instance();
    if (!focus.scanning()) return kIdleSeconds;
    return kIdleSeconds + focus.scanInterval() * double(focus.focusables().size());
}

bool IdleNudge::waitingInQuiet() {
    if (!decider_) decider_ = getComponent<GameDecider>();
    const GameDecider* decider = decider_.get();
    const QuestionGame* game = decider ? decider->currentGame() : nullptr;
    if (!game || !game->isActiveAndEnabled() || !game->questionUp()) return false;
    if (const SoundSource* voice = QuestionAnswerAudio::audioPlayer.get();
        voice && voice->isPlaying())
        return false;
    for (const char* name : kPopups) {
        const GameObject* popup = GameObject::find(name);
        if (popup && popup->activeInHierarchy()) return false;
    }
    return true;
}

}  // namespace wp
