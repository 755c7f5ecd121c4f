/*
 * Lets one text field at a time take typing, and edits its UTF-8 text at the end. A press and
 * release on the same field lead to focus(), which records the field in g_focused and may show the
 * number pad. Typed text is decoded, checked against the limit and passed through accepts() one
 * character at a time before it is appended. Enter, the pad's OK and disabling all go through
 * unfocus(), which gives up g_focused before it hides the pad.
 */
#include "engine/render/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ui/Canvas.h"
#include "engine/render/ui/NumberPad.h"

namespace wp {

namespace {
// Shared by all fields, which is what keeps the focus to one of them.
Ref<InputField> g_focused;

// Decodes one UTF-8 character at `i` (advancing it); a bad byte comes out as U+FFFD.
char32_t nextCodepoint(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = -1;
    if (c < 0x80)
        extra = 0;
    else if ((c >> 5) == 0x6)
        extra = 1;
    else if ((c >> 4) == 0xE)
        extra = 2;
    else if ((c >> 3) == 0x1E)
        extra = 3;
    // Only one byte is skipped, here and for a bad byte further on, so decoding resumes at the
    // very next byte and the callers' loops move forward on any input.
    if (extra < 0 || i + size_t(extra) >= s.size()) {  // bad lead byte or cut short
        ++i;
        return 0xFFFD;
    }
    // The lead byte holds fewer bits as the sequence grows: the mask is 0x1F, 0x0F or 0x07 for 1,
    // 2 or 3 further bytes. C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

WP_COMPONENT(InputField, t) {
    t.field("text", &InputField::text)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("fontSize", &InputField::fontSize)
        .field("color", &InputField::color)
        .field("placeholderColor", &InputField::placeholderColor)
        .field("numberPad", &InputField::numberPad)
        .field("padAnchor", &InputField::padAnchor)
        .field("padPivot", &InputField::padPivot)
        .field("padOffset", &InputField::padOffset)
        .field("padKeys", &InputField::padKeys)
        .field("padPanel", &InputField::padPanel)
        .field("interactable", &InputField::interactable)
        .field("contentType",
               [](InputField& f, const nlohmann::json& j, FieldContext& ctx) {
                   const std::string s = j.is_string() ? j.get<std::string>() : "";
                   if (s == "standard")
                       f.contentType = InputField::ContentType::Standard;
                   else if (s == "integer")
                       f.contentType = InputField::ContentType::Integer;
                   else {
                       ctx.error = "contentType must be \"standard\" or \"integer\"";
                       return false;
                   }
                   return true;
               })
        .field("alignment", [](InputField& f, const nlohmann::json& j, FieldContext& ctx) {
            if (j.is_string() && parseTextAlign(j.get<std::string>(), f.alignment)) return true;
            ctx.error = "alignment must be \"left\", \"center\" or \"right\"";
            return false;
        });
    UIAction::fields(t, &InputField::onEndEdit, "onEndEdit");
    UIElement::rectFields(t);
}

InputField* InputField::focused() {
    return g_focused.get();
}

void InputField::focus() {
    if (!interactable || !isActiveAndEnabled()) return;
    // The other field must let go first: its unfocus() does nothing once g_focused has moved on,
    // and it hides the pad that this field may be about to share.
    if (InputField* other = focused(); other && other != this) other->unfocus();
    g_focused = this;
    if (numberPad) NumberPad::showFor(*this);
}

void InputField::unfocus() {
    if (focused() != this) return;
    g_focused = nullptr;
    NumberPad::hideFor(*this);
}

// Counts with the same decoder as typeText(), so a broken byte counts as one character.
int InputField::length() const {
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        nextCodepoint(text, i);
        ++n;
    }
    return n;
}

bool InputField::accepts(char32_t c) const {
    if (c < 0x20 || c == 0x7F || c == 0xFFFD) return false;  // control keys, broken bytes
    // The minus sign works because typeText() appends as it goes: "-5" goes in whole, while "5-"
    // loses its sign.
    if (contentType == ContentType::Integer)
        return (c >= '0' && c <= '9') || (c == '-' && text.empty());
    return true;
}

void InputField::typeText(std::string_view utf8) {
    int n = length();
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCodepoint(utf8, i);
        // n grows only for characters that are kept, so refused ones use up none of the limit.
        // With a limit of 4, "19a84" typed into an empty integer field gives "1984".
        if (characterLimit > 0 && n >= characterLimit) break;
        if (!accepts(c)) continue;
        appendUtf8(text, c);
        ++n;
    }
}

void InputField::keyBackspace() {
    if (text.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a whole character goes:
    // in 61 C3 A9, cut moves from 2 to 1 and only 61 stays.
    size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.erase(cut);
}

void InputField::keyEnter() {
    // The focus goes first, so an operation or handler that focuses a field, even this one, does
    // not have that undone here.
    unfocus();
    const std::string value = text;  // the operation may clear the field
    onEndEdit.invoke(gameObject(), OpArg{value}, "InputField " + gameObject().path());
    // Runs from a copy, so a handler may add or remove handlers without upsetting the loop.
    const auto handlers = onEndEditHandlers;
    for (auto& h : handlers)
        if (h) h(value);
}

void InputField::onPointerDown(Vec2) {
    pressed_ = interactable;
}

void InputField::onPointerUp(Vec2 screen) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    // The finger must lift on the field it pressed; sliding off before lifting leaves the focus as
    // it was.
    if (wasPressed && Canvas::hitTest(screen) == this) focus();
}

void InputField::onDisable() {
    pressed_ = false;
    unfocus();
}

}  // namespace wp
