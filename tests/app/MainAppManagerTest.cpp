#include "app/MainAppManager.h"

#include "app/AppFixture.h"

namespace wp {
namespace {

using MainAppManagerTest = test::AppFixture;

// A scene holding its own MainAppManager, as a scene loaded a second time would.
void withAppState(Scene& s) {
    s.createObject("MainAppManager")->addComponent<MainAppManager>();
}

TEST_F(MainAppManagerTest, TheFirstOneIsKeptAndASecondOneRemovesItself) {
    scenes_.add("Menu", withAppState);
    scenes_.add("Other");
    world().scenes().loadScene("Menu");
    frames(1);
    MainAppManager* first = MainAppManager::Instance;
    ASSERT_NE(first, nullptr);
    first->levelNumber = 5;

    world().scenes().loadScene("Other");
    frames(1);
    ASSERT_EQ(MainAppManager::Instance, first);
    EXPECT_EQ(first->gameObject().scene(), &world().scenes().keptScene());

    // Back in a scene that holds another one: it goes, the first keeps its game number.
    world().scenes().loadScene("Menu");
    frames(2);
    EXPECT_EQ(MainAppManager::Instance, first);
    EXPECT_EQ(first->getLevel(), 5);
    EXPECT_EQ(active().find("MainAppManager"), nullptr);
    EXPECT_EQ(GameObject::find("MainAppManager"), &first->gameObject());
}

// Keeping an object must not keep the start scene's other roots from waking.
TEST_F(MainAppManagerTest, KeepingItLeavesTheOtherRootsOfItsSceneAwake) {
    struct Probe : Component {
        bool woke = false;
        void awake() override { woke = true; }
    };
    Probe* probe = nullptr;
    scenes_.add("Start", [&](Scene& s) {
        withAppState(s);
        probe = s.createObject("After")->addComponent<Probe>();
    });
    world().scenes().loadScene("Start");
    frames(1);
    EXPECT_TRUE(probe->woke);
    EXPECT_NE(MainAppManager::Instance, nullptr);
}

}  // namespace
}  // namespace wp
