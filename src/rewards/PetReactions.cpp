/*
 * Turns answer messages from the bus into pet animations: a message runs its handler, the handler
 * names one state, and play passes that name to the player in anim.
 */
#include "rewards/PetReactions.h"

#include "app/Messages.h"
#include "engine/bus/MessageBus.h"
#include "engine/render/AnimationPlayer.h"

namespace wp {

void PetReactions::listenToAnswers() {
    MessageBus::add(msg::CorrectAnswer, this, &PetReactions::OnCorrectAnswer);
    MessageBus::add(msg::MunchAnswer, this, &PetReactions::OnMunchAnswer);
    MessageBus::add(msg::WrongAnswer, this, &PetReactions::OnWrongAnswer);
    MessageBus::add(msg::IdleReminder, this, &PetReactions::OnIdleReminder);
}

// Takes away the same four message and handler pairs that listenToAnswers adds; a message added
// there needs its line here too.
void PetReactions::stopListeningToAnswers() {
    MessageBus::remove(msg::MunchAnswer, this, &PetReactions::OnMunchAnswer);
    MessageBus::remove(msg::CorrectAnswer, this, &PetReactions::OnCorrectAnswer);
    MessageBus::remove(msg::WrongAnswer, this, &PetReactions::OnWrongAnswer);
    MessageBus::remove(msg::IdleReminder, this, &PetReactions::OnIdleReminder);
}

void PetReactions::play(const char* state) {
    // With no player in anim the reaction is dropped, not kept for later.
    if (AnimationPlayer* a = anim.get()) a->play(state);
}

void PetReactions::OnCorrectAnswer() {
    play("Yes");
}

void PetReactions::OnWrongAnswer() {
    play("No");
}

void PetReactions::OnMunchAnswer() {
    play("Munch");
}

void PetReactions::OnIdleReminder() {
    play("Wave");
}

}  // namespace wp
