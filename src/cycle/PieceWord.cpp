#include "cycle/PieceWord.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"

namespace wp {

namespace {

bool childOf(const GameObject& obj, const GameObject* parent) {
    for (const GameObject* p = obj.parent(); p; p = p->parent())
        if (p == parent) return true;
    return false;
}

void scaleX(GameObject& obj, float k) {
    const Vec3 s = obj.localScale();
    obj.setLocalScale({s.x * k, s.y, s.z});
}

}  // namespace

float PieceWord::fit(TextRenderer& text, GameObject* piece, const WordRoom& room) {
    // A word fitted again starts from its letters' own shape.
    GameObject& obj = text.gameObject();
    const Vec3 s = obj.localScale();
    obj.setLocalScale({std::fabs(s.y) * (s.x < 0 ? -1.0f : 1.0f), s.y, s.z});
    text.fontSize = room.largest;
    const Bounds b = text.bounds();
    const float w = b.size.x, h = b.size.y;
    if (w <= 0 || h <= 0 || room.width <= 0) return 1;
    float k = std::min(1.0f, room.width / w);
    if (room.height > 0) k = std::min(k, room.height / h);
    if (k >= kFloor) {
        text.fontSize = room.largest * k;
        return 1;
    }
    // At the floor the word is this many times too wide for its room.
    const float over = kFloor / k;
    float grow = 1;
    if (piece && room.widest > 1) {
        grow = std::min(room.widest, over);
        scaleX(*piece, grow);
        if (childOf(obj, piece)) scaleX(obj, 1 / grow);
    }
    const float narrow = std::max(kNarrowest, grow / over);
    scaleX(obj, narrow);
    // What is still over after growing and narrowing comes off the size.
    const float rest = std::min(1.0f, grow / (over * narrow));
    float size = kFloor * rest;
    if (room.height > 0) size = std::min(size, room.height / h);
    text.fontSize = room.largest * size;
    return grow;
}

}  // namespace wp
