/*
 * Turns an object's picture, scale and rotation into one draw item per frame. currentPicture()
 * loads lazily and caches by path, worldSize() derives the signed size from it, and
 * drawsSomething() is the gate that both bounds() and collect() pass first.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/content/ContentLoader.h"
#include "engine/content/Picture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SortingLayers.h"

namespace wp {

WP_COMPONENT(SpriteRenderer, t) {
    t.field("picture", &SpriteRenderer::picture)
        .field("color", &SpriteRenderer::color)
        .field("visible", &SpriteRenderer::visible)
        .field("layer",
               [](SpriteRenderer& r, const nlohmann::json& j, FieldContext& ctx) {
                   return SortingLayers::assignField(r.layer, j, ctx);
               })
        .field("order", &SpriteRenderer::order)
        .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
}

namespace {
// One shared empty picture stands for "nothing", so callers can use the result without a null
// check.
const std::shared_ptr<const Picture>& emptyPicture() {
    static const std::shared_ptr<const Picture> empty = std::make_shared<const Picture>();
    return empty;
}
}  // namespace

void SpriteRenderer::setPicture(std::string_view path) {
    picture = std::string(path);
    // Clearing the flag makes the next use ask the loader again, even when the path is the same as
    // before.
    loaded_ = false;
}

void SpriteRenderer::setPicture(std::shared_ptr<const Picture> pic) {
    pic_ = pic ? std::move(pic) : emptyPicture();
    picture = pic_->path;
    // Recording the path as loaded stops currentPicture() from replacing this picture through the
    // loader; assigning a different path to `picture` later still triggers a load.
    loadedPath_ = picture;
    loaded_ = true;
}

const std::shared_ptr<const Picture>& SpriteRenderer::currentPicture() {
    // The path is compared as well because `picture` is a public field that can change without
    // setPicture().
    if (!loaded_ || loadedPath_ != picture) {
        loadedPath_ = picture;
        loaded_ = true;
        pic_ = picture.empty() ? emptyPicture() : ContentLoader::instance().picture(picture);
        if (!pic_) pic_ = emptyPicture();
    }
    return pic_;
}

int SpriteRenderer::layerIndex() {
    if (!layerResolved_ || resolvedLayer_ != layer) {
        resolvedLayer_ = layer;
        layerResolved_ = true;
        layerIndex_ = SortingLayers::resolve(layer, "SpriteRenderer on " + gameObject().path());
    }
    return layerIndex_;
}

Vec2 SpriteRenderer::worldSize() {
    const auto& pic = currentPicture();
    // A zero or negative value falls back to the default, which avoids dividing by zero. A picture
    // 400 pixels wide at 200 per unit and scale 1.5 is 3 units wide. The sign of the scale is kept
    // for collect().
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    const Vec3 s = gameObject().worldScale();
    return {pic->width / ppu * s.x, pic->height / ppu * s.y};
}

bool SpriteRenderer::drawsSomething() {
    if (!visible || !isActiveAndEnabled() || color.a <= 0) return false;
    if (currentPicture()->empty()) return false;
    const Vec2 size = worldSize();
    return size.x != 0 && size.y != 0;
}

Bounds SpriteRenderer::bounds() {
    if (!drawsSomething()) return {};
    return Bounds::around(gameObject().position().xy(), worldSize(), gameObject().worldRotation());
}

void SpriteRenderer::collect(std::vector<DrawItem>& out, std::uint32_t& seq) {
    if (!drawsSomething()) return;
    const Vec2 size = worldSize();
    const Vec3 pos = gameObject().position();
    DrawItem item;
    item.key = {layerIndex(), order, pos.z, seq++};
    item.kind = DrawItem::Kind::Picture;
    item.picture = currentPicture();
    item.center = pos.xy();
    // The item carries a positive size, with the sign moved into the flip flags: a width of -3
    // becomes 3 with flipX set.
    item.size = {std::fabs(size.x), std::fabs(size.y)};
    item.rotation = gameObject().worldRotation();
    item.flipX = size.x < 0;
    item.flipY = size.y < 0;
    item.tint = color;
    out.push_back(std::move(item));
}

}  // namespace wp
