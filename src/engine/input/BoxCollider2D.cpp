/*
 * Tests world points against a rectangle that follows its object's position, rotation and scale.
 * The point is turned into the box's own frame rather than the box being turned, so the final
 * check is a plain compare with half sizes.
 */
#include "engine/input/BoxCollider2D.h"

#include <cmath>
#include <numbers>

#include "engine/content/Picture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace wp {

WP_COMPONENT(BoxCollider2D, t) {
    t.field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset);
}

Vec2 BoxCollider2D::worldCenter() const {
    return gameObject().localToWorld(Vec3(offset, 0)).xy();
}

bool BoxCollider2D::fitToPicture() {
    auto* sprite = gameObject().getComponent<SpriteRenderer>();
    if (!sprite || sprite->pixelsPerUnit <= 0) return false;
    const auto& pic = sprite->currentPicture();
    if (pic->empty()) return false;
    // A 200 x 100 picture at 100 pixels per unit gives a 2 x 1 box in local units; the object's
    // scale still applies on top.
    size = {float(pic->width) / sprite->pixelsPerUnit, float(pic->height) / sprite->pixelsPerUnit};
    offset = {0, 0};
    return true;
}

bool BoxCollider2D::contains(Vec2 world) const {
    const GameObject& obj = gameObject();
    const Vec3 s = obj.worldScale();
    const float halfW = std::abs(s.x * size.x) * 0.5f;
    const float halfH = std::abs(s.y * size.y) * 0.5f;
    // The negated form also rejects a NaN extent.
    if (!(halfW > 0) || !(halfH > 0)) return false;  // no area, no touches
    Vec2 d = world - worldCenter();
    const float deg = obj.worldRotation();
    if (deg != 0) {
        // Undoes the object's rotation: at 90 degrees, d = (0, 2) becomes (2, 0) and is measured
        // against the half width.
        const float r = -deg * std::numbers::pi_v<float> / 180.f;
        const float c = std::cos(r), sn = std::sin(r);
        d = {d.x * c - d.y * sn, d.x * sn + d.y * c};
    }
    return std::abs(d.x) <= halfW && std::abs(d.y) <= halfH;
}

}  // namespace wp
