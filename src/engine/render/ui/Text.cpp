/*
 * Registers the scene fields of a text element and fits its text to a width. Fitting tries the
 * largest size, then a smaller one, then drops characters from the end, and stops as soon as the
 * text fits. The result is written into fontSize and text themselves, so a cut part is gone and a
 * caller that wants to fit again must first set the full text.
 */
#include "engine/render/ui/Text.h"

#include <algorithm>

#include "engine/render/FontLibrary.h"

namespace wp {

WP_COMPONENT(Text, t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("wrap", &Text::wrap)
        .field("raycastTarget", &Text::raycastTarget)
        .field("alignment",
               [](Text& x, const nlohmann::json& j, FieldContext& ctx) {
                   if (j.is_string() && parseTextAlign(j.get<std::string>(), x.alignment))
                       return true;
                   ctx.error = "alignment must be \"left\", \"center\" or \"right\"";
                   return false;
               })
        .field("verticalAlignment", [](Text& x, const nlohmann::json& j, FieldContext& ctx) {
            const std::string s = j.is_string() ? j.get<std::string>() : "";
            if (s == "top")
                x.verticalAlignment = TextVAlign::Top;
            else if (s == "middle")
                x.verticalAlignment = TextVAlign::Middle;
            else if (s == "bottom")
                x.verticalAlignment = TextVAlign::Bottom;
            else {
                // Reached by any other value, also one that is not a string; the alignment then
                // stays as it was.
                ctx.error = "verticalAlignment must be \"top\", \"middle\" or \"bottom\"";
                return false;
            }
            return true;
        });
    UIElement::rectFields(t);
}

bool Text::drawsSomething() const {
    return isActiveAndEnabled() && !text.empty() && fontSize > 0 && color.a > 0;
}

void Text::fitToWidth(float width, float largest, float smallest) {
    fontSize = largest;
    // With no text or no width to fit, the size stays at the largest.
    if (text.empty() || width <= 0) return;
    // Measured at a good size and scaled: text grows linearly with its size.
    auto widthAt = [&](const std::string& t, float size) {
        return FontLibrary::instance().measure(t, 100).x / 100 * size;
    };
    const float w = widthAt(text, largest);
    if (w <= width) return;
    // Text 250 wide at size 40 gets 40 * 200 / 250 = 32 for a width of 200. With a smallest of 36
    // it stays 225 wide and goes on to be cut.
    fontSize = std::max(largest * width / w, smallest);
    if (widthAt(text, fontSize) <= width) return;
    // Whole code points off the end until the rest and the ellipsis fit.
    const std::string ellipsis = "\u2026";
    std::string kept = text;
    while (!kept.empty() && widthAt(kept + ellipsis, fontSize) > width) {
        while (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80)
            kept.pop_back();  // the trailing bytes of the last code point
        if (!kept.empty()) kept.pop_back();
    }
    // When not even one character fits beside it, the ellipsis stands alone, whatever its own
    // width.
    text = kept + ellipsis;
}

}  // namespace wp
