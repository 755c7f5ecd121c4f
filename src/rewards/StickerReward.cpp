/*
 * Listens for the high-five message while enabled and, on each one, takes the next sticker from
 * the album and puts its picture on the panel.
 */
#include "rewards/StickerReward.h"

#include "app/Messages.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ui/Image.h"
#include "rewards/StickerAlbum.h"

namespace wp {

WP_COMPONENT(StickerReward, t) {
    t.field("stickerImage", &StickerReward::stickerImage);
}

void StickerReward::onEnable() {
    MessageBus::add(msg::HighFiveDropDown, this, &StickerReward::OnHighFive);
}

void StickerReward::onDisable() {
    MessageBus::remove(msg::HighFiveDropDown, this, &StickerReward::OnHighFive);
}

void StickerReward::OnHighFive() {
    const StickerAlbum::Entry sticker = StickerAlbum::earnNext();
    // An entry with no name leaves `earned` and the picture as they were.
    if (sticker.name.empty()) return;
    // Recorded before the Image lookup, so it is set even when nothing can show the picture.
    earned = sticker.name;
    GameObject* shown = stickerImage ? stickerImage.get() : &gameObject();
    if (auto* image = shown->getComponent<Image>()) {
        image->picture = sticker.picture;
    } else {
        Log::write("StickerReward: no Image on " + shown->path() + " to show the sticker");
    }
}

}  // namespace wp
