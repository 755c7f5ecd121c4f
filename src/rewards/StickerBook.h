#pragma once
// The sticker book: a picture to decorate above a shelf of stickers. Every sticker earned so
// far waits on the shelf in earning order ("Tray0", "Tray1", ...) and the ones still to win
// show as grey silhouettes ("Locked5", ...). A child drags a sticker from the shelf onto the
// picture; let go over the picture, it stays there (saved by the StickerController), let go
// anywhere else, it slides back to the shelf. Earned stickers never run out. A sticker on the
// picture can be dragged again: to another spot, or off the picture to peel it off. The shelf shows
// as many stickers as the screen is wide; the arrows at its ends turn to the next or previous
// shelf-full.
//
// Scene fields: "picture" (the object whose sprite is the picture: a sticker let go with its
// centre over it sticks, moved in if need be so that all of it stays on the picture),
// "shelfY", "slotPitch", "previousBtn" and "nextBtn" (the arrows, hidden when everything
// fits).
//
// "emptyHint": an object shown, and its SoundSource played, only while no sticker is earned
// yet (it tells how to earn one).
//
// The book has pages (one more for every high five once all stickers are earned): the
// arrows "pagePreviousBtn" and "pageNextBtn" beside the picture turn them, shown only when
// there is more than one; the book opens on its newest page.
//
// Operations for buttons: "nextPage", "previousPage" (the shelf), "nextBookPage",
// "previousBookPage".
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "rewards/StickerAlbum.h"

namespace wp {

class StickerBook : public Component {
  public:
    ObjectRef picture;
    float shelfY = 0.95f;
    float slotPitch = 1.42f;
    ObjectRef previousBtn;
    ObjectRef nextBtn;
    ObjectRef emptyHint;
    ObjectRef pagePreviousBtn, pageNextBtn;

    // Kept clear at the screen's edges (rounded corners, a notch).
    static constexpr float kEdgeMargin = 0.34f;
    // Room kept at each end of the shelf for an arrow, margin included.
    static constexpr float kArrowRoom = 1.56f;
    static constexpr float kArrowWidth = 1.12f;
    // How far nearer each newly placed sticker stands than the one before.
    static constexpr float kStepNearer = 0.001f;

    void nextPage();
    void previousPage();
    void nextBookPage();
    void previousBookPage();
    int bookPage() const { return bookPage_; }

    // The shelf pieces and the stickers on the picture call these with the pointer in world
    // units: a shelf sticker gives a copy to drag, a placed one is lifted off the picture.
    void pickUp(int index, Vec2 world);
    void peel(GameObject* piece, Vec2 world);
    void carry(Vec2 world);
    void drop(Vec2 world);

    int page() const { return page_; }
    int pageCount() const;
    int perPage() const { return perPage_; }
    // Where a sticker let go with its centre at `world` sticks; nullopt when that is off the
    // picture.
    std::optional<Vec2> placeOnPicture(Vec2 world);

    void start() override;
    void update(float dt) override;

  private:
    void buildShelf();
    void layOut();
    void lift(GameObject* piece, Vec2 world);
    float frontZ() const;
    void settle(int index);
    void makePlacedTouchable();
    void showPage();
    void turnBookPage(int page);
    Vec3 slotPosition(int slot) const;

    std::vector<StickerAlbum::Entry> entries_;
    std::vector<Ref<GameObject>> slots_;
    int earned_ = 0;
    int perPage_ = 1;
    int page_ = 0;
    int bookPage_ = 0;
    int bookPages_ = 1;
    float shelfLeft_ = 0;
    float laidOutAspect_ = 0;

    Ref<GameObject> held_;  // the sticker following the finger
    int heldEntry_ = -1;    // from the shelf: its place in earning order
    int heldPlaced_ = -1;   // from the picture: its place in the collection
    Vec3 grip_{};           // held copy minus the finger
};

}  // namespace wp
