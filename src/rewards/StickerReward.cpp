#include "rewards/StickerReward.h"

#include "app/Messages.h"
#include "cycle/QuestionAnswerAudio.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ui/Image.h"
#include "rewards/StickerAlbum.h"

namespace wp {

WP_COMPONENT(StickerReward, t) {
    t.field("stickerImage", &StickerReward::stickerImage)
        .field("everyPicture", &StickerReward::everyPicture);
}

void StickerReward::onEnable() {
    MessageBus::add(msg::HighFiveDropDown, this, &StickerReward::OnHighFive);
}

void StickerReward::onDisable() {
    MessageBus::remove(msg::HighFiveDropDown, this, &StickerReward::OnHighFive);
}

void StickerReward::OnHighFive() {
    const bool complete = StickerAlbum::allEarned();
    const StickerAlbum::Entry sticker = StickerAlbum::earnNext();
    if (sticker.name.empty()) {
        if (!complete) return;  // no stickers in the content at all
        earned.clear();
        show(everyPicture);
        // Every sticker is the child's: a fresh page to fill with them instead.
        const bool page = StickerAlbum::addPage();
        startRoutine(
            sayAfterCheer(page ? StickerAlbum::kNewPageClip : StickerAlbum::kEveryStickerClip));
        return;
    }
    earned = sticker.name;
    show(sticker.picture);
    startRoutine(sayAfterCheer(sticker.clip()));
}

void StickerReward::show(const std::string& picture) {
    GameObject* shown = stickerImage ? stickerImage.get() : &gameObject();
    if (auto* image = shown->getComponent<Image>()) {
        image->picture = picture;
    } else {
        Log::write("StickerReward: no Image on " + shown->path() + " to show the sticker");
    }
}

// The panel's cheer starts on the voice as it drops in; the sticker's line follows it.
Routine StickerReward::sayAfterCheer(std::string clip) {
    co_await nextFrame();
    const auto& cheer = QuestionAnswerAudio::winSound;
    if (cheer && !cheer->empty()) co_await wait(cheer->length);
    QuestionAnswerAudio::say(clip);
}

}  // namespace wp
