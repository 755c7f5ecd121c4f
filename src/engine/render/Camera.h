#pragma once
// The orthographic game camera: it looks at its object's position, shows `halfHeight`
// world units above and below it, and as much width as the screen's aspect gives. The
// scenes are laid out for screens from 4:3 to 21:9; a narrower screen (a window dragged
// narrow, a square one) shows the whole 4:3 width, with more sky above, so nothing at the
// sides is cut off.
// Screen points are in pixels from the top-left corner.
#include <algorithm>

#include "engine/core/Component.h"

namespace wp {

class Camera : public Component {
  public:
    float halfHeight = 3.84f;
    Color clear{0.55f, 0.80f, 0.95f, 1};

    // The camera drawing the world: the last enabled one to wake, or nullptr.
    static Camera* main();

    // The middle of what is shown: the object's position, raised on a screen narrower
    // than 4:3, whose extra height all goes above (sky over the scene, not a band under
    // its ground).
    Vec2 center() const {
        const Vec2 at = gameObject().position().xy();
        return {at.x, at.y + viewHalfHeight() - halfHeight};
    }

    void setScreenSize(int width, int height);
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    float aspect() const { return screenH_ > 0 ? float(screenW_) / float(screenH_) : 16.f / 9.f; }
    static constexpr float kNarrowestAspect = 4.f / 3.f;
    // Half the height shown: halfHeight, or more on a screen narrower than 4:3.
    float viewHalfHeight() const { return halfHeight * std::max(1.f, kNarrowestAspect / aspect()); }
    float halfWidth() const { return viewHalfHeight() * aspect(); }
    float pixelsPerUnit() const {
        const float h = viewHalfHeight();
        return h > 0 ? float(screenH_) / (2 * h) : 1;
    }

    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;

    void onEnable() override;
    void onDisable() override;

    // The size every camera uses until the host says otherwise: the drawing surface in the
    // pixels pointer positions come in. The UI canvases scale to it too.
    static void setDefaultScreenSize(int width, int height);
    static int defaultScreenWidth();
    static int defaultScreenHeight();

  private:
    int screenW_ = 1280, screenH_ = 720;
};

}  // namespace wp
