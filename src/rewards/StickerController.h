#pragma once
// The collection of placed stickers: which sticker stands where, kept in "sticker.dat" in the
// data folder (the book's first page; later pages in files of their own), and placed on the
// screen again from it. One controller at a time.
//
// The collection in memory starts from the file, so a save keeps the stickers of earlier
// runs; `load` replaces the pieces it placed before rather than stacking copies on them.
//
// The book holds kMaxStickers: each sticker placed stands a step nearer than the one before
// (StickerBook::kStepNearer), and that many stay behind the sticker a child holds. A file
// with more (not one this game wrote) is set aside whole and the collection goes on with
// the first kMaxStickers; a full book takes no more.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "rewards/StickerData.h"

namespace wp {

class StickerController : public Component, public SingleInstance<StickerController> {
  public:
    static constexpr std::size_t kMaxStickers = 4000;

    std::vector<Sticker> masterStickerList;

    bool full() const { return masterStickerList.size() >= kMaxStickers; }

    // The data folder's "sticker.dat": the first page of the book.
    static std::string stickerFile();
    // The file of page `page` (0 the first).
    static std::string pageFile(int page);
    // Turns to page `page` of the book: its collection, placed on the screen.
    void usePage(int page);
    int page() const { return page_; }

    // Adds one sticker at a world point, saves the collection and places it all again; a
    // full book takes none (a log line).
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
    void readCollection();
    int page_ = 0;
    struct Placed {
        Ref<GameObject> piece;
        int index;  // in the collection
    };
    std::vector<Placed> placed_;
};

}  // namespace wp
