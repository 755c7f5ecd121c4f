#include "app/LoadingScript.h"

#include "app/LoadScene.h"

#include "app/AppFixture.h"
#include "app/Messages.h"
#include "engine/core/Log.h"
#include "engine/render/ui/Image.h"

namespace wp {
namespace {

TEST(LoadingScriptFill, IsProgressOverNinetyPercentClamped) {
    const struct {
        float progress, fill;
    } cases[] = {{0, 0}, {0.3f, 1.f / 3}, {0.45f, 0.5f}, {0.9f, 1}, {1, 1}, {-0.2f, 0}};
    for (auto c : cases) EXPECT_FLOAT_EQ(LoadingScript::fillFor(c.progress), c.fill) << c.progress;
}

class LoadingScriptTest : public test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        scenes_.add("Next", [](Scene& s) { s.createObject("NextRoot"); });
        Scene& here = openScene("Here");
        // Built whole before it joins the scene, so it wakes with its fields set.
        auto canvas = std::make_unique<GameObject>("LoadingCanvas");
        panel = canvas->createChild("LoadingPanel");
        bar = panel->createChild("LoadingBar")->addComponent<Image>();
        bar->filled = true;
        loading = canvas->addComponent<LoadingScript>();
        loading->loadingPanel.object = panel;
        loading->loadingBar.object = &bar->gameObject();
        here.add(std::move(canvas));
    }
    void post(const std::string& scene) { MessageBus::post(this, msg::ShowLoading, scene); }

    GameObject* panel = nullptr;
    Image* bar = nullptr;
    LoadingScript* loading = nullptr;
};

TEST_F(LoadingScriptTest, ShowsThePanelFillsTheBarAndIsFullWhenTheSceneIsLetIn) {
    EXPECT_FALSE(panel->activeSelf());
    bar->setFillAmount(0.7f);
    post("Next");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(loading->SceneString, "Next");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);

    std::vector<float> fills;
    while (active().name() == "Here" && fills.size() < 20) {
        frames(1);
        if (active().name() == "Here") fills.push_back(bar->fillAmount);
    }
    ASSERT_EQ(active().name(), "Next");
    // The load starts a frame after the message, climbs with the build, and the bar shows
    // full in the frame the held scene is let in.
    ASSERT_GE(fills.size(), 3u);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_FLOAT_EQ(fills[fills.size() - 2], 2.f / 3);
    EXPECT_FLOAT_EQ(fills.back(), 1);
}

// The screen comes back with the button that asked, so the child can tap it again.
TEST_F(LoadingScriptTest, ASceneThatCannotBeBuiltGivesTheScreenAndItsButtonBack) {
    LogCapture log;
    auto* button = active().createObject("PlayBtn")->addComponent<LoadScene>();
    button->LoadTheScene("Nowhere");
    EXPECT_FALSE(button->gameObject().activeSelf());
    frames(3);
    EXPECT_EQ(active().name(), "Here");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_TRUE(log.contains("could not load Nowhere"));

    button->LoadTheScene("Next");  // tried again, and this time the scene comes
    EXPECT_FALSE(button->gameObject().activeSelf());
    frames(10);
    EXPECT_EQ(active().name(), "Next");
}

TEST_F(LoadingScriptTest, ASecondRequestWhileLoadingIsIgnored) {
    scenes_.add("Other");
    LogCapture log;
    post("Next");
    frames(2);
    post("Other");
    frames(10);
    EXPECT_EQ(active().name(), "Next");
    EXPECT_TRUE(log.contains("Other ignored"));
}

TEST_F(LoadingScriptTest, StopsListeningOnceDeactivated) {
    loading->gameObject().setActive(false);
    loading->gameObject().setActive(true);
    post("Next");
    EXPECT_FALSE(panel->activeSelf());
    frames(8);
    EXPECT_EQ(active().name(), "Here");
}

}  // namespace
}  // namespace wp
