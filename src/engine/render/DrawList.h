#pragma once
// One frame's world drawing: every sprite, text and particle piece as a DrawItem, sorted by
// sorting layer, then order in layer, then z (a smaller z is nearer and drawn later), then
// the order the items were gathered in (the scene tree, depth first).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextAlign.h"

namespace wp {

struct Picture;

struct DrawKey {
    int layer = 1;  // index in SortingLayers::names()
    int order = 0;
    float z = 0;
    std::uint32_t seq = 0;  // gathering order, the last tie-break
};

// True when `a` is drawn before (under) `b`.
bool drawsBefore(const DrawKey& a, const DrawKey& b);

struct DrawItem {
    enum class Kind { Picture, Solid, Text };

    DrawKey key;
    Kind kind = Kind::Picture;
    std::shared_ptr<const Picture> picture;  // Kind::Picture; never an empty slot
    const std::string* text = nullptr;       // Kind::Text: the owner's text, alive while drawing
    const void* owner = nullptr;             // Kind::Text: whose cached texture to use
    TextAlign align = TextAlign::Center;     // Kind::Text: how lines line up with each other
    Vec2 center;                             // world units
    Vec2 size;                               // world units; for text, size.y is the line height
    float rotation = 0;                      // degrees, counter-clockwise
    bool flipX = false, flipY = false;
    Color tint;
};

// Stable: items with equal keys keep their gathering order.
void sortForDrawing(std::vector<DrawItem>& items);

}  // namespace wp
