/*
 * Taps toggles on a loaded settings-like scene and checks their state, their checkmarks and what
 * they tell others. A change of state goes out as a named operation on LevelProbe, while a tap
 * goes to the onClick handlers, and the tests keep the two apart. The three level toggles share
 * one ToggleGroup, so switching one on switches another off; the music toggle stands alone.
 * Expected lists rely on the order of calls, and tests that look at one step clear the probe
 * first.
 */
#include "engine/render/ui/Toggle.h"

#include "engine/render/RenderFixture.h"
#include "engine/render/RenderInfo.h"
#include "engine/render/ui/ToggleGroup.h"

using namespace wp;
using namespace wp::test;

namespace {

// Like a settings screen: three level toggles whose operations read the toggle themselves.
struct LevelProbe : Component {
    std::vector<std::string> calls;
    void level1() { calls.push_back("level1"); }
    void level2() { calls.push_back("level2"); }
    void level3() { calls.push_back("level3"); }
    // Takes the new state as its argument, while the level operations take none and are called for
    // on and off alike.
    void music(bool on) { calls.push_back(on ? "music on" : "music off"); }
};

WP_COMPONENT(LevelProbe, t) {
    t.op("level1", &LevelProbe::level1)
        .op("level2", &LevelProbe::level2)
        .op("level3", &LevelProbe::level3)
        .op("music", &LevelProbe::music);
}

// The number goes into the name, the place and the operation: 2 gives Level2 at x 240 calling
// level2. No checkmark is named here; the child called Checkmark serves as one. Music, by
// contrast, names an object outside itself by path.
std::string toggle(int i, bool on) {
    const std::string n = std::to_string(i);
    return R"({ "name": "Level)" + n + R"(", "position": [)" + std::to_string(i * 120) +
           R"(, 0], "components": [ { "type": "Image", "size": [100, 100] },
        { "type": "Toggle", "group": "Canvas/Levels", "target": "Probe",
          "operation": "level)" +
           n + R"(", "isOn": )" + (on ? "true" : "false") + R"( } ],
      "children": [ { "name": "Checkmark", "components": [
        { "type": "Image", "size": [60, 60], "color": [0, 0.6, 0] } ] } ] })";
}

struct ToggleTest : RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        screen(1280, 720);
        const std::string json = R"({ "objects": [
            { "name": "Probe", "components": [ { "type": "LevelProbe" } ] },
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Levels", "components": [ { "type": "ToggleGroup" } ] },
              )" + toggle(1, true) +
                                 "," + toggle(2, false) + "," + toggle(3, false) + R"(,
              { "name": "Music", "position": [0, -200], "components": [
                { "type": "Toggle", "size": [100, 100], "target": "Probe",
                  "operation": "music", "checkmark": "Canvas/MusicMark" } ] },
              { "name": "MusicMark", "components": [ { "type": "Image" } ] } ] } ] })";
        ASSERT_NE(loadScene("Toggles", json), nullptr);
        probe = scene->find("Probe")->getComponent<LevelProbe>();
        // Filled in scene order, so levels[0] is Level1 and levels[2] is Level3.
        for (int i = 1; i <= 3; ++i)
            levels.push_back(
                scene->findPath("Canvas/Level" + std::to_string(i))->getComponent<Toggle>());
    }
    std::vector<bool> states() const {
        std::vector<bool> s;
        for (Toggle* t : levels) s.push_back(t->isOn());
        return s;
    }
    // Read from the checkmark objects and not from the toggles, so comparing with states() shows
    // that the two agree.
    std::vector<bool> marks() const {
        std::vector<bool> s;
        for (Toggle* t : levels) s.push_back(t->gameObject().findChild("Checkmark")->activeSelf());
        return s;
    }
    void tapToggle(Toggle* t) { tap(*uiCenterScreen(t->gameObject())); }

    LevelProbe* probe = nullptr;
    std::vector<Toggle*> levels;
};

}  // namespace

TEST_F(ToggleTest, AGroupKeepsExactlyOneOnAndTellsEveryChange) {
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(marks(), states()) << "a checkmark shows exactly while its toggle is on";
    EXPECT_EQ(levels[0]->toggleGroup(),
              scene->findPath("Canvas/Levels")->getComponent<ToggleGroup>());

    // Level1 starts on, so this one tap changes two toggles.
    tapToggle(levels[2]);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(marks(), states());
    // The one switched off hears of it first, then the one switched on.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"level1", "level3"}));

    probe->calls.clear();
    // In this group a tap on the toggle that is on can't switch it off. No state changes, so no
    // operation is called.
    tapToggle(levels[2]);  // the choice stays made
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(probe->calls.empty());

    // The false silences the toggle being set, so level2 is missing from the list. Level3, which
    // the group switches off in turn, still reports its change.
    levels[1]->setIsOn(true, false);  // from code, quietly: the group still follows
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"level3"}));
}

TEST_F(ToggleTest, AToggleOutsideAGroupFlipsAndPassesItsState) {
    auto* music = scene->findPath("Canvas/Music")->getComponent<Toggle>();
    GameObject* mark = scene->findPath("Canvas/MusicMark");
    // The scene gives Music no "isOn", so it starts off and its mark is hidden from the start.
    EXPECT_FALSE(mark->activeSelf());
    tapToggle(music);
    EXPECT_TRUE(music->isOn());
    EXPECT_TRUE(mark->activeSelf());
    tapToggle(music);
    EXPECT_FALSE(music->isOn());
    // The argument is the state after the flip: true for the first tap, false for the second.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"music on", "music off"}));
    music->interactable = false;
    // Music is off by now, so a tap that got through would switch it on.
    tapToggle(music);
    EXPECT_FALSE(music->isOn());
}

// Every tap the toggle takes is heard (the settings screen plays its pop there), also one
// that leaves a group's choice as it was; a change from code and a refused tap are not taps.
TEST_F(ToggleTest, EveryTakenTapCallsTheClickHandlersAndCodeDoesNot) {
    int taps = 0;
    // The three toggles share one counter, held by reference to this local, so the handlers must
    // not outlive the test body.
    for (Toggle* t : levels) t->onClick.push_back([&] { ++taps; });
    tapToggle(levels[1]);
    EXPECT_EQ(taps, 1);
    tapToggle(levels[1]);  // already on: the choice stays made, the tap is still a tap
    EXPECT_EQ(taps, 2);
    // This does change the state, and with no false it isn't a quiet change, yet the click count
    // stays at 2.
    levels[2]->setIsOn(true);
    EXPECT_EQ(taps, 2);
    levels[0]->interactable = false;
    // Level1 is off at this point, so a taken tap would have changed the group and raised the
    // count to 3.
    tapToggle(levels[0]);
    EXPECT_EQ(taps, 2);
}
