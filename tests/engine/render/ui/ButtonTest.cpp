/*
 * Loads a row of buttons from a JSON scene, touches them and checks which component operation gets
 * called. UiProbe is the receiving end: it writes down its calls as text, so a test compares lists
 * of strings. The usual path is object path to screen centre, centre to tap, tap to button, button
 * to the probe's list. Where the steps between press and release matter, or the pointer is beside
 * the point, the tests call the button's own methods directly.
 */
#include "engine/render/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderInfo.h"
#include "engine/render/ui/Image.h"

using namespace wp;
using namespace wp::test;

namespace {

// The argument is spelled into the recorded text, so a wrong operation, a wrong value and a double
// call all show in one comparison.
struct UiProbe : Component {
    std::vector<std::string> calls;
    void ping() { calls.push_back("ping"); }
    void takeInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void takeString(const std::string& s) { calls.push_back("string " + s); }
};

// The scene's "operation" strings refer to these names, so a rename has to be made in both places.
WP_COMPONENT(UiProbe, t) {
    t.op("ping", &UiProbe::ping)
        .op("takeInt", &UiProbe::takeInt)
        .op("takeString", &UiProbe::takeString);
}

// Four buttons in a row and a probe to call; each button has a label child.
const char* kScene = R"({
  "objects": [
    { "name": "Probe", "components": [ { "type": "UiProbe" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "IntButton", "position": [-300, 0], "components": [
          { "type": "Image", "size": [160, 80] },
          { "type": "Button", "target": "Probe", "component": "UiProbe",
            "operation": "takeInt", "intArg": 3 } ],
        "children": [ { "name": "Label", "components": [
          { "type": "Text", "text": "Three", "anchor": [0, 0, 1, 1], "size": [0, 0] } ] } ] },
      { "name": "StringButton", "position": [-100, 0], "components": [
          { "type": "Image", "size": [160, 80] },
          { "type": "Button", "target": "Probe", "operation": "takeString",
            "stringArg": "coda" } ] },
      { "name": "PingButton", "position": [100, 0], "components": [
          { "type": "Button", "target": "Probe", "operation": "ping", "size": [160, 80] } ] },
      { "name": "HideButton", "position": [300, 0], "components": [
          { "type": "Image", "size": [160, 80] },
          { "type": "Button", "target": "Probe", "component": "GameObject",
            "operation": "hide" } ] }
    ] }
  ]
})";

struct ButtonTest : RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        screen(1280, 720);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with probe
        // still null.
        ASSERT_NE(loadScene("Buttons", kScene), nullptr);
        probe = scene->find("Probe")->getComponent<UiProbe>();
    }
    Vec2 centre(const std::string& name) {
        auto c = uiCenterScreen(*scene->findPath(name));
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // The fallback point lies outside the screen, and the failure names the path.
        EXPECT_TRUE(c) << name;
        return c.value_or(Vec2{-1, -1});
    }
    UiProbe* probe = nullptr;
};

}  // namespace

TEST_F(ButtonTest, AClickCallsTheNamedOperationWithItsArgument) {
    struct Case {
        const char* button;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Canvas/IntButton", {"int 3"}},
        {"Canvas/StringButton", {"string coda"}},  // component found by its operation
        {"Canvas/PingButton", {"ping"}},           // no picture: still takes the touch
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the list holds the calls of this tap alone.
        probe->calls.clear();
        Component* hit = tap(centre(c.button));
        // The Image and the Button sit on the same object, yet the touch must be reported as taken
        // by the Button.
        EXPECT_EQ(hit, scene->findPath(c.button)->getComponent<Button>());
        EXPECT_EQ(probe->calls, c.calls) << c.button;
    }
    // A touch on the label goes to its button.
    probe->calls.clear();
    Vec2 label = centre("Canvas/IntButton/Label");
    // The label's anchors stretch it over its parent with no extra size, so its centre is a point
    // inside the button. The hit must come back as the parent's Button, not as the Text.
    EXPECT_EQ(Canvas::hitTest(label), scene->findPath("Canvas/IntButton")->getComponent<Button>());

    // This button names "GameObject" as its component, so hide acts on the probe's object itself
    // and not on UiProbe, which registers no such operation.
    tap(centre("Canvas/HideButton"));
    EXPECT_FALSE(scene->find("Probe", true)->activeSelf());
}

TEST_F(ButtonTest, OnlyAPressAndReleaseOnTheSameEnabledButtonClicks) {
    auto* button = scene->findPath("Canvas/IntButton")->getComponent<Button>();
    int codeClicks = 0;
    // The handler refers to a local counter, so it may only be called while this test body runs.
    button->onClick.push_back([&] { ++codeClicks; });
    const Vec2 on = centre("Canvas/IntButton"), off = centre("Canvas/StringButton");

    button->onPointerDown(on);
    EXPECT_TRUE(button->pressed());
    EXPECT_FLOAT_EQ(button->pressScale(), Button::kPressedScale);
    button->onPointerDrag(off);  // slid off: no longer looks pressed
    EXPECT_FALSE(button->pressed());
    // The release comes over StringButton, and the list stays empty: neither the button pressed
    // nor the one under the release counts it as a click.
    button->onPointerUp(off);
    EXPECT_TRUE(probe->calls.empty());

    button->interactable = false;
    tap(on);
    EXPECT_TRUE(probe->calls.empty());
    // The same tap at the same point now works, which shows that the flag alone held back the one
    // before.
    button->interactable = true;
    tap(on);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"int 3"}));
    // One click runs both the scene's operation and the handler added in code. A count of 1 also
    // means that the slide off and the refused tap didn't reach the handler.
    EXPECT_EQ(codeClicks, 1);

    // Something drawn over the button takes the touch, so nothing reaches the button.
    GameObject* cover = scene->find("Canvas")->createChild("Cover");
    // Anchors from (0, 0) to (1, 1) with size zero stretch the cover over the whole canvas, so it
    // lies over the button wherever that is.
    cover->addComponent<Image>()->setAnchors({0, 0}, {1, 1});
    cover->getComponent<Image>()->setSize({0, 0});
    EXPECT_EQ(tap(on), cover->getComponent<Image>());
    EXPECT_EQ(codeClicks, 1);
    cover->getComponent<Image>()->raycastTarget = false;
    // The cover is still in place but no longer takes touches, so the button is found through it.
    EXPECT_EQ(Canvas::hitTest(on), button);
    EXPECT_EQ(Canvas::hitTest({5, 5}), nullptr) << "the corner is bare: the world gets it";
}

TEST_F(ButtonTest, AnOperationThatCannotBeCalledLogsAndDoesNothing) {
    auto* button = scene->findPath("Canvas/IntButton")->getComponent<Button>();
    LogCapture log;
    // The name is changed after loading and the next click already goes by it.
    button->action.operation = "nothing";
    button->click();
    EXPECT_TRUE(log.contains("nothing"));
    // The scene gave this button intArg 3, so the operation exists but the argument doesn't fit
    // it.
    button->action.operation = "takeString";  // an int where a string is wanted
    button->click();
    EXPECT_TRUE(log.contains("wrong type"));
    // Covers both clicks: the mismatched int isn't turned into a string and passed on.
    EXPECT_TRUE(probe->calls.empty());
}
