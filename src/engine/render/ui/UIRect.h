#pragma once
// Where a UI object sits on its canvas. Canvas units: the reference height is 720, x to the
// right and y up from the bottom-left corner of the screen, like the world.
//
// A node has a rectangle in its own local space (min, size) and a transform to the canvas
// (origin + scale * local); the scale is the product of the scales down the tree, so a
// pressed button shrinks with its label.
#include <cmath>

#include "engine/core/Math.h"

namespace wp {

struct UIRect {
    Vec2 origin{0, 0};  // canvas position of the local origin (the pivot)
    Vec2 scale{1, 1};
    Vec2 localMin{0, 0};
    Vec2 localSize{0, 0};

    Vec2 toCanvas(Vec2 local) const {
        return {origin.x + scale.x * local.x, origin.y + scale.y * local.y};
    }
    // The rectangle on the canvas, with a positive size whatever the scale's sign.
    Vec2 min() const {
        const Vec2 a = toCanvas(localMin);
        const Vec2 b = toCanvas(localMin + localSize);
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)};
    }
    Vec2 size() const {
        return {std::fabs(localSize.x * scale.x), std::fabs(localSize.y * scale.y)};
    }
    Vec2 center() const { return toCanvas(localMin + localSize * 0.5f); }
    bool flipX() const { return scale.x < 0; }
    bool flipY() const { return scale.y < 0; }
    bool empty() const { return size().x <= 0 || size().y <= 0; }
    bool contains(Vec2 p) const {
        const Vec2 lo = min(), s = size();
        return !empty() && p.x >= lo.x && p.x <= lo.x + s.x && p.y >= lo.y && p.y <= lo.y + s.y;
    }
};

}  // namespace wp
