#include "app/StartGame.h"

#include <string>

#include "app/ChildProfiles.h"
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
    // Brothers and sisters say who is playing first; one child goes straight on.
    startRoutine(afterFirstFrame(ChildProfiles::count() > 1 ? scene::ChooseChild : firstScene()));
}

std::string_view StartGame::firstScene() {
    const std::string startKey(key::Start), petKey(key::PetToChoose);
    if (Stores::saves().exists(startKey))
        return Stores::saves().exists(petKey) ? scene::ChoosePet : scene::MainMenu;
    Stores::saves().saveBool(startKey, true);
    // A brother or sister who leaves the pet choice before picking gets it again next time,
    // rather than the pet shown first. A child alone goes on to the menu as before, and so
    // does one who has a pet already.
    if (ChildProfiles::count() > 1 && !Stores::saves().exists(std::string(key::CurrentCharacter)))
        Stores::saves().saveBool(petKey, true);
    return scene::ChoosePet;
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
