/*
 * Drives a text field of the UI from a scene built out of JSON: by direct calls, by taps on the
 * number pad's keys and by reading back drawn pixels. A finished edit travels from the field
 * through the operation named in the JSON to a probe on another object, which records the string.
 * Focus is shared by all fields through a static, and the pad appears once a field takes it, so
 * tests focus the field before they touch a key.
 */
#include "engine/render/ui/InputField.h"

#include <algorithm>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderInfo.h"
#include "engine/render/ui/Button.h"
#include "engine/render/ui/NumberPad.h"

using namespace wp;
using namespace wp::test;

namespace {

// Keeps the entries in order, so a test can tell one report from two and see that none came.
struct GateProbe : Component {
    std::vector<std::string> years;
    void yearEntered(const std::string& y) { years.push_back(y); }
};

// The JSON in SetUp names this type and operation as strings, so the spellings must agree.
WP_COMPONENT(GateProbe, t) {
    t.op("yearEntered", &GateProbe::yearEntered);
}

struct InputFieldTest : RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        screen(1280, 720);
        ASSERT_NE(loadScene("Gate", R"({ "objects": [
            { "name": "Gate", "components": [ { "type": "GateProbe" } ] },
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Panel", "position": [-200, 0], "components": [
                  { "type": "Image", "size": [500, 300] } ], "children": [
                { "name": "Year", "components": [
                  { "type": "InputField", "size": [300, 90], "placeholder": "Year",
                    "characterLimit": 4, "contentType": "integer", "target": "Gate",
                    "onEndEdit": "yearEntered" } ] } ] } ] } ] })"),
                  nullptr);
        // Looked up only after loadScene, which replaces the fixture's scene.
        field = scene->findPath("Canvas/Panel/Year")->getComponent<InputField>();
        gate = scene->find("Gate")->getComponent<GateProbe>();
    }
    // Searched anew on each call, since the pad is null until the first focus. It hangs under the
    // canvas, not under the field's panel.
    GameObject* pad() { return scene->findPath("Canvas")->findChild(NumberPad::kObjectName); }
    // Goes through the canvas hit test, so a key that is covered fails here. The pad must already
    // exist.
    void press(const std::string& key) {
        GameObject* k = pad()->findChild("PadKey" + key);
        ASSERT_NE(k, nullptr) << key;
        auto at = uiCenterScreen(*k);
        ASSERT_TRUE(at) << key << " is not on screen";
        EXPECT_EQ(tap(*at), k->getComponent<Button>()) << key;
    }
    InputField* field = nullptr;
    GateProbe* gate = nullptr;
};

}  // namespace

TEST_F(InputFieldTest, TypingKeepsWhatTheContentTypeAndLimitAllow) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* text;
    };
    using CT = InputField::ContentType;
    const Case cases[] = {
        {CT::Integer, 4, "19a8", "198"},
        {CT::Integer, 4, "1985", "1985"},
        {CT::Integer, 4, "19851", "1985"},
        {CT::Integer, 4, "-123", "-123"},
        {CT::Integer, 4, "1-2", "12"},  // a minus only comes first
        {CT::Integer, 0, "1234567", "1234567"},
        {CT::Standard, 3, "d\xc3\xa9j\xc3\xa0", "d\xc3\xa9j"},  // characters, not bytes
        {CT::Standard, 0, "a\tb\n", "ab"},
    };
    for (const Case& c : cases) {
        // One field serves all cases, and text left from the last would count towards the next
        // limit.
        field->setText("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->typeText(c.typed);
        EXPECT_EQ(field->text, c.text) << c.typed;
    }
    field->setText("d\xc3\xa9");
    // The two bytes of the accented letter go in one step, and a backspace on empty text does
    // nothing.
    field->keyBackspace();
    EXPECT_EQ(field->text, "d");
    field->keyBackspace();
    field->keyBackspace();
    EXPECT_EQ(field->text, "");
}

TEST_F(InputFieldTest, TheNumberPadTypesAndOkEndsTheEdit) {
    EXPECT_EQ(pad(), nullptr);
    EXPECT_EQ(tap(*uiCenterScreen(field->gameObject())), field);
    EXPECT_EQ(InputField::focused(), field);
    ASSERT_NE(pad(), nullptr);
    EXPECT_TRUE(pad()->activeSelf());
    draw();
    EXPECT_TRUE(renderInfo(*pad()->findChild("PadKey5")).drawn);

    // 1984 loses its 4 to Back, 5 makes 1985, and the 7 is a fifth character over the limit of 4.
    for (const char* k : {"1", "9", "8", "4", "Back", "5", "7"}) press(k);
    EXPECT_EQ(field->text, "1985") << "the limit holds on the pad too";
    press("OK");
    EXPECT_EQ(gate->years, (std::vector<std::string>{"1985"}));
    EXPECT_EQ(InputField::focused(), nullptr);
    EXPECT_FALSE(pad()->activeSelf());

    // The keyboard path the host uses.
    tap(*uiCenterScreen(field->gameObject()));
    // With 1985 still in the field, the limit would leave no room for 2001.
    field->setText("");
    InputField::focused()->typeText("2001");
    InputField::focused()->keyEnter();
    EXPECT_EQ(gate->years, (std::vector<std::string>{"1985", "2001"}));
}

TEST_F(InputFieldTest, HidingThePanelLetsGoOfTheFieldAndThePad) {
    field->focus();
    ASSERT_NE(pad(), nullptr);
    EXPECT_TRUE(pad()->activeSelf());
    // The pad is not a child of this panel, so hiding the panel alone would not hide it.
    scene->findPath("Canvas/Panel")->setActive(false);
    EXPECT_EQ(InputField::focused(), nullptr);
    EXPECT_FALSE(pad()->activeSelf());
    EXPECT_TRUE(gate->years.empty()) << "going away is not an entry";
    field->focus();  // an inactive field cannot take the focus
    EXPECT_EQ(InputField::focused(), nullptr);
}

// An empty focused field shows its caret just before the placeholder, never through it.
TEST_F(InputFieldTest, TheCaretOfAnEmptyFieldStandsBeforeThePlaceholder) {
    if (!FontLibrary::instance().available()) GTEST_SKIP() << "no font to draw with";
    field->color = {1, 0, 0, 1};             // the caret takes the text's colour
    field->placeholderColor = {0, 1, 0, 1};  // the placeholder in green
    ASSERT_EQ(tap(*uiCenterScreen(field->gameObject())), field);
    draw();
    // The field spans x 290..590 across the middle row of the screen.
    int caretRight = -1, placeholderLeft = 10000;
    // The screen's middle 640 less the panel's 200 is 440, and half of the width 300 to each side
    // gives 290 and 590.
    for (int x = 290; x < 590; ++x) {
        const Rgba c = pixel(x, 360);
        if (c.r > 150 && c.g < 100) caretRight = x;
        if (c.g > 150 && c.r < 100) placeholderLeft = std::min(placeholderLeft, x);
    }
    // Without these two checks a blank frame would pass, as -1 is less than 10000.
    ASSERT_GE(caretRight, 0) << "no caret drawn";
    ASSERT_LT(placeholderLeft, 10000) << "no placeholder drawn";
    EXPECT_LT(caretRight, placeholderLeft);
}

// A field may name pictures for its pad's keys: each key shows its own, with no label.
TEST_F(InputFieldTest, ThePadDrawsItsKeysFromTheFieldsPictures) {
    for (const char* k : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "delete", "ok"})
        picture(std::string("key-") + k, 40, 40, std::string(k) == "ok" ? kGreen : kBlue);
    // A prefix: the key's own name completes it, so the OK key reads key-ok. It is set before the
    // tap that brings up the pad.
    field->padKeys = "pictures/key-";
    ASSERT_EQ(tap(*uiCenterScreen(field->gameObject())), field);
    draw();
    for (const char* k : {"5", "OK"}) {
        SCOPED_TRACE(k);
        GameObject* key = pad()->findChild(std::string("PadKey") + k);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->findChild("Label"), nullptr);
        EXPECT_EQ(pixel(*uiCenterScreen(*key)), std::string(k) == "OK" ? kGreen : kBlue);
    }
    press("5");
    EXPECT_EQ(field->text, "5");
}
