/*
 * Forwards press, drag and release to the sticker book, passing the touched object only on the
 * press; without a book, touches do nothing.
 */
#include "rewards/PlacedSticker.h"

#include "engine/core/ComponentRegistry.h"
#include "rewards/StickerBook.h"

namespace wp {

WP_COMPONENT(PlacedSticker, t) {
    (void)t;
}

void PlacedSticker::onPointerDown(Vec2 world) {
    if (StickerBook* b = book.get()) b->peel(&gameObject(), world);
}

void PlacedSticker::onPointerDrag(Vec2 world) {
    if (StickerBook* b = book.get()) b->carry(world);
}

void PlacedSticker::onPointerUp(Vec2 world) {
    if (StickerBook* b = book.get()) b->drop(world);
}

}  // namespace wp
