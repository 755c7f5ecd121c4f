// One frame of the engine under a busy scene: 1,000 objects updating, 200 tweens kept
// running, 100 routines waiting, and 1,000 posts to 3 listeners each. Reports the time of a
// frame and the heap allocations a frame makes once the scene has settled.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/bus/MessageBus.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {
// Replaces the global allocation functions so that g_allocations counts every allocation made
// through new, then times World::step under Google Benchmark. Each benchmark hands run() its own
// mix of loads; run() builds a BusyScene, whose constructor also settles it, and only then starts
// counting and timing.
std::size_t g_allocations = 0;
}

// The replacements below pair malloc with free on purpose; GCC sees the inlined pair as a
// mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    ++g_allocations;
    // malloc(0) may return null, which would read as a failure here, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    // Forwards to the single-object form, so an array is counted once.
    return operator new(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    ++g_allocations;
    const auto align = static_cast<std::size_t>(a);
    // aligned_alloc wants a size that is a multiple of the alignment, so n is rounded up: 100
    // bytes at alignment 64 gives 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released by plain free, so the aligned forms need nothing special.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using namespace wp;

constexpr double kStep = 1.0 / 60;
constexpr const char* kTypes[] = {"CORRECTANSWER",         "WRONGANSWER",    "MUNCHANSWER",
                                  "QUESTIONOVER",          "HidehideHigh",   "highFiveDropDown",
                                  "OnShakeParent",         "PARENTGATEHIDE", "OnGoToLink",
                                  "SUPERAWESOMEVIDEOSHOWN"};
constexpr int kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

// Trivial per-frame work, like a piece that watches its own position.
struct Drifter : Component {
    float phase = 0;
    void update(float dt) override {
        phase += dt;
        // Subtracting 1 instead of resetting to 0 keeps the remainder, so the cycle doesn't drift.
        if (phase > 1) phase -= 1;
    }
};

// Keeps one tween running: each completion starts the next leg.
struct Shuttle : Component {
    float span = 1;
    bool out = true;
    void start() override { leg(); }
    void leg() {
        // Flipped before use: out starts true, so the first leg heads for 0 and the second for
        // span.
        out = !out;
        // The duration grows with span, from 0.51 s at span 1 to 0.99 s at span 50, which spreads
        // the completions over different frames.
        Tweens::moveX(&gameObject(), out ? span : 0, 0.5f + span * 0.01f,
                      {.onComplete = [this] { leg(); }});
    }
};

struct Sleeper : Component {
    double period = 1;
    int wakes = 0;
    Routine doze() {
        for (;;) {
            co_await wait(period);
            ++wakes;
        }
    }
    void start() override { startRoutine(doze()); }
};

struct Listener3 : Component {
    int total = 0;
    void OnInt(int v) { total += v; }
};

struct Poster : Component {
    int posts = 1000;
    void update(float) override {
        // Cycles through the ten types, so 1,000 posts give each type 100, and with three
        // listeners per type a frame makes 3,000 OnInt calls.
        for (int i = 0; i < posts; ++i) MessageBus::post(this, kTypes[i % kTypeCount], 1);
    }
};

struct BusyScene {
    World world;
    // Initialised from world, so it must stay declared after it.
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("Bench"));

    BusyScene(int objects, int tweens, int routines, int posts) {
        Tweens::install(world);
        for (int i = 0; i < objects; ++i)
            scene->createObject("drifter" + std::to_string(i))->addComponent<Drifter>();
        for (int i = 0; i < tweens; ++i)
            scene->createObject("shuttle" + std::to_string(i))->addComponent<Shuttle>()->span =
                1.0f + static_cast<float>(i % 50);
        for (int i = 0; i < routines; ++i)
            scene->createObject("sleeper" + std::to_string(i))->addComponent<Sleeper>()->period =
                0.25 + 0.01 * i;
        // Without posts neither listeners nor poster exist, which keeps the bus out of the other
        // benchmarks.
        if (posts > 0) {
            for (int t = 0; t < kTypeCount; ++t)
                for (int k = 0; k < 3; ++k) {
                    auto* l = scene->createObject("ear")->addComponent<Listener3>();
                    MessageBus::add(kTypes[t], l, &Listener3::OnInt);
                }
            scene->createObject("poster")->addComponent<Poster>()->posts = posts;
        }
        // Settle: every pool and list reaches its working size.
        for (int i = 0; i < 600; ++i) world.step(kStep);
    }
    // The bus is reached through static calls and the library may run a benchmark function several
    // times, so registrations are dropped here, before the members and their listeners are
    // destroyed.
    ~BusyScene() { MessageBus::clear(); }
};

void run(benchmark::State& state, int objects, int tweens, int routines, int posts) {
    BusyScene busy(objects, tweens, routines, posts);
    const std::size_t before = g_allocations;
    for (auto _ : state) busy.world.step(kStep);
    const auto allocations = static_cast<double>(g_allocations - before);
    // kAvgIterations divides by the iteration count: 500 allocations over 1,000 frames show as
    // 0.5.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = Tweens::runningCount();
}

void BM_Frame(benchmark::State& state) {
    run(state, 1000, 200, 100, 1000);
}
void BM_Objects(benchmark::State& state) {
    run(state, 1000, 0, 0, 0);
}
void BM_Tweens(benchmark::State& state) {
    run(state, 0, 200, 0, 0);
}
void BM_Routines(benchmark::State& state) {
    run(state, 0, 0, 100, 0);
}
void BM_Posts(benchmark::State& state) {
    run(state, 0, 0, 0, 1000);
}

}  // namespace

BENCHMARK(BM_Frame);
BENCHMARK(BM_Objects);
BENCHMARK(BM_Tweens);
BENCHMARK(BM_Routines);
BENCHMARK(BM_Posts);
BENCHMARK_MAIN();
