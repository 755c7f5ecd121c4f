#include "engine/bus/MessageBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

using namespace wp;

namespace {

std::vector<std::string> g_heard;

struct Ear : Component {
    void OnText(const std::string& s) { g_heard.push_back(name() + " text " + s); }
    void OnInt(int v) { g_heard.push_back(name() + " int " + std::to_string(v)); }
    void OnFloat(float v) { g_heard.push_back(name() + " float " + std::to_string(v)); }
    void OnBool(bool v) { g_heard.push_back(name() + (v ? " bool true" : " bool false")); }
    void OnNothing() { g_heard.push_back(name() + " nothing"); }
    void OnAny(const MessageData& d) {
        g_heard.push_back(name() + " any " + std::string(messageDataKind(d)));
    }
};

// Not a component: a target the bus cannot watch, trusted to outlive its registration.
struct Sink {
    int calls = 0;
    void on(int) { ++calls; }
};

// Registers at awake, removes at deactivation, the way the game's listeners do.
struct Subscriber : Component {
    void awake() override { MessageBus::add("SUB", this, &Subscriber::OnSub); }
    void onDisable() override { MessageBus::remove("SUB", this, &Subscriber::OnSub); }
    void OnSub(int v) { g_heard.push_back("sub " + std::to_string(v)); }
};

struct MessageBusTest : ::testing::Test {
    World world;
    Scene* scene = world.scenes().activate(std::make_unique<Scene>("Test"));
    Ear* a = scene->createObject("a")->addComponent<Ear>();
    Ear* b = scene->createObject("b")->addComponent<Ear>();
    void SetUp() override {
        MessageBus::clear();
        g_heard.clear();
    }
    void TearDown() override { MessageBus::clear(); }
};

TEST_F(MessageBusTest, DeliversToEveryListenerBeforePostReturnsAndFreshValuesRemove) {
    MessageBus::post(this, "NOBODY", 1);  // no listener: nothing happens
    MessageBus::add("T", a, &Ear::OnInt);
    MessageBus::add("T", b, &Ear::OnInt);
    MessageBus::add("T", a, &Ear::OnInt);  // the same pair again: still one registration
    EXPECT_EQ(MessageBus::listenerCount("T"), 2u);

    MessageBus::post(this, "T", 7);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a int 7", "b int 7"}));

    // Removal builds a new listener value for the same pair, as components do.
    MessageBus::removeListener("T", MessageBus::Listener::of(a, &Ear::OnInt));
    EXPECT_FALSE(MessageBus::has("T", a, &Ear::OnInt));
    EXPECT_TRUE(MessageBus::has("T", b, &Ear::OnInt));
    MessageBus::remove("T", a, &Ear::OnFloat);  // not registered: changes nothing
    g_heard.clear();
    MessageBus::post(this, "T", 8);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"b int 8"}));

    // Types are compared exactly.
    g_heard.clear();
    MessageBus::post(this, "t", 9);
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(MessageBusTest, MessagePostedInsideAListenerIsDeliveredBeforeTheOuterPostGoesOn) {
    struct Relay : Component {
        void OnOuter(int) {
            g_heard.push_back("outer begins");
            MessageBus::post(this, "INNER", std::string("x"));
            g_heard.push_back("outer ends");
        }
    };
    auto* relay = scene->createObject("relay")->addComponent<Relay>();
    MessageBus::add("OUTER", relay, &Relay::OnOuter);
    MessageBus::add("OUTER", b, &Ear::OnInt);
    MessageBus::add("INNER", a, &Ear::OnText);
    MessageBus::post(this, "OUTER", 1);
    g_heard.push_back("post returned");
    EXPECT_EQ(g_heard, (std::vector<std::string>{"outer begins", "a text x", "outer ends",
                                                 "b int 1", "post returned"}));
}

TEST_F(MessageBusTest, WrongDataKindLogsOneLineAndSkipsOnlyThatListener) {
    struct Case {
        MessageData data;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {std::string("GameScene"), {"a text GameScene", "a nothing", "a any string"}},
        {std::int32_t{1}, {"a int 1", "a nothing", "a any int"}},
        {1.0f, {"a float 1.000000", "a nothing", "a any float"}},
        {true, {"a bool true", "a nothing", "a any bool"}},
        {MessageData{}, {"a nothing", "a any none"}},
    };
    MessageBus::add("D", a, &Ear::OnText);
    MessageBus::add("D", a, &Ear::OnInt);
    MessageBus::add("D", a, &Ear::OnFloat);
    MessageBus::add("D", a, &Ear::OnBool);
    MessageBus::add("D", a, &Ear::OnNothing);
    MessageBus::add("D", a, &Ear::OnAny);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(messageDataKind(c.data)));
        g_heard.clear();
        LogCapture log;
        MessageBus::post(this, "D", c.data);
        EXPECT_EQ(g_heard, c.heard);
        // Every typed listener but the matching one writes exactly one line.
        const size_t typed = 4, matching = c.data.index() == 0 ? 0 : 1;
        ASSERT_EQ(log.lines().size(), typed - matching);
        EXPECT_NE(log.lines()[0].find("D"), std::string::npos);
        EXPECT_NE(log.lines()[0].find("Ear on a"), std::string::npos) << log.lines()[0];
    }
    // An int is not a float: posters must send the exact kind.
    g_heard.clear();
    LogCapture log;
    MessageBus::post(this, "D", std::int32_t{2});
    EXPECT_TRUE(log.contains("D carries int but Ear on a expects float"));
}

TEST_F(MessageBusTest, AddingAndRemovingDuringDeliveryIsSafeAndDefined) {
    struct Meddler : Component {
        Ear* victim = nullptr;
        Ear* newcomer = nullptr;
        Sink* sinks = nullptr;
        void OnM(int v) {
            g_heard.push_back("meddler " + std::to_string(v));
            MessageBus::remove("M", victim, &Ear::OnInt);  // later in the list: not called
            MessageBus::remove("M", this, &Meddler::OnM);  // itself: fine
            MessageBus::add("M", newcomer, &Ear::OnInt);   // waits for the next post
            // Many additions force the registry's storage to grow mid-delivery.
            for (int i = 0; i < 64; ++i) MessageBus::add("M", &sinks[i], &Sink::on);
            if (v == 1) MessageBus::post(this, "M", 2);  // nested post of the same type
        }
    };
    auto* m = scene->createObject("m")->addComponent<Meddler>();
    auto* c = scene->createObject("c")->addComponent<Ear>();
    m->victim = b;
    m->newcomer = c;
    Sink sinks[64];
    m->sinks = sinks;
    MessageBus::add("M", a, &Ear::OnInt);
    MessageBus::add("M", m, &Meddler::OnM);
    MessageBus::add("M", b, &Ear::OnInt);

    MessageBus::post(this, "M", 1);
    // The nested post already sees the newcomer, registered at once; the outer delivery does
    // not reach it, nor the listener removed under it.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a int 1", "meddler 1", "a int 2", "c int 2"}));
    EXPECT_EQ(MessageBus::listenerCount("M"), 2u + 64u);
    EXPECT_EQ(sinks[63].calls, 1);

    g_heard.clear();
    MessageBus::post(this, "M", 3);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a int 3", "c int 3"}));
    EXPECT_EQ(sinks[0].calls, 2);
    MessageBus::clear();  // before the sinks go
}

TEST_F(MessageBusTest, ListenersFollowTheirComponentsAndAFreedTargetIsDroppedWithALogLine) {
    GameObject* obj = scene->createObject("s");
    obj->addComponent<Subscriber>();
    MessageBus::post(this, "SUB", 1);
    obj->setActive(false);  // removes at deactivation
    MessageBus::post(this, "SUB", 2);
    obj->setActive(true);  // registered at awake only: stays deaf
    MessageBus::post(this, "SUB", 3);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"sub 1"}));

    // A component that forgets to remove its listener and is freed.
    GameObject* forgetful = scene->createObject("forgetful");
    MessageBus::add("GONE", forgetful->addComponent<Ear>(), &Ear::OnInt);
    MessageBus::add("GONE", b, &Ear::OnInt);
    GameObject::destroy(forgetful);
    world.step(1.0 / 60);
    g_heard.clear();
    LogCapture log;
    MessageBus::post(this, "GONE", 5);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"b int 5"}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Ear")) << log.lines()[0];
    EXPECT_EQ(MessageBus::listenerCount("GONE"), 1u);
}

TEST_F(MessageBusTest, EveryPostIsTraced) {
    std::vector<nlohmann::json> events;
    Trace::setRecorder([&](nlohmann::json e) { events.push_back(std::move(e)); });
    MessageBus::post(this, "SHOWLOADING", "MainMenu");  // a literal travels as a string
    MessageBus::post(this, "QUESTIONOVER", 1.0f);
    MessageBus::post(this, "CORRECTANSWER", 1);
    MessageBus::post(this, "OnNetWorkCheck", false);
    MessageBus::post(this, "RATEUSPOPUP");
    Trace::setRecorder({});
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0],
              (nlohmann::json{{"kind", "message"}, {"type", "SHOWLOADING"}, {"data", "MainMenu"}}));
    EXPECT_EQ(events[1]["data"], 1.0);
    EXPECT_TRUE(events[1]["data"].is_number_float());
    EXPECT_EQ(events[2]["data"], 1);
    EXPECT_EQ(events[3]["data"], false);
    EXPECT_TRUE(events[4]["data"].is_null());
}

}  // namespace
