#pragma once
// Plays the named states of an animation set on its object: it shows each frame's picture
// on the object's SpriteRenderer (or UI Image) and moves, scales and turns the object by
// the state's keys relative to where it would be without them, so a tween can move the
// object while it animates. A looping state starts again at its end, a state with "next"
// hands over to that one (carrying the time left over), a state with neither holds its
// last frame. play() restarts a state at once, even the one already playing.
//
// Scene fields: "set" (content path of the animation set), "state" (the state to start in;
// the set's default when empty). Operation: "play" (string: the state name).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/AnimationSet.h"

namespace wp {

class AnimationPlayer : public Component {
  public:
    std::string set;
    std::string state;

    // Switches to a state and restarts it now. An unknown name logs a line and changes
    // nothing.
    void play(const std::string& stateName);
    // The state playing ("" when none).
    const std::string& currentState() const { return current_ ? current_->name : none_; }
    float stateTime() const { return time_; }
    // A state with neither loop nor next that has reached its end.
    bool holding() const;

    // Uses another set now (tests hand one in directly); the start state plays again.
    void setAnimationSet(std::shared_ptr<const AnimationSet> s);
    const AnimationSet* animationSet();

    // Runs the clock by dt seconds (update does this every frame).
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;

  private:
    bool ensureLoaded();
    void enter(const AnimationState* st);
    void apply();
    void applyPose(const AnimationKey& pose);
    void showPicture(const std::string& path);

    std::shared_ptr<const AnimationSet> set_;
    std::string loadedSet_;
    bool loaded_ = false;
    const AnimationState* current_ = nullptr;
    float time_ = 0;
    int shownFrame_ = -1;
    // The part of the transform this player has added, so it can be taken back out.
    Vec2 appliedOffset_{0, 0};
    Vec2 appliedScale_{1, 1};
    float appliedRotation_ = 0;
    Vec2 baseScale_{1, 1};
    static const std::string none_;
};

}  // namespace wp
