// The window host where there is no display to open a window on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e/ControlClient.h"

using wp::e2e::ControlClient;

namespace {

struct Outcome {
    int status = -1;
    std::string err;
};

// `driver`: SDL_VIDEODRIVER, or empty; `limit`: how long it may run.
Outcome runWithoutDisplay(const std::string& driver, const std::string& limit) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("wordpets-e2e-" + std::to_string(::getpid()) + "-nodisplay");
    std::filesystem::create_directories(dir);
    // A window that no one can see would play on forever; timeout ends such a run.
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
        (driver.empty() ? "" : "SDL_VIDEODRIVER=" + driver) + " XDG_RUNTIME_DIR=" + dir.string() +
        " timeout " + limit + " " + ControlClient::binary() + " --content " +
        ControlClient::fixtureContent().string() + " --data-dir " + (dir / "data").string() +
        " --scene PlatformTest </dev/null 2>" + (dir / "err").string() + " >/dev/null";
    const int rc = std::system(cmd.c_str());
    Outcome run;
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(dir / "err");
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace

TEST(WindowHostTest, WithoutADisplayItStopsWithStatusOneAndNamesHeadless) {
    const Outcome run = runWithoutDisplay("", "20");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

// Asked for by name, the invisible driver is taken (for checks of the window host itself).
TEST(WindowHostTest, TheOffscreenDriverRunsWhenAskedForByName) {
    const Outcome run = runWithoutDisplay("offscreen", "--preserve-status -s INT 2");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("no display"), std::string::npos) << run.err;
}
