#pragma once
// Fits a scene laid out for one screen shape to the shape it is shown on: a table of known
// aspect ratios, each row changing the camera's half-height (or, for a camera that is not
// orthographic, its z) and a background's scale from the values recorded at the first frame.
// The table is applied again whenever the camera's aspect changes (the window was resized),
// or every frame with livePreview on (for tuning rows while the game runs).
//
// Scene file:
//
//   {"name": "AspectFitter",
//    "components": [{"type": "ScreenAspectFitter",
//                    "cameraObject": "Main Camera",     // optional: the main camera
//                    "orthographicCamera": true,
//                    "backgroundObject": "Background",  // optional
//                    "customAspects": [
//                      {"name": "4:3", "aspect": [4, 3]},
//                      {"name": "16:9", "aspect": [16, 9], "cameraSizeChange": 0,
//                       "backgroundScaleChange": [0, 0, 0]}]}]}
#include <vector>

#include "app/CustomAspect.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace wp {

class Camera;

class ScreenAspectFitter : public Component {
  public:
    // Set in the scene.
    ObjectRef cameraObject;  // an object with a Camera; the main camera when unset
    bool orthographicCamera = true;
    bool livePreview = false;
    ObjectRef backgroundObject;  // optional
    std::vector<CustomAspect> customAspects;

    // Recorded at the first frame.
    float cameraInitialSize = 0;
    Vec3 backgroundInitialScale{1, 1, 1};
    float currentAspect = 0;
    int index = 0;  // kept for scene files that carry it; nothing reads it

    // An aspect to two decimals, as the rows are compared: times 100 in float, to the
    // nearest whole number with exact halves going to the even one, divided by 100.
    static float roundAspect(float ratio);
    // The value a row's aspect is matched against.
    static float targetAspect(const CustomAspect& row);

    void start() override;
    void update(float dt) override;

    // Applies every row matching the camera's aspect now, in table order.
    void applyAspects();

  private:
    Camera* camera();

    Ref<Camera> camera_;
    Ref<GameObject> background_;
    bool started_ = false;
    bool cameraLost_ = false;
};

}  // namespace wp
