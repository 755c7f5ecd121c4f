#pragma once
// The root of a UI tree, drawn above the world. Its reference resolution is 1280x720 and it
// scales to match the screen's height, so a wider screen shows more canvas width (a 4:3
// screen shows 960 units, 16:9 shows 1280); a screen narrower than 4:3 shows 960 units of
// width and more than 720 of height. Canvases draw in "sortingOrder", then scene
// order; within one, objects draw in tree order (children over their parent, later siblings
// over earlier ones).
//
// Touches reach UI elements before the world: hitTest finds the element under a screen
// point, and the input system hands it onPointerDown/Drag/Up with the point in screen pixels.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ui/UIRect.h"

namespace wp {

class Canvas : public Component {
  public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1280, 720};

    // Screen pixels (of the host's drawing surface) per canvas unit.
    float scale() const;
    // The canvas's own rectangle in canvas units: (screen width / scale) x reference height.
    Vec2 sizeInUnits() const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    Vec2 screenToCanvas(Vec2 screen) const;

    // Every active canvas of the loaded scenes, in drawing order (nested ones are part of
    // the canvas above them).
    static std::vector<Canvas*> all();
    // The canvas an object is drawn on (the topmost canvas above or on it); nullptr when the
    // object is inactive, unless `evenInactive`.
    static Canvas* canvasOf(const GameObject& obj, bool evenInactive = false);
    // The object's rectangle, or nullopt when it is not on an active canvas.
    static std::optional<UIRect> rectOf(const GameObject& obj);
    // The centre of a UI object in screen pixels (for `click NAME`).
    static std::optional<Vec2> centerOnScreen(const GameObject& obj);

    // Visits the canvas's active objects in drawing order with their rectangles.
    void visit(const std::function<void(GameObject&, const UIRect&)>& fn) const;

    // The topmost UI element that takes a touch at a screen point: the Button, Toggle or
    // InputField under it (also when the touch lands on one of its children), or a
    // raycast-target Image or Text that keeps the touch from the world. nullptr when the
    // touch goes through to the world.
    static Component* hitTest(Vec2 screenPx);

    // The rectangle of `obj` inside a parent with rectangle `parent`.
    static UIRect childRect(const UIRect& parent, const GameObject& obj);
    UIRect rootRect() const;

  private:
    void visitNode(GameObject& obj, const UIRect& parent,
                   const std::function<void(GameObject&, const UIRect&)>& fn) const;
};

}  // namespace wp
