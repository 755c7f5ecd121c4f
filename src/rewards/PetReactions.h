#pragma once
// What every pet controller shares: the pet reacts to the answers, "Yes" on
// "CORRECTANSWER", "No" on "WRONGANSWER" and "Munch" on "MUNCHANSWER", each cutting the
// one before short, on the animation player of the pet it shows; and "Wave" on
// "IDLEREMINDER", when nobody has touched the screen for a while.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class AnimationPlayer;

class PetReactions : public Component {
  public:
    Ref<AnimationPlayer> anim;  // the shown pet's player

    void OnCorrectAnswer();
    void OnWrongAnswer();
    void OnMunchAnswer();
    void OnIdleReminder();

  protected:
    // Starts and stops listening to the answer messages and the nudge.
    void listenToAnswers();
    void stopListeningToAnswers();
    void play(const char* state);
};

}  // namespace wp
