#include "engine/input/BackControl.h"

#include <gtest/gtest.h>

#include "engine/input/BoxCollider2D.h"
#include "support/PointerStage.h"

using namespace wp;

namespace {

// Counts the touches its object gets, as a button would take them.
struct BackProbe : Component {
    int downs = 0, ups = 0;
    void onPointerDown(Vec2) override { ++downs; }
    void onPointerUp(Vec2) override { ++ups; }
};

struct BackControlTest : test::PointerStage {
    GameObject* box(const std::string& name, Vec3 pos) {
        GameObject* o = scene->createObject(name);
        o->setLocalPosition(pos);
        o->addComponent<BoxCollider2D>()->size = {1.4f, 1.4f};
        o->addComponent<BackProbe>();
        return o;
    }
    static BackProbe& probe(GameObject* o) { return *o->getComponent<BackProbe>(); }
};

}  // namespace

TEST_F(BackControlTest, PressesTheHomeButtonAsATapDoes) {
    GameObject* home = box("homeBtn", {1, 6.85f, 0});
    home->addComponent<BackControl>();
    GameObject* other = box("RepeatBtn", {9, 6.85f, 0});
    std::string why;
    EXPECT_TRUE(BackControl::press(why)) << why;
    EXPECT_EQ(probe(home).downs, 1);
    EXPECT_EQ(probe(home).ups, 1);
    EXPECT_EQ(probe(other).downs, 0);
    EXPECT_FALSE(input.held());
}

// Going back must not reach under an advert, a pop-up or the high five, nor cut short a
// touch the child is making, nor do anything on a screen that has no way back.
TEST_F(BackControlTest, DoesNothingWhenThereIsNoWayBack) {
    std::string why;
    EXPECT_FALSE(BackControl::press(why));
    EXPECT_EQ(why, "this screen has no way back");

    GameObject* home = box("homeBtn", {1, 6.85f, 0});
    auto* control = home->addComponent<BackControl>();
    control->setEnabled(false);
    EXPECT_FALSE(BackControl::press(why));
    control->setEnabled(true);

    GameObject* advert = box("Advert", {1, 6.85f, -5});
    EXPECT_FALSE(BackControl::press(why));
    EXPECT_NE(why.find("covered"), std::string::npos) << why;
    EXPECT_EQ(probe(advert).downs, 0);
    advert->setActive(false);

    GameObject* piece = box("Piece", {5, 3, 0});
    input.downWorld({5, 3});
    EXPECT_FALSE(BackControl::press(why));
    EXPECT_EQ(why, "a touch is under way");
    EXPECT_TRUE(input.held());
    input.up();
    EXPECT_EQ(probe(piece).ups, 1);

    EXPECT_EQ(probe(home).downs, 0);
    EXPECT_TRUE(BackControl::press(why)) << why;
    EXPECT_EQ(probe(home).ups, 1);
}
