#pragma once
// Text on a canvas, laid out in its rectangle. The font size is the line height in canvas
// units. Drawn with Andika at the screen's pixel size and cached until it changes.
//
// Scene fields: "text", "fontSize", "color", "alignment" ("left", "center", "right"),
// "verticalAlignment" ("top", "middle", "bottom"), "wrap" (break lines at the rectangle's
// width), "raycastTarget" (default off: touches pass to the control under it), and the
// rectangle fields of UIElement.
#include <string>

#include "engine/render/TextAlign.h"
#include "engine/render/ui/UIElement.h"

namespace wp {

enum class TextVAlign { Top, Middle, Bottom };

class Text : public UIElement {
  public:
    std::string text;
    float fontSize = 32;
    Color color{0.15f, 0.15f, 0.2f, 1};
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    bool wrap = false;
    bool raycastTarget = false;

    bool drawsSomething() const;
    // Sets the font size to `largest`, or smaller when the text would not fit in `width`
    // (a name, say, in a chip of its own), but not below `smallest`: text that is wider
    // still is cut short with an ellipsis.
    void fitToWidth(float width, float largest, float smallest = 0);
    bool blocksPointer() const override { return raycastTarget; }
};

}  // namespace wp
