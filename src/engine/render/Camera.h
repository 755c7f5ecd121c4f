#pragma once
// The orthographic game camera: it looks at its object's position, shows `halfHeight`
// world units above and below it, and as much width as the screen's aspect gives.
// Screen points are in pixels from the top-left corner.
#include "engine/core/Component.h"

namespace wp {

class Camera : public Component {
  public:
    float halfHeight = 3.84f;
    Color clear{0.55f, 0.80f, 0.95f, 1};

    // The camera drawing the world: the last enabled one to wake, or nullptr.
    static Camera* main();

    Vec2 center() const { return gameObject().position().xy(); }

    void setScreenSize(int width, int height);
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    float aspect() const { return screenH_ > 0 ? float(screenW_) / float(screenH_) : 16.f / 9.f; }
    float halfWidth() const { return halfHeight * aspect(); }
    float pixelsPerUnit() const { return halfHeight > 0 ? float(screenH_) / (2 * halfHeight) : 1; }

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
