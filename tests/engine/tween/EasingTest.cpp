/*
 * Checks the Easing curves as plain functions from time to progress, and the lookup between curves
 * and their names. The first test puts the whole kAll list through the same end conditions, the
 * second compares chosen points with values worked out by hand, and the third covers the spellings
 * fromName accepts.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace wp;

namespace {

// The list is kept by hand: a curve missing here is skipped by the test of the ends and the name
// round trip.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::OutBounce, Ease::Spring,
};

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndDoesNotJumpThere) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(Easing::name(e)));
        // Exact equality, because a finished tween must stand precisely on its end value. Times
        // outside 0 to 1 are held at the ends.
        EXPECT_EQ(Easing::apply(e, 0), 0.0f);
        EXPECT_EQ(Easing::apply(e, 1), 1.0f);
        EXPECT_EQ(Easing::apply(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::apply(e, 1.5f), 1.0f);
        // A curve whose formula misses its end (a 0.999 at t = 1) would jump on the last frame.
        EXPECT_NEAR(Easing::apply(e, 0.001f), 0.0f, 0.02f);
        EXPECT_NEAR(Easing::apply(e, 0.999f), 1.0f, 0.02f);
        EXPECT_EQ(Easing::fromName(Easing::name(e)), e);
    }
}

TEST(EasingTest, KnownPointsAndTheSpringOvershootsThenSettles) {
    struct Point {
        Ease ease;
        float t, value;
    };
    // For example, InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutExpo at 0.5 is 1 - 2^-5 =
    // 0.96875.
    const Point points[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::OutSine, 0.5f, 0.70710677f},
    };
    for (const auto& p : points)
        EXPECT_NEAR(Easing::apply(p.ease, p.t), p.value, 1e-5f)
            << Easing::name(p.ease) << " " << p.t;

    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::apply(Ease::Spring, i / 100.0f));
    EXPECT_GT(peak, 1.05f) << "a spring swings past its target";
    EXPECT_NEAR(Easing::apply(Ease::Spring, 0.95f), 1.0f, 0.01f) << "and has settled near the end";
}

TEST(EasingTest, NamesAreReadWithoutRegardToCase) {
    // The "ease" prefix may be present or left out, and an unknown or empty name gives nullopt
    // rather than a default curve.
    EXPECT_EQ(Easing::fromName("easeInQuad"), Ease::InQuad);
    EXPECT_EQ(Easing::fromName("EASEINQUAD"), Ease::InQuad);
    EXPECT_EQ(Easing::fromName("outExpo"), Ease::OutExpo);
    EXPECT_EQ(Easing::fromName("Spring"), Ease::Spring);
    EXPECT_EQ(Easing::fromName("Linear"), Ease::Linear);
    EXPECT_EQ(Easing::fromName("wobble"), std::nullopt);
    EXPECT_EQ(Easing::fromName(""), std::nullopt);
}

}  // namespace
