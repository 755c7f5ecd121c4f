/*
 * Checks that a TouchButton runs its configured operation when the pointer goes down and comes up
 * over its box, and that it shrinks while held. The tests call the pointer handlers directly with
 * world positions, and a probe component on the same object counts the clicks.
 */
#include "app/TouchButton.h"

#include "app/AppFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/BoxCollider2D.h"

namespace wp {
namespace {

struct TouchButtonProbe : Component {
    int clicks = 0;
    std::string last;
    void hit(std::string s) {
        ++clicks;
        last = std::move(s);
    }
};

}  // namespace

WP_COMPONENT(TouchButtonProbe, t) {
    // The button finds the method by this name, so it must match action.operation in SetUp.
    t.op("hit", &TouchButtonProbe::hit);
}

namespace {

class TouchButtonTest : public test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        auto obj = std::make_unique<GameObject>("PlayBtn");
        obj->setLocalPosition({5, 3, 0});
        obj->setLocalScale({2, 2, 1});
        obj->addComponent<BoxCollider2D>();  // 1 x 1, so 2 x 2 in the world
        button = obj->addComponent<TouchButton>();
        button->action.operation = "hit";
        button->argument = std::string("ProgressScene");
        counter = obj->addComponent<TouchButtonProbe>();
        // Added to the scene last, with its components and fields already set.
        openScene("MainMenu").add(std::move(obj));
    }
    TouchButton* button = nullptr;
    TouchButtonProbe* counter = nullptr;
};

TEST_F(TouchButtonTest, ClicksWhenReleasedOnItsBoxAndShrinksWhileHeld) {
    // The box is centred on (5, 3) and 2 wide, so it reaches to (6, 4).
    button->onPointerDown({5.9f, 3.9f});
    EXPECT_LT(button->gameObject().localScale().x, 2.f);
    // Near the edge: still over the box as it stands at rest, though the shrunk box is smaller.
    button->onPointerDrag({5.95f, 3.95f});
    EXPECT_LT(button->gameObject().localScale().x, 2.f);
    button->onPointerUp({5.95f, 3.95f});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->last, "ProgressScene");
    EXPECT_FLOAT_EQ(button->gameObject().localScale().x, 2.f);
}

TEST_F(TouchButtonTest, SlidingOffBeforeLettingGoDoesNothing) {
    button->onPointerDown({5, 3});
    button->onPointerDrag({7, 3});
    // Back to full size as soon as the pointer leaves, before the release.
    EXPECT_FLOAT_EQ(button->gameObject().localScale().x, 2.f);
    button->onPointerUp({7, 3});
    EXPECT_EQ(counter->clicks, 0);

    button->interactable = false;
    button->onPointerDown({5, 3});
    button->onPointerUp({5, 3});
    EXPECT_EQ(counter->clicks, 0);
}

}  // namespace
}  // namespace wp
