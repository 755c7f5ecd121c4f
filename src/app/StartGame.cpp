#include "app/StartGame.h"

#include <string>

#include "app/SceneNames.h"
#include "app/SettingKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/host/HostOptions.h"
#include "engine/store/Stores.h"

namespace wp {

WP_COMPONENT(StartGame, t) {
    t.field("wakeAfterFirstFrame", &StartGame::wakeAfterFirstFrame);
}

// The host starts in the scene that holds this component.
static const bool kStartSceneSet = [] {
    HostOptions::defaultScene() = std::string(scene::Start);
    return true;
}();

void StartGame::awake() {
    (void)kStartSceneSet;
    const std::string startKey(key::Start);
    std::string_view next = scene::MainMenu;
    if (!Stores::saves().exists(startKey)) {
        Stores::saves().saveBool(startKey, true);
        next = scene::ChoosePet;
    }
    startRoutine(afterFirstFrame(next));
}

Routine StartGame::afterFirstFrame(std::string_view next) {
    // The frame this routine first resumes in is the first one; once the next begins, the
    // first has been drawn and presented.
    co_await nextFrame();
    co_await nextFrame();
    for (const ObjectRef& r : wakeAfterFirstFrame)
        if (GameObject* obj = r.get()) obj->setActive(true);
    // No loading screen: the start scene has nothing to show while it waits.
    World::current().scenes().loadSceneAsync(std::string(next));
}

}  // namespace wp
