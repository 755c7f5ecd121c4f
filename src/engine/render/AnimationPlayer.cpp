/*
 * Turns a running clock into a picture and a change to the object's transform. update() feeds
 * advance(), which moves time_, wraps it or hands over to the next state, then calls apply() to
 * show the frame and pose for that time. The transform is shared with other code, so applyPose()
 * writes the difference from what it added last. current_ points into the set held by set_ and has
 * to be cleared whenever set_ changes.
 */
#include "engine/render/AnimationPlayer.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ui/Image.h"

namespace wp {

WP_COMPONENT(AnimationPlayer, t) {
    t.field("set", &AnimationPlayer::set)
        .field("state", &AnimationPlayer::state)
        .op("play", &AnimationPlayer::play);
}

const std::string AnimationPlayer::none_;

// A failed load is remembered too, so a bad path is tried once and not every frame. Assigning a
// new path to `set` makes the next call load again, which also stops the state playing.
bool AnimationPlayer::ensureLoaded() {
    if (loaded_ && loadedSet_ == set) return set_ != nullptr;
    loaded_ = true;
    loadedSet_ = set;
    current_ = nullptr;
    set_ = set.empty() ? nullptr : AnimationSet::load(set);
    if (!set_ && set.empty())
        Log::write("AnimationPlayer on " + gameObject().path() + " has no animation set");
    return set_ != nullptr;
}

void AnimationPlayer::setAnimationSet(std::shared_ptr<const AnimationSet> s) {
    set_ = std::move(s);
    set = set_ ? set_->source : std::string();
    // With loadedSet_ equal to `set`, ensureLoaded() takes the set handed in instead of loading
    // one from the content.
    loadedSet_ = set;
    loaded_ = true;
    current_ = nullptr;
    if (isActiveAndEnabled()) onEnable();
}

const AnimationSet* AnimationPlayer::animationSet() {
    ensureLoaded();
    return set_.get();
}

void AnimationPlayer::onEnable() {
    if (!ensureLoaded()) return;
    const std::string& start = state.empty() ? set_->defaultState : state;
    if (start.empty()) {
        Log::write("AnimationPlayer on " + gameObject().path() + ": " + set_->source +
                   " has no default state and none is set");
        return;
    }
    play(start);
}

void AnimationPlayer::onDisable() {
    // Back to the rest pose, so a hidden object does not keep half a jump.
    applyPose(AnimationKey{});
    current_ = nullptr;
}

void AnimationPlayer::play(const std::string& stateName) {
    if (!ensureLoaded()) return;
    const AnimationState* st = set_->find(stateName);
    if (!st) {
        Log::write("AnimationPlayer on " + gameObject().path() + ": no state '" + stateName +
                   "' in " + set_->source);
        return;
    }
    enter(st);
    // Shows the first frame and pose at once, without waiting for the next update.
    apply();
}

void AnimationPlayer::enter(const AnimationState* st) {
    current_ = st;
    time_ = 0;
    // No frame has index -1, so apply() sets the picture even when the new state begins on the
    // same index.
    shownFrame_ = -1;
}

bool AnimationPlayer::holding() const {
    // A state of length 0 without loop or next holds from the start, since 0 >= 0.
    return current_ && !current_->loop && current_->next.empty() && time_ >= current_->length;
}

void AnimationPlayer::update(float dt) {
    advance(dt);
}

void AnimationPlayer::advance(float dt) {
    if (!current_) return;
    time_ += dt;
    // A handful of hand-overs at most in one step; a ring of empty states must not spin.
    for (int guard = 0; guard < 16 && time_ >= current_->length; ++guard) {
        const float length = current_->length;
        // Has to come before the loop case: fmod by a length of 0 would make time_ NaN.
        if (length <= 0 && current_->next.empty()) {
            time_ = 0;
            break;
        }
        if (current_->loop) {
            time_ = std::fmod(time_, length);
            shownFrame_ = -1;  // the first frame shows again even when there is only one
            break;
        }
        if (!current_->next.empty()) {
            // At 0.35 s in a state of 0.3 s, the next one begins at 0.05 s, so a chain keeps its
            // total time.
            const float left = time_ - length;
            enter(set_->find(current_->next));
            time_ = left;
            continue;
        }
        time_ = length;  // hold the last frame
        break;
    }
    apply();
}

void AnimationPlayer::apply() {
    if (!current_) return;
    const int frame = current_->frameAt(time_);
    // Without frames the index is -1 and the object keeps the picture it has.
    if (frame >= 0 && frame != shownFrame_) {
        shownFrame_ = frame;
        showPicture(current_->frames[frame].picture);
    }
    applyPose(current_->poseAt(time_));
}

void AnimationPlayer::showPicture(const std::string& path) {
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) {
        if (sr->picture != path) sr->setPicture(path);
    } else if (auto* img = gameObject().getComponent<Image>()) {
        if (img->picture != path) img->picture = path;
    }
}

void AnimationPlayer::applyPose(const AnimationKey& pose) {
    GameObject& obj = gameObject();
    if (pose.offset != appliedOffset_) {
        Vec3 p = obj.localPosition();
        // With offset 1 applied and the object tweened to x = 7, a new offset of 1.5 gives 7.5:
        // the rest position stays 6.
        p.x += pose.offset.x - appliedOffset_.x;
        p.y += pose.offset.y - appliedOffset_.y;
        obj.setLocalPosition(p);
        appliedOffset_ = pose.offset;
    }
    if (pose.scale != appliedScale_) {
        Vec3 s = obj.localScale();
        // The scale without our factor; a factor of 0 hides it, so keep the last one known.
        if (appliedScale_.x != 0) baseScale_.x = s.x / appliedScale_.x;
        if (appliedScale_.y != 0) baseScale_.y = s.y / appliedScale_.y;
        // A local scale of 3 under a factor of 1.5 has base 2, so a new factor of 0.5 gives 1.
        obj.setLocalScale({baseScale_.x * pose.scale.x, baseScale_.y * pose.scale.y, s.z});
        appliedScale_ = pose.scale;
    }
    if (pose.rotation != appliedRotation_) {
        obj.setLocalRotation(obj.localRotation() + pose.rotation - appliedRotation_);
        appliedRotation_ = pose.rotation;
    }
}

}  // namespace wp
