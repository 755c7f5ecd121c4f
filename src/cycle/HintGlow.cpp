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
constexpr float kBehind = 0.01f;  // world depth behind the piece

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
    const float pulse = 0.5f - 0.5f * std::cos(2 * kPi * kGlowsPerSecond * t_);
    Vec2 size{1, 1};
    if (SpriteRenderer* piece = gameObject().getComponent<SpriteRenderer>()) {
        const Bounds b = piece->bounds();
        if (!b.empty()) size = b.size;
    }
    const float grow = kGlowLeast + (kGlowMost - kGlowLeast) * pulse;
    const Vec3 at = gameObject().position();
    glow->setPosition({at.x, at.y, at.z + kBehind});
    glow->setLocalScale({size.x * grow, size.y * grow, 1});
    if (auto* sprite = glow->getComponent<SpriteRenderer>()) sprite->color.a = 0.6f + 0.4f * pulse;
}

}  // namespace wp
