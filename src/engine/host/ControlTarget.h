#pragma once
// What the control protocol drives: the headless host (or a test double).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace wp {

class ControlTarget {
  public:
    virtual ~ControlTarget() = default;

    // Runs whole frames of the fixed step until at least `seconds` have passed; returns the
    // World time after them.
    virtual double advance(double seconds) = 0;
    // One frame of the fixed step.
    virtual void frame() = 0;

    // The pointer, in world units of the main camera.
    virtual void pointerDown(Vec2 world) = 0;
    virtual void pointerMove(Vec2 world) = 0;
    virtual void pointerUp() = 0;

    // Where a click on the named live object lands (the centre of a UI element, else the
    // object's position, in world units) and the path of the object that takes the touch
    // there: the named one or one it belongs to. Nullopt with `error` set when there is no
    // such object, or when the touch there would go to another one (it is covered).
    struct ClickAim {
        Vec2 point;
        std::string hit;
    };
    virtual std::optional<ClickAim> aimClick(const std::string& name, std::string& error) = 0;

    // A key pressed and let go, by its SDL name (Left, Tab, Return, space, Escape, F11, 0..9),
    // after any modifiers held with it ("Shift+", "Ctrl+", "Alt+"): "Shift+Tab", "Ctrl+Q".
    // False with `error` set for a name it does not know; `quit` when the key quits.
    virtual bool key(const std::string& name, bool& quit, std::string& error) {
        (void)name;
        (void)quit;
        error = "this target has no keys";
        return false;
    }

    virtual nlohmann::ordered_json objects() = 0;
    virtual nlohmann::ordered_json trace() = 0;
    // The current frame as a PNG; without `texts`, the frame of the last screenshot drawn
    // again with every text left out (a new frame when frames have run since).
    virtual bool screenshot(const std::string& file, bool texts, std::string& error) = 0;
};

}  // namespace wp
