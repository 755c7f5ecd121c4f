#pragma once
// One arrow of the pet screens, held so other components can show and hide it: the scene
// object named Arrow::kArrowName, which starts hidden when the preference "pet" is
// Arrow::kHiddenAtPet (the pet at that arrow's end). NextBtnScript and PreviousBtnScript
// are its two arrows; each class holds its own arrow and its own Instance.
#include <string>

#include "app/SettingKeys.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/store/Stores.h"

namespace wp {

template <class Arrow>
class PetArrowScript : public Component, public SingleInstance<Arrow> {
  public:
    static inline Ref<GameObject> arrow;

    void showBtn() {
        if (GameObject* a = arrow.get()) a->setActive(true);
    }
    void hideBtn() {
        if (GameObject* a = arrow.get()) a->setActive(false);
    }

    void awake() override {
        // A copy removes its object but still takes the arrow of the scene it woke in.
        this->claimInstance();
        arrow = GameObject::find(Arrow::kArrowName);
        if (!arrow)
            Log::write(std::string(Arrow::kScriptName) + ": no object " + Arrow::kArrowName);
        if (Stores::prefs().getInt(std::string(key::Pet)) == Arrow::kHiddenAtPet) hideBtn();
    }
};

}  // namespace wp
