#pragma once
// A sticker waiting on the sticker book's shelf: touched, it hands the drag to the book,
// which makes the copy that follows the finger.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class StickerBook;

class TraySticker : public Component {
  public:
    Ref<StickerBook> book;
    int index = 0;  // the sticker's place in earning order

    void onPointerDown(Vec2 world) override;
    void onPointerDrag(Vec2 world) override;
    void onPointerUp(Vec2 world) override;
};

}  // namespace wp
