#pragma once
// The sticker on the high-five panel: every "highFiveDropDown" (a celebrated ending) earns
// the next sticker, and the panel shows its picture as it drops in.
//
// Scene field: "stickerImage" (the object whose UI Image shows the sticker; this object
// when unset).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace wp {

class StickerReward : public Component {
  public:
    ObjectRef stickerImage;

    // The template name of the sticker earned last on this panel ("" before the first).
    std::string earned;

    void OnHighFive();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace wp
