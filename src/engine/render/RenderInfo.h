#pragma once
// What the control host reports of an object's drawing in its `objects` rows.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace wp {

class GameObject;

struct RenderInfo {
    // Actually visible this frame: active, a renderer that shows a picture or text, a scale
    // not 0, and on screen.
    bool drawn = false;
    std::string sprite;  // content path of the picture shown ("" when none)
    std::string text;
    std::string layer;  // sorting layer; "UI" for canvas elements
    int order = 0;      // order in layer; a canvas element's canvas sorting order
};

RenderInfo renderInfo(const GameObject& obj);

// The centre of a UI object in screen pixels; nullopt when it is not on an active canvas.
std::optional<Vec2> uiCenterScreen(const GameObject& obj);

}  // namespace wp
