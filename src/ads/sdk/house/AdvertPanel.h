#pragma once
// The full-screen house advert over the game, made from "prefabs/AdvertPanel" and kept
// across scene loads until it closes:
//
//   0 s   the advert's picture over a dark backdrop, the "Advert" badge top left; the voice
//         and the music stop; touches go nowhere (the picture is no link)
//   5 s   the close button "AdCloseBtn" appears top right; a tap on it closes the advert
//   video: the frames follow each other over the advert's seconds, the bar "AdProgress"
//         fills, and the advert closes by itself at the end
//
// When it closes the panel is gone and `onClosed` runs (the network's closed event).
#include <functional>
#include <memory>

#include "ads/sdk/house/HouseAdvert.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace wp {

class AdvertPanel : public Component {
  public:
    static constexpr const char* kPrefab = "prefabs/AdvertPanel";
    static constexpr float kCloseAfterSeconds = 5;
    // The canvas units a video's picture gives up at the bottom for its bar.
    static constexpr float kBarStrip = 72;

    // Scene fields (set by the prefab).
    ObjectRef picture, closeButton, progress, progressBack;

    // Opens the panel over the game; nullptr (after a log line) when the prefab is missing.
    static AdvertPanel* open(std::shared_ptr<const HouseAdvertContent> advert,
                             std::function<void()> onClosed);
    // The panel showing now, if any.
    static AdvertPanel* current();

    void close();
    float elapsed() const { return elapsed_; }

    void update(float dt) override;
    void onDestroy() override;

  private:
    void showFrame(std::size_t index);

    std::shared_ptr<const HouseAdvertContent> advert_;
    std::function<void()> onClosed_;
    float elapsed_ = 0;
    std::size_t frame_ = 0;
    bool closing_ = false;
    static inline AdvertPanel* current_ = nullptr;
};

}  // namespace wp
