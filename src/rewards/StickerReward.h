#pragma once
// The sticker on the high-five panel: every "highFiveDropDown" (a celebrated ending) earns
// the next sticker, and the panel shows its picture as it drops in and, once the cheer has
// played, says which one it is ("You got a lion!"). With every sticker earned, the panel
// shows the whole book instead, says so and gives the book a new page to fill; no sticker is
// given twice.
//
// Scene fields: "stickerImage" (the object whose UI Image shows the sticker; this object
// when unset), "everyPicture" (shown when every sticker is earned).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"

namespace wp {

class StickerReward : public Component {
  public:
    ObjectRef stickerImage;
    std::string everyPicture = "pictures/buttons/stickers";

    // The template name of the sticker earned last on this panel ("" before the first).
    std::string earned;

    void OnHighFive();

    void onEnable() override;
    void onDisable() override;

  private:
    void show(const std::string& picture);
    Routine sayAfterCheer(std::string clip);
};

}  // namespace wp
