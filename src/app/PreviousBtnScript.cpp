#include "app/PreviousBtnScript.h"

#include <string>

#include "app/SettingKeys.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Stores.h"

namespace wp {

WP_COMPONENT(PreviousBtnScript, t) {
    t.op("showBtn", &PreviousBtnScript::showBtn).op("hideBtn", &PreviousBtnScript::hideBtn);
}

void PreviousBtnScript::awake() {
    // A copy removes its object but still takes the arrow of the scene it woke in.
    claimInstance();
    leftBtn = GameObject::find(kArrowName);
    if (!leftBtn) Log::write("PreviousBtnScript: no object " + std::string(kArrowName));
    if (Stores::prefs().getInt(std::string(key::Pet)) == 1) hideBtn();
}

void PreviousBtnScript::showBtn() {
    if (GameObject* arrow = leftBtn.get()) arrow->setActive(true);
}

void PreviousBtnScript::hideBtn() {
    if (GameObject* arrow = leftBtn.get()) arrow->setActive(false);
}

}  // namespace wp
