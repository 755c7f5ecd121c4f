/*
 * Runs particle bursts on the world's clock and checks how many pieces they emit, how long these
 * live and how far they fly. The fixture helper builds each burst on an inactive object, the test
 * activates it, and advancing the world then moves it on. Drawing is a separate step that shows
 * the pieces alive at that moment.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/render/RenderFixture.h"
#include "engine/render/RenderInfo.h"

using namespace wp;
using namespace wp::test;

namespace {
struct ParticleBurstTest : RenderFixture {
    ParticleBurst* burst(const std::string& name, int seed) {
        GameObject* o = scene->createObject(name);
        // Switched off before the component is added, so that every setting below is in place when
        // the burst starts.
        o->setActive(false);
        o->setLocalPosition({5.12f, 3.84f, -2.5f});
        auto* b = o->addComponent<ParticleBurst>();
        b->count = 12;
        b->duration = 0.1f;
        b->lifetime = {0.5f, 0.8f};
        b->speed = {1, 2};
        b->gravity = -6;
        b->seed = seed;
        return b;
    }
};
}  // namespace

TEST_F(ParticleBurstTest, EmitsOverItsDurationThenRemovesItsOwnPieces) {
    screen(1024, 768);
    ParticleBurst* b = burst("Stars", 0);
    EXPECT_TRUE(b->pieces().empty()) << "nothing before it is activated";
    b->gameObject().setActive(true);
    EXPECT_EQ(b->emitted(), 1);
    world.advance(0.05);
    EXPECT_GT(b->emitted(), 1);
    EXPECT_LT(b->emitted(), 12);
    world.advance(0.1);
    EXPECT_EQ(b->emitted(), 12);
    EXPECT_EQ(int(b->pieces().size()), 12);
    draw();
    EXPECT_GE(graphics->drawnCount(), 12);
    EXPECT_TRUE(renderInfo(b->gameObject()).drawn);
    EXPECT_EQ(renderInfo(b->gameObject()).layer, "Particles");
    // At 0.15 s no piece can have risen more than 0.3, the top speed of 2 times the whole time,
    // since gravity only pulls down.
    for (auto& p : b->pieces()) EXPECT_LT(p.position.y, 3.84f + 2 * 0.15f + 1e-3f);

    // The clock reaches 1.15 s, past the latest possible end of a piece: emitted by 0.1 s and
    // living at most 0.8 s.
    world.advance(1.0);
    EXPECT_TRUE(b->pieces().empty());
    EXPECT_TRUE(b->finished());
    draw();
    EXPECT_EQ(graphics->drawnCount(), 0);
    EXPECT_FALSE(renderInfo(b->gameObject()).drawn);
}

TEST_F(ParticleBurstTest, TheSameSeedGivesTheSameBurstAndEachBurstDrawsItsOwn) {
    ParticleBurst* a = burst("A", 7);
    ParticleBurst* b = burst("B", 7);
    ParticleBurst* c = burst("C", 0);
    ParticleBurst* d = burst("D", 0);
    for (auto* x : {a, b, c, d}) x->gameObject().setActive(true);
    world.advance(0.2);
    ASSERT_EQ(a->pieces().size(), b->pieces().size());
    for (size_t i = 0; i < a->pieces().size(); ++i) {
        EXPECT_EQ(a->pieces()[i].velocity, b->pieces()[i].velocity);
        EXPECT_EQ(a->pieces()[i].life, b->pieces()[i].life);
    }
    // A seed of 0 makes each burst take a seed of its own, unlike the shared 7 above.
    EXPECT_NE(c->seedUsed(), d->seedUsed());
    EXPECT_NE(c->pieces()[0].velocity, d->pieces()[0].velocity);
    // Started again (a prefab set off once more), a burst begins afresh.
    a->gameObject().setActive(false);
    EXPECT_TRUE(a->pieces().empty());
    a->gameObject().setActive(true);
    EXPECT_EQ(a->emitted(), 1);
}
