#pragma once
// A text in the world, centred on its object. A font size of f is f x 0.1 world units
// tall (one line), times "characterSize" and the object's scale. Drawn with the Andika
// font at the pixel size the screen needs; the rendered texture is cached by the drawing
// until the text or its size changes (the colour is a tint and costs nothing).
//
// Scene fields: "text", "fontSize", "characterSize", "color", "layer", "order",
// "alignment" ("left", "center", "right": lines line up and the block starts, centres or
// ends at the object), "visible".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextAlign.h"

namespace wp {

class TextRenderer : public Component {
  public:
    std::string text;
    float fontSize = 10;
    float characterSize = 1;
    Color color;
    std::string layer = "Default";
    int order = 0;
    TextAlign alignment = TextAlign::Center;
    bool visible = true;

    // World height of one line, before the object's scale.
    float lineHeight() const { return fontSize * 0.1f * characterSize; }

    int layerIndex();
    bool drawsSomething() const;
    // The world box the text covers (measured with the font); empty when nothing is drawn.
    Bounds bounds();
    // Sets the font size to the largest one up to `largest` at which the text, as its object
    // is scaled now, is at most `width` world units wide. Without a font it takes `largest`.
    void fitToWidth(float width, float largest);

    void collect(std::vector<DrawItem>& out, std::uint32_t& seq);

  private:
    Vec2 anchorOffset(float width) const;

    std::string resolvedLayer_;
    int layerIndex_ = 1;
    bool layerResolved_ = false;
};

}  // namespace wp
