#pragma once
// A sticker on the sticker book's picture: touched, it hands the drag to the book, which lifts
// it off to move it or peel it off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class StickerBook;

class PlacedSticker : public Component {
  public:
    Ref<StickerBook> book;

    void onPointerDown(Vec2 world) override;
    void onPointerDrag(Vec2 world) override;
    void onPointerUp(Vec2 world) override;
};

}  // namespace wp
