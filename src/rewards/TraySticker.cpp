/*
 * Passes the pointer's press, drag and release on to the book, which holds the drag state; once
 * the book is gone, touches do nothing.
 */
#include "rewards/TraySticker.h"

#include "engine/core/ComponentRegistry.h"
#include "rewards/StickerBook.h"

namespace wp {

WP_COMPONENT(TraySticker, t) {
    t.field("index", &TraySticker::index);
}

void TraySticker::onPointerDown(Vec2 world) {
    if (StickerBook* b = book.get()) b->pickUp(index, world);
}

void TraySticker::onPointerDrag(Vec2 world) {
    if (StickerBook* b = book.get()) b->carry(world);
}

void TraySticker::onPointerUp(Vec2 world) {
    if (StickerBook* b = book.get()) b->drop(world);
}

}  // namespace wp
