#pragma once
// Where a finger would press an object, and whether the press would reach it: the centre
// of a UI element's rectangle, else the object's position, in world units of the main
// camera. A press there goes to whatever is on top, so an object covered by another one
// (a pop-up, an advert) cannot be aimed at.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace wp {

class GameObject;

struct TouchAim {
    Vec2 point;
    GameObject* taker = nullptr;  // the aimed object or the control it belongs to

    // Nullopt with `error` set when the object is not live, nothing takes a press on it, or
    // another object covers it.
    static std::optional<TouchAim> at(GameObject& obj, std::string& error);
};

}  // namespace wp
