/*
 * Handles the presses of the game menu: each one plays a sound, posts a scene request to the
 * loading screen and then holds the pressed button so it cannot ask twice.
 */
#include "app/ProgressBtnScript.h"

#include <string>

#include "app/AudioManager.h"
#include "app/LoadingScript.h"
#include "app/MainAppManager.h"
#include "app/Messages.h"
#include "app/SceneNames.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(ProgressBtnScript, t) {
    t.op("goToGame", &ProgressBtnScript::goToGame).op("homeBtn", &ProgressBtnScript::homeBtn);
}

void ProgressBtnScript::goToGame(int buttonNumber) {
    if (AudioManager* audio = AudioManager::instance()) audio->playButtonAudio(buttonNumber);
    if (MainAppManager::Instance) {
        // Set before the request is posted, so the number is in place by the time the game scene
        // loads.
        MainAppManager::Instance->levelNumber = buttonNumber;
    } else {
        // Without the manager the game scene is still requested, but the chosen number is lost.
        Log::write("ProgressBtnScript: no MainAppManager to hold game " +
                   std::to_string(buttonNumber));
    }
    MessageBus::post(this, msg::ShowLoading, std::string(scene::GameScene));
    LoadingScript::holdButton(gameObject());
}

void ProgressBtnScript::homeBtn() {
    AudioManager::playPopButton();
    MessageBus::post(this, msg::ShowLoading, std::string(scene::MainMenu));
    LoadingScript::holdButton(gameObject());
}

}  // namespace wp
