/*
 * Asks the parent gate on a tap and loads the grown-ups' scene when the matching approval comes
 * back, listening only while enabled.
 */
#include "settings/GrownUpsButton.h"

#include "app/AudioManager.h"
#include "app/Messages.h"
#include "app/SceneNames.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(GrownUpsButton, t) {
    t.op("askGate", &GrownUpsButton::askGate);
}

void GrownUpsButton::onEnable() {
    MessageBus::add(msg::ParentGateReturn, this, &GrownUpsButton::OnParentGateReturn);
}

void GrownUpsButton::onDisable() {
    MessageBus::remove(msg::ParentGateReturn, this, &GrownUpsButton::OnParentGateReturn);
    // A request still open is dropped, so an approval arriving after the button is enabled again
    // opens nothing.
    asked_ = false;
}

void GrownUpsButton::askGate() {
    AudioManager::playPopButton();
    // Set before the post, so an answer delivered during it is still accepted.
    asked_ = true;
    MessageBus::post(this, msg::ParentGate, std::string(msg::gate::ParentArea));
}

void GrownUpsButton::OnParentGateReturn(const std::string& token) {
    if (token != msg::gateReturn::ParentArea || !asked_) return;
    asked_ = false;
    Log::write("GrownUpsButton: the gate is passed; opening the grown-ups' area");
    MessageBus::post(this, msg::ShowLoading, std::string(scene::GrownUps));
}

}  // namespace wp
