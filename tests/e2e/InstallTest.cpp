// The installed game: `cmake --install` of this build into a fresh prefix lays out the
// binaries, the content, the desktop entry, the metainfo, the icons, the man pages, the
// screenshots and the copyright; the
// desktop validators accept the entry and the metainfo; and the installed binary, started
// from another working folder with no content or data option, finds its content in its own
// prefix, keeps its data in the per-user data folder and plays a question.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/PipedChild.h"
#include "e2e/PopBalloonPlay.h"
#include "support/TempFolder.h"

using nlohmann::json;
using wp::e2e::ControlClient;
using wp::e2e::runToEnd;
using wp::e2e::TraceLog;
using namespace wp::e2e::popballoon;
namespace fs = std::filesystem;

namespace {

const std::string kAppId = "org.wordpets.WordPets";

}  // namespace

TEST(InstallE2E, TheInstalledGameValidatesAndPlaysFromItsOwnPrefix) {
    wp::test::TempFolder root("install");
    const fs::path prefix = root / "prefix";
    const fs::path log = root / "command.log";
    std::string out;
    ASSERT_EQ(
        runToEnd({WORDPETS_CMAKE, "--install", WORDPETS_BUILD_DIR, "--prefix", prefix.string()},
                 out, log),
        0)
        << out;

    // What a desktop and a package expect where they look for it.
    const fs::path share = prefix / "share";
    std::vector<fs::path> expected = {
        prefix / "games" / "wordpets",
        prefix / "games" / "wordpets-services",
        share / "wordpets" / "content" / "scenes" / "Start.json",
        share / "wordpets" / "content" / "services" / "adconfig.json",
        share / "applications" / (kAppId + ".desktop"),
        share / "metainfo" / (kAppId + ".metainfo.xml"),
        share / "icons" / "hicolor" / "scalable" / "apps" / (kAppId + ".svg"),
        share / "man" / "man6" / "wordpets.6.gz",
        share / "man" / "man6" / "wordpets-services.6.gz",  // the same page
        share / "doc" / "wordpets" / "copyright",
        share / "doc" / "wordpets" / "changelog.gz",
        share / "wordpets" / "screenshots" / "main-menu.png",
    };
    for (const char* size : {"48x48", "64x64", "128x128", "256x256", "512x512"})
        expected.push_back(share / "icons" / "hicolor" / size / "apps" / (kAppId + ".png"));
    for (const fs::path& f : expected) EXPECT_TRUE(fs::is_regular_file(f)) << f;
    // The content folder doubles as CMake's build folder of content/; none of that goes in.
    EXPECT_FALSE(fs::exists(share / "wordpets" / "content" / "CMakeFiles"));
    EXPECT_FALSE(fs::exists(share / "wordpets" / "content" / "cmake_install.cmake"));
    // Nor the content build's own records of what it made.
    for (const auto& e : fs::recursive_directory_iterator(share / "wordpets" / "content"))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();

    EXPECT_EQ(runToEnd({"desktop-file-validate",
                        (share / "applications" / (kAppId + ".desktop")).string()},
                       out, log),
              0)
        << out;
    EXPECT_EQ(out, "") << "desktop-file-validate has remarks";
    const std::string metainfo = (share / "metainfo" / (kAppId + ".metainfo.xml")).string();
    EXPECT_EQ(runToEnd({"appstreamcli", "validate", "--pedantic", "--no-net", metainfo}, out, log),
              0)
        << out;
    EXPECT_EQ(runToEnd({"appstream-util", "validate", "--nonet", metainfo}, out, log), 0) << out;

    // Started as the menu entry starts it: no options, some other working folder, the
    // per-user data folder of this user (here a fresh one).
    const fs::path elsewhere = root / "elsewhere";
    const fs::path userData = root / "user-data";
    fs::create_directories(elsewhere);
    ::setenv("XDG_DATA_HOME", userData.c_str(), 1);
    const ControlClient::Program installed{(prefix / "games" / "wordpets").string(), elsewhere};
    {
        ControlClient first(installed, {});
        first.advance(0.5);
        EXPECT_EQ(first.quit(), 0);
        EXPECT_NE(first.log().find("Content folder " +
                                   (share / "wordpets" / "content").lexically_normal().string()),
                  std::string::npos)
            << first.log();
    }
    ControlClient game(installed, {});
    TraceLog run{game};
    ASSERT_TRUE(intoPopBalloon(game)) << game.log();
    ASSERT_TRUE(game.advanceUntil(balloonsUp, 10.0));
    run.pull();
    const std::string word = spokenWord(run.events);
    const json objects = game.objects();
    const int right = balloonShowing(objects, word);
    ASSERT_GE(right, 0) << "no balloon shows \"" << word << "\"";
    const double t0 = game.advance(0);
    ASSERT_TRUE(tapBalloon(game, objects, right));
    game.advance(3.1);
    run.pull();
    const json after = run.since(t0);
    EXPECT_NE(TraceLog::firstMessage(after, wp::msg::CorrectAnswer.name), nullptr);
    EXPECT_NE(TraceLog::firstClip(after, "audio/questions/pop-balloon-with-the-word"), nullptr)
        << "the next question";
    EXPECT_EQ(game.quit(), 0);

    // Saves went to the per-user data folder, nothing into the working folder.
    std::error_code ec;
    EXPECT_FALSE(fs::is_empty(userData / "WordPets" / "WordPets", ec)) << ec.message();
    EXPECT_TRUE(fs::is_empty(elsewhere));
}
