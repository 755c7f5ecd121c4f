/*
 * Reads a text's settings from the scene and decides whether it has anything to draw. The two
 * alignments are words in the scene, so small parsers turn them into enum values and report an
 * unknown word as an error.
 */
#include "engine/render/ui/Text.h"

namespace wp {

WP_COMPONENT(Text, t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("wrap", &Text::wrap)
        .field("raycastTarget", &Text::raycastTarget)
        .field("alignment",
               [](Text& x, const nlohmann::json& j, FieldContext& ctx) {
                   // The type is tested first because get<std::string>() throws on a value that is
                   // not a string.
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
                // Reached for an unknown word and for a value that is not a string; the alignment
                // keeps its earlier value.
                ctx.error = "verticalAlignment must be \"top\", \"middle\" or \"bottom\"";
                return false;
            }
            return true;
        });
    UIElement::rectFields(t);
}

bool Text::drawsSomething() const {
    // Spaces alone still count as text here.
    return isActiveAndEnabled() && !text.empty() && fontSize > 0 && color.a > 0;
}

}  // namespace wp
