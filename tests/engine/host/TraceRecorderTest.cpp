/*
 * Checks the recorder that collects scene changes, log lines and trace events, stamps them with
 * the world's time and hands them over on take. Events come from global calls to Trace and Log,
 * while scene changes arrive only while the recorder watches a scene manager. A second test fills
 * it past its capacity.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/host/TraceRecorder.h"

using namespace wp;

namespace {
struct OneSceneSource : SceneSource {
    struct Job : SceneBuildJob {
        std::string name;
        // The job is done on its first step, so a load needs no waiting.
        bool step() override { return true; }
        float progress() const override { return 1; }
        std::unique_ptr<Scene> take() override { return std::make_unique<Scene>(name); }
    };
    std::unique_ptr<SceneBuildJob> begin(const std::string& name) override {
        auto j = std::make_unique<Job>();
        j->name = name;
        return j;
    }
};
}  // namespace

TEST(TraceRecorderTest, StampsEventsWithWorldTimeAndEmptiesOnTake) {
    LogCapture quiet;
    World world;
    OneSceneSource source;
    world.scenes().setSource(&source);
    TraceRecorder rec;
    rec.watchScenes(world.scenes());

    world.scenes().loadScene("Menu");
    world.advance(1.0);
    Trace::emit(
        {{"kind", "audio"}, {"source", "Voice"}, {"clip", "audio/fx/pop"}, {"length", 0.5}});
    Log::write("hello");
    world.advance(0.5);
    Trace::emit({{"kind", "url"}, {"address", "https://example.test/"}});

    auto events = rec.take();
    // The four events are the scene load, the audio and log entries at 1.0 s, and the url entry at
    // 1.0 + 0.5 = 1.5 s.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].dump(), R"({"t":0.0,"kind":"scene","name":"Menu"})");
    EXPECT_EQ(events[1].dump(),
              R"({"t":1.0,"kind":"audio","source":"Voice","clip":"audio/fx/pop","length":0.5})");
    EXPECT_EQ(events[2].dump(), R"({"t":1.0,"kind":"log","text":"hello"})");
    EXPECT_EQ(events[3]["t"], 1.5);
    EXPECT_TRUE(rec.take().empty());

    rec.stopWatchingScenes();
    // The scene still loads, but the recorder no longer listens, so nothing is recorded.
    world.scenes().loadScene("Other");
    EXPECT_TRUE(rec.take().empty());
}

TEST(TraceRecorderTest, AFloodKeepsTheNewestEventsAndSaysHowManyWent) {
    LogCapture quiet;
    const size_t cap = 20, extra = 5;
    TraceRecorder rec(cap);
    for (size_t i = 0; i < cap + extra; ++i)
        Trace::emit({{"kind", "message"}, {"type", "n"}, {"data", int(i)}});
    // The protocol's own field order: type before data.
    EXPECT_EQ(rec.take().back().dump(), R"({"t":0.0,"kind":"message","type":"n","data":24})");
    // The take above emptied the recorder and reset its count of dropped events, so the notice
    // below says 5 and not 10.
    for (size_t i = 0; i < cap + extra; ++i)
        Trace::emit({{"kind", "message"}, {"type", "n"}, {"data", int(i)}});
    auto events = rec.take();
    // Of 25 events the newest 20 stay, with data 5 to 24, and a log entry about the 5 dropped ones
    // is put in front, which makes 21.
    ASSERT_EQ(events.size(), cap + 1);
    EXPECT_EQ(events[0]["kind"], "log");
    EXPECT_NE(events[0]["text"].get<std::string>().find("5 older events"), std::string::npos);
    EXPECT_EQ(events[1]["data"], int(extra));
    EXPECT_EQ(events.back()["data"], int(cap + extra - 1));
}
