#include "app/NextBtnScript.h"

#include <string>

#include "app/SettingKeys.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Stores.h"

namespace wp {

WP_COMPONENT(NextBtnScript, t) {
    t.op("showBtn", &NextBtnScript::showBtn).op("hideBtn", &NextBtnScript::hideBtn);
}

void NextBtnScript::awake() {
    // A copy removes its object but still takes the arrow of the scene it woke in.
    claimInstance();
    rightBtn = GameObject::find(kArrowName);
    if (!rightBtn) Log::write("NextBtnScript: no object " + std::string(kArrowName));
    if (Stores::prefs().getInt(std::string(key::Pet)) == 4) hideBtn();
}

void NextBtnScript::showBtn() {
    if (GameObject* arrow = rightBtn.get()) arrow->setActive(true);
}

void NextBtnScript::hideBtn() {
    if (GameObject* arrow = rightBtn.get()) arrow->setActive(false);
}

}  // namespace wp
