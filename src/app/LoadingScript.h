#pragma once
// The loading screen of a scene: on "SHOWLOADING" it shows its full-screen panel, loads the
// named scene in the background with activation held back, fills the bar as the load goes
// (progress / 0.9, so it is full when the held load is ready) and lets the new scene in.
//
// Scene file: the shared prefab holds the panel and the bar.
//
//   {"name": "LoadingCanvas", "prefab": "prefabs/LoadingCanvas"}
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace wp {

class LoadingScript : public Component {
  public:
    ObjectRef loadingPanel;  // hidden at creation, shown while loading
    ObjectRef loadingBar;    // an Image with "filled" on
    std::string SceneString;
    std::shared_ptr<AsyncLoad> ao;

    // The bar's fill for a load progress: progress / 0.9 clamped to 0..1 (a held load
    // stops at 0.9).
    static float fillFor(float progress);

    void OnShowLoading(std::string scene);

    // Switches off the button that asked for a load, so a second tap cannot ask again; if
    // the scene then cannot be built, the button comes back so the child can try again.
    static void holdButton(GameObject& button);
    // Loads SceneString with activation allowed; for a control or an animation to call.
    void loadingFinish();

    void awake() override;
    void onDisable() override;

  private:
    Routine loadingRoutine(std::string scene);
    static void releaseButtons();
    void setFill(float amount);
    bool loading() const;
};

}  // namespace wp
