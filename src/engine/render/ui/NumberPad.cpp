/*
 * Builds a keypad out of ordinary UI objects and passes its key presses to an InputField.
 * showFor() reuses the pad under the field's canvas or has build() make one, then points field_ at
 * the field, places the pad and wakes it. Each key's Button calls press(), which edits the field
 * through its typing methods. OK ends the edit, and the field's unfocus() comes back through
 * hideFor(), which puts the pad to sleep rather than destroying it.
 */
#include "engine/render/ui/NumberPad.h"

#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ui/Button.h"
#include "engine/render/ui/Canvas.h"
#include "engine/render/ui/Image.h"
#include "engine/render/ui/InputField.h"
#include "engine/render/ui/Text.h"

namespace wp {

namespace {
struct KeySpec {
    const char* key;      // what press() gets
    const char* name;     // object name suffix
    const char* picture;  // picture path suffix
    int row, col;
};
// Telephone order: 1 2 3 on top, then back, 0 and OK at the bottom.
constexpr KeySpec kKeys[] = {
    {"1", "1", "1", 0, 0}, {"2", "2", "2", 0, 1},
    {"3", "3", "3", 0, 2}, {"4", "4", "4", 1, 0},
    {"5", "5", "5", 1, 1}, {"6", "6", "6", 1, 2},
    {"7", "7", "7", 2, 0}, {"8", "8", "8", 2, 1},
    {"9", "9", "9", 2, 2}, {"back", "Back", "delete", 3, 0},
    {"0", "0", "0", 3, 1}, {"ok", "OK", "ok", 3, 2},
};
constexpr Color kPanel{0.16f, 0.24f, 0.42f, 0.94f};
constexpr Color kDigit{0.97f, 0.97f, 1.f, 1};
constexpr Color kBack{1.f, 0.83f, 0.6f, 1};
constexpr Color kOk{0.55f, 0.85f, 0.5f, 1};
constexpr Color kLabel{0.12f, 0.16f, 0.3f, 1};
}  // namespace

NumberPad* NumberPad::build(GameObject& canvasRoot, const InputField& field) {
    GameObject* padObj = canvasRoot.createChild(kObjectName);
    padObj->setActive(false);  // built whole before it wakes
    auto* bg = padObj->addComponent<Image>();
    if (field.padPanel.empty())
        bg->color = kPanel;
    else
        bg->setPicture(ContentLoader::instance().picture(field.padPanel));
    // Three columns and four rows, with gaps between them and a margin all round: 288 + 20 + 24 =
    // 332 wide, 384 + 30 + 24 = 438 high. A change to the rows or columns in kKeys needs these
    // counts changed too.
    bg->setSize({3 * kKey + 2 * kGap + 2 * kMargin, 4 * kKey + 3 * kGap + 2 * kMargin});
    auto* pad = padObj->addComponent<NumberPad>();
    const std::string back = FontLibrary::instance().hasGlyph(U'\u2190') ? "\u2190" : "Del";
    for (const KeySpec& k : kKeys) {
        GameObject* keyObj = padObj->createChild(std::string("PadKey") + k.name);
        auto* img = keyObj->addComponent<Image>();
        const std::string key = k.key;
        const bool drawn = !field.padKeys.empty();
        if (drawn)
            img->setPicture(ContentLoader::instance().picture(field.padKeys + k.picture));
        else
            img->color = key == "ok" ? kOk : key == "back" ? kBack : kDigit;
        // Anchor and pivot are both the top left corner, so x counts rightwards and y goes
        // negative downwards. Key "6" (row 1, col 2) sits at x = 12 + 2 * 106 = 224 and y = -(12 +
        // 106) = -118; its right edge at 320 leaves the margin of 12.
        img->setAnchor({0, 1});
        img->setPivot({0, 1});
        img->setSize({kKey, kKey});
        keyObj->setLocalPosition(
            {kMargin + k.col * (kKey + kGap), -(kMargin + k.row * (kKey + kGap))});
        auto* button = keyObj->addComponent<Button>();
        // The key is captured by value because the loop's string ends with each pass. The plain
        // pad pointer relies on the keys being children of the pad's own object.
        button->onClick.push_back([pad, key] { pad->press(key); });
        if (drawn) continue;  // the picture shows the key's symbol
        GameObject* label = keyObj->createChild("Label");
        auto* text = label->addComponent<Text>();
        text->setAnchors({0, 0}, {1, 1});
        text->setSize({0, 0});
        text->text = key == "ok" ? "OK" : key == "back" ? back : key;
        text->fontSize = key == "ok" ? 44 : 60;
        text->color = kLabel;
    }
    return pad;
}

void NumberPad::showFor(InputField& field) {
    Canvas* canvas = Canvas::canvasOf(field.gameObject());
    if (!canvas) return;
    GameObject& root = canvas->gameObject();
    GameObject* padObj = root.findChild(kObjectName);
    NumberPad* pad = padObj ? padObj->getComponent<NumberPad>() : nullptr;
    // The pictures and colours are settled here, by the first field that asks; later calls change
    // only the placement and the field typed into.
    if (!pad) {
        pad = build(root, field);
        padObj = &pad->gameObject();
    }
    pad->field_ = &field;
    if (auto* bg = padObj->getComponent<Image>()) {
        bg->setAnchor(field.padAnchor);
        bg->setPivot(field.padPivot);
    }
    // With the default anchor and pivot {1, 0.5} and offset {-24, 0}, the pad's right edge sits 24
    // units inside the canvas's right edge, centred in height.
    padObj->setLocalPosition({field.padOffset.x, field.padOffset.y, 0});
    padObj->setActive(true);
}

void NumberPad::hideFor(InputField& field) {
    // The field may be going out with its panel: look for the canvas all the same.
    Canvas* canvas = Canvas::canvasOf(field.gameObject(), true);
    if (!canvas) return;
    GameObject* padObj = canvas->gameObject().findChild(kObjectName);
    NumberPad* pad = padObj ? padObj->getComponent<NumberPad>() : nullptr;
    // Another field may have taken over the pad, which must then stay up.
    if (pad && pad->field() == &field) {
        pad->field_ = nullptr;
        padObj->setActive(false);
    }
}

// Digits go through typeText(), so the content type and character limit hold for the pad as well.
// keyEnter() can lead back into hideFor() and clear field_ before it returns.
void NumberPad::press(std::string_view key) {
    InputField* f = field();
    if (!f || !f->isActiveAndEnabled()) {
        gameObject().setActive(false);  // its field has gone away
        return;
    }
    if (key == "back")
        f->keyBackspace();
    else if (key == "ok")
        f->keyEnter();
    else
        f->typeText(key);
}

}  // namespace wp
