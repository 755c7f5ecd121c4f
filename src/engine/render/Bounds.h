#pragma once
// An axis-aligned box in world units, for hit tests and on-screen checks.
#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace wp {

struct Bounds {
    Vec2 center;
    Vec2 size;  // never negative

    Vec2 min() const { return {center.x - size.x * 0.5f, center.y - size.y * 0.5f}; }
    Vec2 max() const { return {center.x + size.x * 0.5f, center.y + size.y * 0.5f}; }
    bool empty() const { return size.x <= 0 || size.y <= 0; }
    bool contains(Vec2 p) const {
        return !empty() && p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y;
    }
    // The box around a size x size rectangle turned by `degrees` about its centre.
    static Bounds around(Vec2 center, Vec2 size, float degrees) {
        if (degrees == 0) return {center, {std::fabs(size.x), std::fabs(size.y)}};
        const float r = degrees * std::numbers::pi_v<float> / 180.f;
        const float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
        const float w = std::fabs(size.x), h = std::fabs(size.y);
        return {center, {w * c + h * s, w * s + h * c}};
    }
    bool overlaps(const Bounds& o) const {
        return !empty() && !o.empty() && min().x < o.max().x && o.min().x < max().x &&
               min().y < o.max().y && o.min().y < max().y;
    }
};

}  // namespace wp
