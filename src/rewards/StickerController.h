#pragma once
// The collection of placed stickers: which sticker stands where, kept in "sticker.dat" in the
// data folder, and placed on the screen again from it. One controller at a time.
//
// The collection in memory starts from the file, so a save keeps the stickers of earlier
// runs; `load` replaces the pieces it placed before rather than stacking copies on them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "rewards/StickerData.h"

namespace wp {

class StickerController : public Component, public SingleInstance<StickerController> {
  public:
    std::vector<Sticker> masterStickerList;

    // The data folder's "sticker.dat".
    static std::string stickerFile();

    // Adds one sticker at a world point, saves the collection and places it all again.
    void saveSticker(Vec3 stickerLocation, std::string stickerName);
    // Writes the collection as it is.
    void save();
    // Moves sticker `index` of the collection to a new point, or takes it off, then saves and
    // places the collection again. An index outside the collection changes nothing.
    void moveSticker(int index, Vec3 stickerLocation);
    void removeSticker(int index);
    // Places every saved sticker at its point, each as a copy of its template. A sticker
    // whose template is missing is skipped with a log line.
    void load();

    // The pieces the last `load` placed, oldest first (pieces destroyed since are gone).
    std::vector<GameObject*> placed() const;
    // The place in the collection of a piece the last `load` placed, or -1.
    int indexOf(const GameObject* piece) const;

    void awake() override;

  private:
    void clearPlaced();
    struct Placed {
        Ref<GameObject> piece;
        int index;  // in the collection
    };
    std::vector<Placed> placed_;
};

}  // namespace wp
