#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "support/PointerStage.h"
#include "support/TempContent.h"

using namespace wp;

namespace {

// Counts the pointer moments its object receives.
struct PointerProbe : Component {
    int downs = 0, drags = 0, ups = 0;
    Vec2 lastDrag{}, lastUp{};
    void onPointerDown(Vec2) override { ++downs; }
    void onPointerDrag(Vec2 w) override {
        ++drags;
        lastDrag = w;
    }
    void onPointerUp(Vec2 w) override {
        ++ups;
        lastUp = w;
    }
};

struct PointerInputTest : test::PointerStage {
    GameObject* piece(const std::string& name, Vec3 pos, Vec2 size = {1, 1}) {
        GameObject* o = scene->createObject(name);
        o->setLocalPosition(pos);
        o->addComponent<BoxCollider2D>()->size = size;
        o->addComponent<PointerProbe>();
        return o;
    }
    static PointerProbe& probe(GameObject* o) { return *o->getComponent<PointerProbe>(); }

    // One host frame: pointer moments first, then the world.
    void frame() {
        input.frame();
        world.step(1.0 / 60);
    }
};

std::vector<std::string> names(const std::vector<GameObject*>& objs) {
    std::vector<std::string> out;
    for (auto* o : objs) out.push_back(o->name());
    return out;
}

}  // namespace

// Nearest first (smallest z); at equal z the one drawn later (draw key, then scene order).
TEST_F(PointerInputTest, HitOrderIsZThenDrawOrder) {
    piece("Back", {0, 0, 5});
    piece("FrontEarly", {0, 0, -1});
    piece("FrontLate", {0, 0, -1});
    piece("Middle", {0.2f, 0, 0}, {2, 2});
    piece("Away", {5, 5, -9});
    EXPECT_EQ(names(Physics2D::overlapPoint({0.1f, 0.1f})),
              (std::vector<std::string>{"FrontLate", "FrontEarly", "Middle", "Back"}));

    // By default the object's own renderer decides: layer, then order in layer.
    auto* early = scene->findPath("FrontEarly")->addComponent<SpriteRenderer>();
    auto* late = scene->findPath("FrontLate")->addComponent<SpriteRenderer>();
    early->layer = "Pieces";
    late->layer = "Background";
    EXPECT_EQ(Physics2D::hit({0.1f, 0.1f})->name(), "FrontEarly");
    early->layer = late->layer = "Pieces";
    EXPECT_EQ(Physics2D::hit({0.1f, 0.1f})->name(), "FrontLate");
    early->order = 2;
    EXPECT_EQ(Physics2D::hit({0.1f, 0.1f})->name(), "FrontEarly");

    std::map<std::string, int> order = {{"FrontLate", 3}};
    Physics2D::setDrawKey([&](const GameObject& o) {
        return Physics2D::DrawKey{0, order.count(o.name()) ? order[o.name()] : 0};
    });
    EXPECT_EQ(Physics2D::hit({0.1f, 0.1f})->name(), "FrontLate");
}

TEST_F(PointerInputTest, OnlyActiveEnabledCollidersWithAreaTakeTouches) {
    GameObject* flat = piece("Flat", {0, 0, -3});
    GameObject* off = piece("Off", {0, 0, -2});
    GameObject* hidden = piece("Hidden", {0, 0, -1});
    GameObject* parent = scene->createObject("Parent");
    parent->setLocalScale({2, 2, 1});
    parent->setLocalPosition({3, 0, 0});
    GameObject* card = parent->createChild("Card");
    auto* box = card->addComponent<BoxCollider2D>();
    box->size = {1, 0.5f};
    box->offset = {0.5f, 0};

    flat->setLocalScale({0, 1, 1});  // a card face turned edge-on
    off->getComponent<BoxCollider2D>()->setEnabled(false);
    hidden->setActive(false);
    EXPECT_EQ(Physics2D::hit({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::isTouchable(*flat));  // enabled collider, merely no area
    EXPECT_FALSE(Physics2D::isTouchable(*off));
    EXPECT_FALSE(Physics2D::isTouchable(*hidden));

    // Offset and size scale with the parent: the box spans x 3..5, y -0.5..0.5.
    EXPECT_EQ(Physics2D::hit({4.9f, 0.4f}), card);
    EXPECT_EQ(Physics2D::hit({2.9f, 0}), nullptr);
    EXPECT_EQ(Physics2D::hit({4, 0.6f}), nullptr);
    parent->setLocalRotation(90);  // now x 2.5..3.5, y 0..2
    EXPECT_EQ(Physics2D::hit({3.4f, 1.9f}), card);
    EXPECT_EQ(Physics2D::hit({4.9f, 0.4f}), nullptr);

    // A box fitted to its sprite's picture: 300 x 100 pixels at 200 a unit.
    test::TempContent content;
    content.writePng("pictures/card.png", 300, 100);
    GameObject* face = scene->createObject("Face");
    face->addComponent<SpriteRenderer>()->setPicture("pictures/card");
    auto* fitted = face->addComponent<BoxCollider2D>();
    EXPECT_TRUE(fitted->fitToPicture());
    EXPECT_EQ(fitted->size, Vec2(1.5f, 0.5f));
    EXPECT_FALSE(box->fitToPicture());  // no sprite
}

// Drag comes every frame after the down frame while held, moving or not; up goes to the
// pressed object wherever the pointer is.
TEST_F(PointerInputTest, DragEveryFrameWhileHeldAndUpToThePressedObject) {
    GameObject* letter = piece("Letter", {0, 0, 0});
    GameObject* other = piece("Other", {3, 0, 0});

    input.downWorld({0.2f, 0});
    EXPECT_EQ(probe(letter).downs, 1);
    EXPECT_EQ(input.pressed(), letter);
    frame();
    EXPECT_EQ(probe(letter).drags, 0);    // the frame of the down itself
    for (int i = 0; i < 5; ++i) frame();  // resting finger
    EXPECT_EQ(probe(letter).drags, 5);
    input.moveWorld({3, 0});  // over the other piece
    frame();
    EXPECT_EQ(probe(letter).drags, 6);
    EXPECT_EQ(probe(letter).lastDrag, Vec2(3, 0));
    input.up();
    frame();
    EXPECT_EQ(probe(letter).ups, 1);
    EXPECT_EQ(probe(letter).lastUp, Vec2(3, 0));
    EXPECT_EQ(probe(letter).drags, 6);
    EXPECT_EQ(probe(other).downs + probe(other).drags + probe(other).ups, 0);

    // A tap (down, one frame, up) brings no drag at all.
    input.downWorld({3, 0});
    frame();
    input.up();
    EXPECT_EQ(probe(other).downs, 1);
    EXPECT_EQ(probe(other).drags, 0);
    EXPECT_EQ(probe(other).ups, 1);

    // A pressed object destroyed mid-drag simply stops getting events.
    input.downWorld({3, 0});
    GameObject::destroy(other);
    frame();
    frame();
    input.up();
    EXPECT_FALSE(input.held());
}

TEST_F(PointerInputTest, ScreenPointsGoThroughTheMainCameraAndTheUiComesFirst) {
    Camera::setDefaultScreenSize(1024, 768);
    GameObject* camObj = scene->createObject("Main Camera");
    camObj->setLocalPosition({5.12f, 3.84f, 0});
    camObj->addComponent<Camera>();  // half-height 3.84: 100 pixels a unit
    GameObject* piece1 = piece("Piece", {1, 1, 0});

    input.down({100, 668});  // world (1, 1)
    EXPECT_EQ(probe(piece1).downs, 1);
    input.move({300, 668});
    frame();
    frame();
    EXPECT_NEAR(probe(piece1).lastDrag.x, 3, 1e-4);
    EXPECT_NEAR(probe(piece1).lastDrag.y, 1, 1e-4);
    input.up();

    // The UI element hit gets the touch itself, in screen pixels; the world gets nothing.
    GameObject* button = scene->createObject("Button");
    auto* control = button->addComponent<PointerProbe>();
    auto* bystander = button->addComponent<PointerProbe>();
    input.setUiHitTest(
        [&](Vec2 screen) -> Component* { return screen.x < 200 ? control : nullptr; });
    input.down({100, 668});
    frame();
    frame();
    input.up();
    EXPECT_EQ(control->downs, 1);
    EXPECT_EQ(control->drags, 1);
    EXPECT_EQ(control->ups, 1);
    EXPECT_EQ(control->lastUp, Vec2(100, 668));
    EXPECT_EQ(bystander->downs + bystander->ups, 0);
    EXPECT_EQ(probe(piece1).downs, 1);
    Camera::setDefaultScreenSize(1280, 720);
}
