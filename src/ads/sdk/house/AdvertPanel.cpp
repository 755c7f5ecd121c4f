/*
 * Puts a loaded house advert over the game and runs it until it closes. open() builds the panel
 * from its prefab, silences the game and stores the advert with its closing callback; from then on
 * update() keeps the time, brings out the close button and, for a video, moves the bar and the
 * frames. A tap on the button and the end of a video both lead to close(), which runs the
 * callback. current_ names the panel on show, so that a network can ask before it opens another.
 */
#include "ads/sdk/house/AdvertPanel.h"

#include <algorithm>

#include "cycle/MusicManager.h"
#include "cycle/QuestionAnswerAudio.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ui/Button.h"
#include "engine/render/ui/Image.h"

namespace wp {

WP_COMPONENT(AdvertPanel, t) {
    t.field("picture", &AdvertPanel::picture)
        .field("closeButton", &AdvertPanel::closeButton)
        .field("progress", &AdvertPanel::progress)
        .field("progressBack", &AdvertPanel::progressBack);
    t.op("close", &AdvertPanel::close);
}

AdvertPanel* AdvertPanel::current() {
    return current_;
}

AdvertPanel* AdvertPanel::open(std::shared_ptr<const HouseAdvertContent> advert,
                               std::function<void()> onClosed) {
    if (!advert || advert->pictures.empty()) {
        Log::write("AdvertPanel: no advert to show");
        return nullptr;
    }
    GameObject* obj = Prefab::instantiate(kPrefab);
    AdvertPanel* panel = obj ? obj->getComponent<AdvertPanel>() : nullptr;
    if (!panel) {
        Log::write(std::string("AdvertPanel: ") + kPrefab + " has no AdvertPanel");
        // An instance without the component could never be closed, so it is taken away again
        // before the failure is returned.
        if (obj) GameObject::destroy(obj);
        return nullptr;
    }
    if (World::exists()) World::current().scenes().dontDestroyOnLoad(obj);
    // The advert speaks for itself: nothing of the game goes on under it.
    if (QuestionAnswerAudio::audioPlayer) QuestionAnswerAudio::audioPlayer->stop();
    if (MusicManager::musicPlayer) MusicManager::musicPlayer->stop();

    // The advert has to be in place before showFrame(), which reads its pictures without a null
    // check.
    panel->advert_ = std::move(advert);
    panel->onClosed_ = std::move(onClosed);
    panel->showFrame(0);
    const bool video = panel->advert_->kind == HouseAdvertKind::Video;
    if (panel->progress) panel->progress->setActive(video);
    if (panel->progressBack) panel->progressBack->setActive(video);
    // A video's bar has a strip of its own below the picture, so it never covers any of it.
    if (video && panel->picture)
        if (auto* image = panel->picture->getComponent<Image>()) {
            // Half the strip up and a whole strip less in height: with 72 units the centre rises
            // by 36, so the top edge stays and the bottom edge comes up by 72.
            const Vec3 at = panel->picture->localPosition();
            panel->picture->setLocalPosition({at.x, at.y + kBarStrip / 2, at.z});
            image->setSize({image->size().x, image->size().y - kBarStrip});
        }
    if (panel->closeButton) {
        panel->closeButton->setActive(false);
        if (auto* b = panel->closeButton->getComponent<Button>())
            b->onClick.push_back([panel] { panel->close(); });
    }
    current_ = panel;
    return panel;
}

void AdvertPanel::showFrame(std::size_t index) {
    frame_ = index;
    if (!picture || advert_->pictures.empty()) return;
    if (auto* image = picture->getComponent<Image>())
        image->setPicture(advert_->pictures[std::min(index, advert_->pictures.size() - 1)]);
}

void AdvertPanel::update(float dt) {
    if (!advert_ || closing_) return;
    elapsed_ += dt;
    if (elapsed_ >= kCloseAfterSeconds && closeButton && !closeButton->activeSelf())
        closeButton->setActive(true);
    if (advert_->kind != HouseAdvertKind::Video) return;
    // The lower bound keeps the divisions below from dividing by zero, the default length of an
    // advert's content.
    const float length = std::max(advert_->seconds, 0.1f);
    if (progress)
        if (auto* bar = progress->getComponent<Image>()) bar->setFillAmount(elapsed_ / length);
    const std::size_t frames = advert_->pictures.size();
    // Time picks the frame: 4 s into a 9 s video of 3 frames gives 4 / 9 * 3 = 1.33, so frame 1.
    // At the full length the result would be 3, one past the end, hence the cap at frames - 1.
    const auto frame = std::min(
        frames - 1, static_cast<std::size_t>(elapsed_ / length * static_cast<float>(frames)));
    if (frame != frame_) showFrame(frame);
    if (elapsed_ >= length) close();
}

// Runs the callback once even if a tap and the video's end both arrive. current_ is cleared and
// the callback moved to a local first, so the callback already finds no panel on show and does not
// depend on the panel's members after destroy().
void AdvertPanel::close() {
    if (closing_) return;
    closing_ = true;
    if (current_ == this) current_ = nullptr;
    auto onClosed = std::move(onClosed_);
    onClosed_ = {};
    GameObject::destroy(&gameObject());
    if (onClosed) onClosed();
}

void AdvertPanel::onDestroy() {
    // Only the end of the game takes a kept panel away unclosed; nobody waits then.
    if (current_ == this) current_ = nullptr;
}

}  // namespace wp
