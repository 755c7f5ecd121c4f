/*
 * Turns a button press into a posted request for the loading screen, with the click sound and the
 * screen count around it.
 */
#include "app/LoadScene.h"

#include "app/AudioManager.h"
#include "app/LoadingScript.h"
#include "app/Messages.h"
#include "app/SceneNames.h"
#include "engine/audio/SoundSource.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace wp {

WP_COMPONENT(LoadScene, t) {
    t.op("LoadTheScene", &LoadScene::LoadTheScene);
}

void LoadScene::LoadTheScene(std::string scene) {
    AudioManager::playPopButton();
    MessageBus::post(this, msg::ShowLoading, scene);
    if (scene != scene::GameScene) MessageBus::post(this, msg::SceneOver, 1.0f);
    if (scene == scene::ProgressScene)
        if (GameObject* music = GameObject::find("MusicManager"))
            if (auto* source = music->getComponent<SoundSource>()) source->setVolume(1);
    // Comes last because it deactivates the very object this component sits on; LoadingScript
    // reactivates it if the load fails.
    LoadingScript::holdButton(gameObject());
}

}  // namespace wp
