#pragma once
// A world of one active scene and the one pointer, reset before and after each test (no UI
// hit test, no draw key), for tests of touches on world pieces.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Physics2D.h"
#include "engine/input/PointerInput.h"

namespace wp::test {

struct PointerStage : ::testing::Test {
    World world;
    Scene* scene = nullptr;
    PointerInput& input = PointerInput::instance();

    void SetUp() override {
        clear();
        scene = world.scenes().activate(std::make_unique<Scene>("Test"));
    }
    void TearDown() override { clear(); }

  private:
    void clear() {
        input.reset();
        input.setUiHitTest(nullptr);
        Physics2D::setDrawKey(nullptr);
    }
};

}  // namespace wp::test
