/*
 * Drives a ControlSession one text line at a time and checks both sides of it: the JSON reply that
 * handle returns, and the calls that reach the target behind it. FakeTarget writes its input and
 * picture calls into one list, so a single comparison proves their order as well as their
 * arguments. Each test builds its own target and a session over it, so nothing carries over
 * between tests. One test walks through accepted commands; the other sends refused ones and then
 * shows that the same session still works.
 */
#include <gtest/gtest.h>

#include "engine/host/ControlSession.h"

using namespace wp;

namespace {

// Records what the session asked of its target, in order.
struct FakeTarget : ControlTarget {
    std::vector<std::string> calls;
    double time = 0;

    double advance(double s) override {
        // std::to_string prints six decimals, so 0.5 is recorded as "advance 0.500000" and the
        // expected lists must spell numbers that way.
        calls.push_back("advance " + std::to_string(s));
        // The clock is a running sum, and the session's "t" is this total, not the length of the
        // step.
        time += s;
        return time;
    }
    void frame() override { calls.push_back("frame"); }
    void pointerDown(Vec2 p) override {
        calls.push_back("down " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    void pointerMove(Vec2 p) override {
        calls.push_back("move " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    void pointerUp() override { calls.push_back("up"); }
    std::optional<ClickAim> aimClick(const std::string& name, std::string& error) override {
        // Only this name resolves. The point (2, 3) shows up in the click's "down" entry, and the
        // path comes back in the reply as "hit".
        if (name == "Play Button") return ClickAim{{2, 3}, "Canvas/Play Button"};
        error = "no live object named '" + name + "'";
        return std::nullopt;
    }
    // Neither objects nor trace adds to calls, so they can be checked by their replies alone.
    nlohmann::ordered_json objects() override { return nlohmann::ordered_json::array({1}); }
    nlohmann::ordered_json trace() override { return nlohmann::ordered_json::array(); }
    bool screenshot(const std::string& file, bool texts, std::string& error) override {
        // The call is recorded before the path is judged, so a failed write still leaves an entry;
        // the bad-command test counts on that.
        calls.push_back((texts ? "screenshot " : "backdrop ") + file);
        if (file.starts_with("/missing/")) {
            error = "cannot write " + file;
            return false;
        }
        return true;
    }
};

nlohmann::json answer(ControlSession& s, const std::string& line) {
    // A reply that is not valid JSON makes parse throw, which fails the test.
    return nlohmann::json::parse(s.handle(line));
}

}  // namespace

TEST(ControlSessionTest, CommandsReachTheTargetInProtocolOrder) {
    FakeTarget t;
    ControlSession s(t);
    EXPECT_EQ(s.handle("advance 0.5"), R"({"ok":true,"t":0.5})");
    EXPECT_EQ(s.handle("down 1 2"), R"({"ok":true})");
    EXPECT_EQ(s.handle("move 1.5 -2"), R"({"ok":true})");
    EXPECT_EQ(s.handle("up"), R"({"ok":true})");
    // The trailing carriage return must be dropped, as a line ending in CR LF would bring one. One
    // tap reaches the target as down, frame, up.
    EXPECT_EQ(s.handle("tap 4 5\r"), R"({"ok":true})");
    EXPECT_EQ(s.handle("click Play Button"), R"({"ok":true,"hit":"Canvas/Play Button"})");
    // The rest of the line is the file name, so a space in it survives without quotes.
    EXPECT_EQ(s.handle("screenshot /tmp/a b.png"), R"({"ok":true})");
    EXPECT_EQ(s.handle("backdrop /tmp/c.png"), R"({"ok":true})");
    EXPECT_EQ(s.handle("objects"), R"({"ok":true,"objects":[1]})");
    EXPECT_EQ(s.handle("trace"), R"({"ok":true,"events":[]})");
    EXPECT_FALSE(s.quitRequested());
    EXPECT_EQ(s.handle("quit"), R"({"ok":true})");
    EXPECT_TRUE(s.quitRequested());

    const std::vector<std::string> expected = {"advance 0.500000",
                                               "down 1.000000 2.000000",
                                               "move 1.500000 -2.000000",
                                               "up",
                                               "down 4.000000 5.000000",
                                               "frame",
                                               "up",
                                               "down 2.000000 3.000000",
                                               "frame",
                                               "up",
                                               "screenshot /tmp/a b.png",
                                               "backdrop /tmp/c.png"};
    // Eight of the commands make these twelve entries, because tap and click give three each;
    // objects, trace and quit give none.
    EXPECT_EQ(t.calls, expected);
}

TEST(ControlSessionTest, BadCommandsAnswerAnErrorAndTheSessionGoesOn) {
    FakeTarget t;
    ControlSession s(t);
    // Most of these fail on their own wording: a missing, extra, negative, oversized or non-finite
    // argument, an unknown word, or the wrong letter case. "click Nobody" and "screenshot
    // /missing/a.png" are well formed and are turned down by the target instead.
    const char* bad[] = {"",
                         "   ",
                         "fly",
                         "advance",
                         "advance -1",
                         "advance abc",
                         "advance nan",
                         "advance 1e9",
                         "advance 1 2",
                         "down 1",
                         "down 1 2 3",
                         "tap x y",
                         "move inf 0",
                         "up now",
                         "click",
                         "click Nobody",
                         "objects all",
                         "trace 2",
                         "screenshot",
                         "screenshot /missing/a.png",
                         "backdrop",
                         "text",
                         "text hello",
                         "quit now",
                         "ADVANCE 1"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        auto j = answer(s, line);
        EXPECT_EQ(j["ok"], false);
        EXPECT_TRUE(j["error"].is_string());
        EXPECT_FALSE(j["error"].get<std::string>().empty());
    }
    // The target's own error text reaches the reply unchanged.
    EXPECT_EQ(answer(s, "click Nobody")["error"], "no live object named 'Nobody'");
    EXPECT_EQ(answer(s, "text hello")["error"], "no text field has the focus");
    // Nothing moved the pointer or the clock along the way.
    EXPECT_EQ(t.calls, std::vector<std::string>{"screenshot /missing/a.png"});
    // Zero is a valid step, unlike -1, and the total of 0.0 confirms that no refused advance added
    // time.
    EXPECT_EQ(s.handle("advance 0"), R"({"ok":true,"t":0.0})");
    EXPECT_FALSE(s.quitRequested());
}
