#pragma once
// A one-line text field, used for typing a year. A tap focuses it; while focused it takes
// typing from the physical keyboard (the host passes SDL text and key events to the focused
// field) and, with "numberPad" on, shows an on-screen pad of big keys (0-9, back, OK) for a
// tablet. Enter or OK ends the edit: the "onEndEdit" operation is called with the text (a
// string) and the field lets go of the focus.
//
// Scene fields: "text", "placeholder" (shown grey while empty), "characterLimit" (0: none),
// "contentType" ("standard" or "integer": digits, and a minus sign first), "fontSize",
// "color", "placeholderColor", "alignment", "numberPad", "padAnchor", "padPivot",
// "padOffset" (where the pad sits on the canvas), "padKeys" (the start of the key pictures'
// paths: PREFIX0..PREFIX9, PREFIXdelete, PREFIXok, each with its own symbol drawn on; empty
// for plain keys with written labels), "padPanel" (the picture behind the keys),
// "interactable", "target", "component", "onEndEdit", and the rectangle fields of UIElement.
//
// For the host:
//   if (auto* f = InputField::focused()) f->typeText(event.text.text);   // SDL_TEXTINPUT
//   ... f->keyBackspace();  f->keyEnter();                                // SDL_KEYDOWN
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextAlign.h"
#include "engine/render/ui/UIAction.h"
#include "engine/render/ui/UIElement.h"

namespace wp {

class InputField : public UIElement {
  public:
    enum class ContentType { Standard, Integer };

    std::string text;
    std::string placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    float fontSize = 40;
    Color color{0.15f, 0.15f, 0.2f, 1};
    Color placeholderColor{0.5f, 0.5f, 0.55f, 0.8f};
    TextAlign alignment = TextAlign::Center;
    bool numberPad = true;
    Vec2 padAnchor{1, 0.5f};
    Vec2 padPivot{1, 0.5f};
    Vec2 padOffset{-24, 0};
    std::string padKeys;
    std::string padPanel;
    bool interactable = true;
    UIAction onEndEdit;
    std::vector<std::function<void(const std::string&)>> onEndEditHandlers;

    // The field taking typing now, or nullptr.
    static InputField* focused();

    void focus();
    void unfocus();
    bool isFocused() const { return focused() == this; }

    // Sets the text as is (code may put anything there).
    void setText(std::string value) { text = std::move(value); }
    // Types UTF-8 text at the end, one character at a time, keeping what the content type
    // and the character limit allow.
    void typeText(std::string_view utf8);
    void keyBackspace();
    void keyEnter();
    // The number of characters (not bytes) in the text.
    int length() const;

    bool blocksPointer() const override { return true; }
    bool handlesPointer() const override { return true; }
    void onPointerDown(Vec2 screen) override;
    void onPointerUp(Vec2 screen) override;
    void onDisable() override;

  private:
    bool accepts(char32_t c) const;
    bool pressed_ = false;
};

}  // namespace wp
