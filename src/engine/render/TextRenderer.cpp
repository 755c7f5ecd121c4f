/*
 * Measures a world text and turns it into a draw item. collect() and bounds() both start with
 * drawsSomething(), so a text that is not drawn has no box either, and the code after that check
 * can rely on a non-zero scale. The layer name is turned into an index on demand, and every other
 * value is read afresh on each call.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/core/FieldValue.h"
#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SortingLayers.h"

namespace wp {

WP_COMPONENT(TextRenderer, t) {
    t.field("text", &TextRenderer::text)
        .field("fontSize", &TextRenderer::fontSize)
        .field("characterSize", &TextRenderer::characterSize)
        .field("color", &TextRenderer::color)
        .field("layer",
               [](TextRenderer& r, const nlohmann::json& j, FieldContext& ctx) {
                   return SortingLayers::assignField(r.layer, j, ctx);
               })
        .field("order", &TextRenderer::order)
        .field("visible", &TextRenderer::visible)
        .field("alignment", [](TextRenderer& r, const nlohmann::json& j, FieldContext& ctx) {
            if (j.is_string() && parseTextAlign(j.get<std::string>(), r.alignment)) return true;
            ctx.error = "alignment must be \"left\", \"center\" or \"right\"";
            return false;
        });
}

// Resolves on first use and again when `layer` differs from the name last resolved, so code may
// assign `layer` directly at any time.
int TextRenderer::layerIndex() {
    if (!layerResolved_ || resolvedLayer_ != layer) {
        resolvedLayer_ = layer;
        layerResolved_ = true;
        layerIndex_ = SortingLayers::resolve(layer, "TextRenderer on " + gameObject().path());
    }
    return layerIndex_;
}

bool TextRenderer::drawsSomething() const {
    if (!visible || text.empty() || lineHeight() <= 0 || color.a <= 0) return false;
    if (!isActiveAndEnabled()) return false;
    const Vec3 s = gameObject().worldScale();
    return s.x != 0 && s.y != 0;
}

// Where the text's centre sits relative to the object, for a block `width` wide.
Vec2 TextRenderer::anchorOffset(float width) const {
    // A left-aligned block 4 units wide gets +2, which puts its left edge on the object.
    switch (alignment) {
        case TextAlign::Left:
            return {width * 0.5f, 0};
        case TextAlign::Right:
            return {-width * 0.5f, 0};
        case TextAlign::Center:
            break;
    }
    return {0, 0};
}

Bounds TextRenderer::bounds() {
    if (!drawsSomething()) return {};
    const Vec3 s = gameObject().worldScale();
    const float line = lineHeight() * std::fabs(s.y);
    // Measured at a good pixel size and scaled: text grows linearly with its size.
    const Vec2 px = FontLibrary::instance().measure(text, 100);
    // Dividing by 100 gives the size in line heights. With a line height of 1, a scale of (2, 1)
    // and a measured 250 x 100 pixels, the width is 2.5 * 1 * 2 / 1 = 5 and the height 1. `line`
    // already holds |s.y|, so the width divides it out again.
    const Vec2 size{px.x / 100 * line * std::fabs(s.x) / std::fabs(s.y), px.y / 100 * line};
    const Vec2 c = gameObject().position().xy() + anchorOffset(size.x);
    return Bounds::around(c, size, gameObject().worldRotation());
}

void TextRenderer::fitToWidth(float width, float largest) {
    // Has to be set before bounds(), which reads it through lineHeight(). Width is proportional to
    // font size, so one measurement is enough: 8 units wide at size 10, limited to 4, gives size
    // 5.
    fontSize = largest;
    const float w = bounds().size.x;
    if (w > width && width > 0) fontSize = largest * width / w;
}

void TextRenderer::collect(std::vector<DrawItem>& out, std::uint32_t& seq) {
    if (!drawsSomething()) return;
    const Vec3 pos = gameObject().position();
    const Vec3 s = gameObject().worldScale();
    DrawItem item;
    // The caller's counter moves on only for items that are added, giving each its own number.
    item.key = {layerIndex(), order, pos.z, seq++};
    item.kind = DrawItem::Kind::Text;
    // This is a pointer to the component's own string, so the component must outlive the item.
    item.text = &text;
    item.owner = this;
    item.align = alignment;
    // This is the object's position without anchorOffset(); the alignment travels beside it in the
    // item.
    item.center = pos.xy();
    // size.y is the scaled line height; size.x carries the horizontal stretch of the scale.
    item.size = {lineHeight() * std::fabs(s.x), lineHeight() * std::fabs(s.y)};
    item.rotation = gameObject().worldRotation();
    item.flipX = s.x < 0;
    item.flipY = s.y < 0;
    item.tint = color;
    out.push_back(std::move(item));
}

}  // namespace wp
