// The real binary, headless, driven through its control protocol on the fixture scene.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e/ControlClient.h"

using nlohmann::json;
using wp::e2e::ControlClient;

namespace {

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("wordpets-e2e-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace

TEST(HeadlessHostTest, ObjectsListEveryLiveObjectWithItsColumns) {
    ControlClient game({"--scene", "PlatformTest"});
    auto square = game.object("Square");
    ASSERT_TRUE(square.is_object());
    for (const char* key : {"name", "path", "active", "drawn", "x", "y", "z", "sx", "sy", "sprite",
                            "text", "layer", "order", "components", "touchable"})
        EXPECT_TRUE(square.contains(key)) << key;
    EXPECT_EQ(square["path"], "Square");
    EXPECT_EQ(square["active"], true);
    EXPECT_EQ(square["drawn"], true);
    EXPECT_DOUBLE_EQ(square["x"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(square["y"].get<double>(), 6.0);
    EXPECT_EQ(square["sprite"], "pictures/platform/red-square");
    EXPECT_EQ(square["layer"], "Default");
    EXPECT_EQ(square["order"], 0);
    EXPECT_EQ(square["touchable"], false);
    EXPECT_FALSE(square.contains("anim"));

    auto title = game.object("Title");
    EXPECT_EQ(title["text"], "Word Pets");
    EXPECT_EQ(title["drawn"], true);
    EXPECT_EQ(title["order"], 1);

    auto pad = game.object("Pad");
    EXPECT_EQ(pad["touchable"], true);
    EXPECT_DOUBLE_EQ(pad["sx"].get<double>(), 2.0);
    EXPECT_EQ(pad["components"], json::array({"SpriteRenderer", "BoxCollider2D"}));

    // A UI element sits where its rectangle's centre shows: the button is anchored at 15%
    // of the screen's height, in the middle.
    auto button = game.object("Button");
    EXPECT_EQ(button["path"], "Canvas/Button");
    EXPECT_EQ(button["sprite"], "pictures/platform/button");
    EXPECT_EQ(button["layer"], "UI");
    EXPECT_NEAR(button["x"].get<double>(), 5.12, 1e-3);
    EXPECT_NEAR(button["y"].get<double>(), 0.15 * 7.68, 1e-3);
    EXPECT_EQ(game.object("Label")["text"], "Say it");

    auto speaker = game.object("Speaker");
    EXPECT_EQ(speaker["drawn"], false);
    EXPECT_EQ(speaker["sprite"], nullptr);
    EXPECT_EQ(speaker["text"], nullptr);
    EXPECT_EQ(speaker["layer"], nullptr);
    EXPECT_EQ(speaker["order"], nullptr);
    EXPECT_EQ(game.quit(), 0);
}

TEST(HeadlessHostTest, TappingTheButtonSpeaksItsClip) {
    ControlClient game({"--scene", "PlatformTest"});
    game.trace();
    game.advance(0.5);
    auto button = game.object("Button");
    game.tap(button["x"].get<double>(), button["y"].get<double>());
    auto audio = ControlClient::ofKind(game.trace(), "audio");
    ASSERT_EQ(audio.size(), 1u) << audio.dump();
    EXPECT_EQ(audio[0]["source"], "Speaker");
    EXPECT_EQ(audio[0]["clip"], "audio/platform/chime");
    EXPECT_DOUBLE_EQ(audio[0]["length"].get<double>(), 0.5);
    // Pressed in one frame, released after the next: the click lands at the end of the tap.
    EXPECT_NEAR(audio[0]["t"].get<double>(), 0.5 + 1.0 / 60, 1e-6);

    game.click("Button");
    EXPECT_EQ(ControlClient::ofKind(game.trace(), "audio").size(), 1u);
    game.click("Canvas/Button");
    EXPECT_EQ(ControlClient::ofKind(game.trace(), "audio").size(), 1u);

    // The sky and the world's own collider are not the button.
    game.tap(9.5, 7.0);
    game.tap(8.0, 2.0);
    EXPECT_TRUE(ControlClient::ofKind(game.trace(), "audio").empty());
    // A press that slides off the button before it lifts is no click.
    game.expectOk("down " + std::to_string(button["x"].get<double>()) + " " +
                  std::to_string(button["y"].get<double>()));
    game.advance(0.1);
    game.expectOk("move 9.5 7");
    game.advance(0.1);
    game.expectOk("up");
    EXPECT_TRUE(ControlClient::ofKind(game.trace(), "audio").empty());
    EXPECT_EQ(game.quit(), 0);
}

TEST(HeadlessHostTest, AdvanceRunsWholeFramesOfVirtualTime) {
    ControlClient game({"--scene", "PlatformTest"});
    EXPECT_DOUBLE_EQ(game.advance(1.0), 1.0);
    EXPECT_DOUBLE_EQ(game.advance(0), 1.0);
    // Less than a frame still runs one: time has to pass "until S seconds have passed".
    EXPECT_NEAR(game.advance(0.01), 1.0 + 1.0 / 60, 1e-6);
    EXPECT_NEAR(game.advance(2.5), 3.5 + 1.0 / 60, 1e-6);
}

TEST(HeadlessHostTest, TraceReportsTheSceneAndLogLinesOnce) {
    ControlClient game({"--scene", "PlatformTest"});
    auto first = game.trace();
    auto scenes = ControlClient::ofKind(first, "scene");
    ASSERT_EQ(scenes.size(), 1u) << first.dump();
    EXPECT_EQ(scenes[0]["name"], "PlatformTest");
    EXPECT_EQ(scenes[0]["t"], 0.0);
    EXPECT_TRUE(game.trace().empty()) << "events are reported once";

    // A bad command is the host's business, not the game's: the log of a refused click
    // stays quiet, but a missing scene asked for at start is in the trace.
    ControlClient empty({"--scene", "NoSuchScene"});
    auto logs = ControlClient::ofKind(empty.trace(), "log");
    bool named = false;
    for (const auto& l : logs)
        named = named || l["text"].get<std::string>().find("NoSuchScene") != std::string::npos;
    EXPECT_TRUE(named) << logs.dump();
    EXPECT_TRUE(empty.objects().empty());
}

// The red square (1x1 world units) stands at (2, 6); the camera looks at (5.12, 3.84) and
// shows 7.68 units of height, so its pixels follow from the screen size alone.
TEST(HeadlessHostTest, ScreenshotsPutAWorldPictureOnItsPixelsAtEveryAspect) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        ControlClient game({"--scene", "PlatformTest", "--size", size});
        const auto file = tempFile("shot-" + size + ".png");
        game.screenshot(file);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        EXPECT_EQ(png->w, w);
        EXPECT_EQ(png->h, h);

        const double ppu = h / 7.68;
        const double cx = w / 2.0 + (2 - 5.12) * ppu, cy = h / 2.0 - (6 - 3.84) * ppu;
        auto pixel = [&](double x, double y) {
            const auto* p =
                static_cast<const Uint8*>(png->pixels) + int(y) * png->pitch + int(x) * 4;
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        const std::array<int, 3> red{255, 0, 0}, sky{140, 204, 242};
        auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
            for (int i = 0; i < 3; ++i)
                if (std::abs(a[i] - b[i]) > 3) return false;
            return true;
        };
        const double in = 0.45 * ppu, out = 0.55 * ppu;  // inside and just outside the edges
        for (auto [dx, dy] : {std::pair{0.0, 0.0}, {-in, -in}, {in, in}, {-in, in}, {in, -in}})
            EXPECT_TRUE(near(pixel(cx + dx, cy + dy), red)) << "inside at " << dx << "," << dy;
        for (auto [dx, dy] : {std::pair{-out, 0.0}, {out, 0.0}, {0.0, -out}, {0.0, out}})
            EXPECT_TRUE(near(pixel(cx + dx, cy + dy), sky)) << "outside at " << dx << "," << dy;
        SDL_FreeSurface(png);
        std::filesystem::remove(file);
    }
}

TEST(HeadlessHostTest, BadCommandsAnswerAnErrorAndTheProgramGoesOn) {
    ControlClient game({"--scene", "PlatformTest"});
    for (const char* bad : {"fly away", "advance soon", "tap 1", "click Nobody",
                            "screenshot /no/such/folder/shot.png", ""}) {
        SCOPED_TRACE(bad);
        auto a = game.send(bad);
        EXPECT_EQ(a["ok"], false);
        EXPECT_TRUE(a["error"].is_string());
    }
    EXPECT_EQ(game.objects().size(), 8u);
    EXPECT_EQ(game.quit(), 0);
}

TEST(HeadlessHostTest, BadCommandLinesAndTheEndOfInputEndThePlainWay) {
    const std::string bin = ControlClient::binary();
    auto status = [](const std::string& cmd) {
        const int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    EXPECT_EQ(status(bin + " --size huge 2>/dev/null"), 2);
    EXPECT_EQ(status(bin + " --version >/dev/null"), 0);
    // No quit: the end of the input ends the program like quit does.
    EXPECT_EQ(
        status(bin + " --headless --control --content " + ControlClient::fixtureContent().string() +
               " --data-dir " + tempFile("eof-data").string() +
               " --scene PlatformTest </dev/null "
               ">/dev/null 2>&1"),
        0);
    std::filesystem::remove_all(tempFile("eof-data"));
}

// A data folder named on the command line that cannot be used must stop the program, and
// nothing may be written to the per-user folder instead.
TEST(HeadlessHostTest, AnUnusableDataFolderStopsTheProgramWithStatusTwo) {
    const auto home = tempFile("home");
    const auto file = tempFile("data-is-a-file");
    std::filesystem::create_directories(home);
    { std::ofstream(file) << "not a folder"; }
    const std::string run =
        "XDG_DATA_HOME=" + (home / "share").string() + " HOME=" + home.string() + " " +
        ControlClient::binary() + " --headless --control --content " +
        ControlClient::fixtureContent().string() + " --scene PlatformTest </dev/null 2>" +
        (home / "err").string() + " --data-dir ";
    for (const std::string& dir : {file.string(), std::string("''"), file.string() + "/sub"}) {
        SCOPED_TRACE(dir);
        const int rc = std::system((run + dir).c_str());
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), 2);
        std::ifstream err(home / "err");
        const std::string text((std::istreambuf_iterator<char>(err)), {});
        EXPECT_NE(text.find("--data-dir"), std::string::npos) << text;
        EXPECT_FALSE(std::filesystem::exists(home / "share")) << "wrote to the per-user folder";
    }
    std::filesystem::remove_all(home);
    std::filesystem::remove(file);
}

// Content named on the command line that is not there, or holds no game, stops the program
// like an unusable data folder does, rather than playing other content found elsewhere.
TEST(HeadlessHostTest, ContentThatIsNotThereStopsTheProgramWithStatusTwo) {
    const auto empty = tempFile("empty-content");
    std::filesystem::create_directories(empty);
    for (const std::string& dir : {empty.string(), tempFile("no-such-content").string()}) {
        SCOPED_TRACE(dir);
        const std::string err = tempFile("content-err").string();
        const int rc = std::system((ControlClient::binary() + " --headless --control --data-dir " +
                                    tempFile("content-data").string() + " --content=" + dir +
                                    " </dev/null >/dev/null 2>" + err)
                                       .c_str());
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), 2);
        std::ifstream in(err);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find("--content"), std::string::npos) << text;
    }
    std::filesystem::remove_all(empty);
    std::filesystem::remove_all(tempFile("content-data"));
    std::filesystem::remove(tempFile("content-err"));
}
