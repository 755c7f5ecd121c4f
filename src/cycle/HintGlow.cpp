#include "cycle/HintGlow.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace wp {

WP_COMPONENT(HintGlow, t) {
    (void)t;
}

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGlowsPerSecond = 1.5f;
constexpr float kWigglesPerSecond = 3.0f;
constexpr float kWiggleDegrees = 8.0f;
// The glow's size over the piece's, between its dimmest and its brightest moment.
constexpr float kGlowLeast = 1.3f, kGlowMost = 1.6f;
// Pieces packed edge to edge (cards on a board, cells of a grid) would hide a glow behind
// the piece's own depth: the piece comes this much nearer while the hint shows, and the glow
// sits halfway, in front of its neighbours and behind the piece and its word.
constexpr float kLift = 0.02f;
constexpr float kBehind = kLift / 2;
constexpr float kSameDepth = 1e-4f;

}  // namespace

void HintGlow::show(bool stays) {
    if (!showing_) {
        turn_ = gameObject().localRotation();
        GameObject* glow = gameObject().scene()->createObject("HintGlow" + gameObject().name());
        auto* sprite = glow->addComponent<SpriteRenderer>();
        sprite->setPicture(kPicture);
        if (const SpriteRenderer* piece = gameObject().getComponent<SpriteRenderer>()) {
            sprite->layer = piece->layer;
            sprite->order = piece->order;
        }
        glow_ = glow;
    }
    showing_ = true;
    stays_ = stays_ || stays;
    t_ = 0;
    place();
}

void HintGlow::stop() {
    if (!showing_) return;
    showing_ = false;
    stays_ = false;
    if (GameObject* glow = glow_.get()) GameObject::destroy(glow);
    glow_ = {};
    gameObject().setLocalRotation(turn_);
    // Back to the game's depth, unless the game has put the piece elsewhere meanwhile.
    const Vec3 at = gameObject().position();
    if (lifted_ && std::abs(at.z - liftedZ_) < kSameDepth)
        gameObject().setPosition({at.x, at.y, restZ_});
    lifted_ = false;
}

// Keeps the piece lifted above the depth the game gives it, also when the game moves it.
void HintGlow::lift() {
    const Vec3 at = gameObject().position();
    if (lifted_ && std::abs(at.z - liftedZ_) < kSameDepth) return;
    restZ_ = at.z;
    liftedZ_ = restZ_ - kLift;
    lifted_ = true;
    gameObject().setPosition({at.x, at.y, liftedZ_});
}

void HintGlow::update(float dt) {
    if (!showing_) return;
    t_ += dt;
    if (!stays_ && t_ >= kSeconds) {
        stop();
        return;
    }
    gameObject().setLocalRotation(turn_ +
                                  kWiggleDegrees * std::sin(2 * kPi * kWigglesPerSecond * t_));
    place();
}

void HintGlow::place() {
    GameObject* glow = glow_.get();
    if (!glow) return;
    lift();
    const float pulse = 0.5f - 0.5f * std::cos(2 * kPi * kGlowsPerSecond * t_);
    Vec2 size{1, 1};
    if (SpriteRenderer* piece = gameObject().getComponent<SpriteRenderer>()) {
        const Bounds b = piece->bounds();
        if (!b.empty()) size = b.size;
    }
    const float grow = kGlowLeast + (kGlowMost - kGlowLeast) * pulse;
    const Vec3 at = gameObject().position();
    glow->setPosition({at.x, at.y, restZ_ - kBehind});
    glow->setLocalScale({size.x * grow, size.y * grow, 1});
    if (auto* sprite = glow->getComponent<SpriteRenderer>()) sprite->color.a = 0.6f + 0.4f * pulse;
}

}  // namespace wp
