#pragma once
// Draws a picture centred on its object: picture pixels / pixelsPerUnit world units (the
// art is rasterised at 2x, 200 pixels a unit), times the object's world scale. A negative
// scale flips the picture, a scale of 0 draws nothing; the object's rotation turns it.
//
// Scene fields: "picture" (content path), "color" (tint), "visible", "layer" (a sorting
// layer name), "order" (order in layer), "pixelsPerUnit".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawList.h"

namespace wp {

struct Picture;

class SpriteRenderer : public Component {
  public:
    static constexpr float kDefaultPixelsPerUnit = 200;

    std::string picture;  // content path; changing it loads the new picture on next use
    Color color;
    bool visible = true;
    std::string layer = "Default";
    int order = 0;
    float pixelsPerUnit = kDefaultPixelsPerUnit;

    // Loads through the content loader (a missing picture is an empty slot: nothing drawn).
    void setPicture(std::string_view path);
    // Shows an already loaded picture (animation frames, tests); its path becomes `picture`.
    void setPicture(std::shared_ptr<const Picture> pic);
    // The picture shown; an empty slot when `picture` is empty or missing. Never null.
    const std::shared_ptr<const Picture>& currentPicture();

    int layerIndex();
    // True when it would put pixels somewhere: active, visible, a picture, a scale not 0.
    bool drawsSomething();
    // The world box the picture covers (with rotation, the box around it); empty when
    // nothing is drawn.
    Bounds bounds();

    // Adds this frame's draw to `out`.
    void collect(std::vector<DrawItem>& out, std::uint32_t& seq);

  private:
    Vec2 worldSize();

    std::shared_ptr<const Picture> pic_;
    std::string loadedPath_;
    bool loaded_ = false;
    std::string resolvedLayer_;
    int layerIndex_ = 1;
    bool layerResolved_ = false;
};

}  // namespace wp
