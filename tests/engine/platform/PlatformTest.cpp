/*
 * Checks which addresses Platform hands to the system and where it keeps its data. The address
 * test swaps in a handler that records instead of opening. The folder tests work below the temp
 * directory, in folders that carry the process id so that parallel runs do not collide. Handler
 * and environment variables belong to the whole process, so the tests that replace them put the
 * old ones back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

using namespace wp;

TEST(PlatformTest, OnlyWebMailAndStoreAddressesGoOut) {
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.test/privacy", true},
        {"http://example.test", true},
        {"HTTPS://EXAMPLE.TEST/", true},
        {"mailto:support@example.test?subject=Word%20Pets", true},
        {"market://details?id=test.wordpets", true},
        {"itms-apps://itunes.example.test/app/id1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.test/", false},
        {"intent://scan/#Intent;end", false},
        {"", false},
        {"example.test/page", false},
        {"mailto:", false},
        {"https://", false},
        {"https://example.test/\nrm -rf", false},
    };
    std::vector<std::string> handed;
    // The handler holds a reference to the local list, so the previous one must be back in place
    // before the test returns.
    auto previous = Platform::setAddressHandler([&](const std::string& a) {
        handed.push_back(a);
        return true;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // A fresh capture for each row keeps a refusal logged for an earlier address from counting
        // for this one.
        LogCapture log;
        handed.clear();
        EXPECT_EQ(Platform::openAddress(c.address), c.opens);
        EXPECT_EQ(handed.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(log.contains("refused"), !c.opens);
    }
    Platform::setAddressHandler(previous);
}

TEST(PlatformTest, DataFolderEndsInASeparatorAndBadFoldersAreRefused) {
    const auto base =
        std::filesystem::temp_directory_path() / ("wp_platform_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    const auto folder = (base / "nested" / "data").string();

    // Neither "nested" nor "data" exists yet, so setting the folder has to create the whole path.
    ASSERT_TRUE(Platform::setDataFolder(folder));
    EXPECT_EQ(Platform::dataFolder(), folder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    ASSERT_TRUE(Platform::setDataFolder(folder + "/"));
    EXPECT_EQ(Platform::dataFolder(), folder + "/") << "no doubled separator";

    // A plain file cannot be the data folder; the folder in use stays.
    const auto file = (base / "plain.txt").string();
    std::ofstream(file) << "x";
    LogCapture log;
    EXPECT_FALSE(Platform::setDataFolder(file));
    EXPECT_FALSE(Platform::setDataFolder(""));
    EXPECT_EQ(Platform::dataFolder(), folder + "/");
    // One line for the plain file and one for the empty name.
    EXPECT_EQ(log.lines().size(), 2u);
    std::filesystem::remove_all(base);

    EXPECT_EQ(Platform::version(), WORDPETS_VERSION);
}

// The per-user folder follows XDG_DATA_HOME when it is an absolute path, and ~/.local/share
// when it is unset, empty or relative, never the root or the working folder.
TEST(PlatformTest, TheDefaultDataFolderIsThePerUserXdgDataFolder) {
    const auto base =
        std::filesystem::temp_directory_path() / ("wp_platform_xdg_" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    const std::string home = (base / "home").string();
    const std::string xdg = (base / "xdg").string();
    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    // Unset and empty are separate rows because getenv tells them apart: null for the first, an
    // empty string for the second.
    const Case cases[] = {
        {"unset", std::nullopt, home + "/.local/share/WordPets/WordPets/"},
        {"absolute", xdg, xdg + "/WordPets/WordPets/"},
        {"empty", std::string(), home + "/.local/share/WordPets/WordPets/"},
        {"relative", std::string("data"), home + "/.local/share/WordPets/WordPets/"},
    };
    const char* oldHome = std::getenv("HOME");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied into strings because a later setenv may invalidate the pointers from getenv. An empty
    // optional records that the variable was not set, so that restoring removes it again rather
    // than leaving it empty.
    const std::optional<std::string> savedHome =
        oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    const std::optional<std::string> savedXdg =
        oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    ::setenv("HOME", home.c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdgDataHome)
            ::setenv("XDG_DATA_HOME", c.xdgDataHome->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        // The environment changes between rows within one process, so the folder must be worked
        // out anew on each call, and it must exist when the call returns.
        const std::string folder = Platform::defaultDataFolder();
        EXPECT_EQ(folder, c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    // The environment outlives this test, so both variables go back before the folders they point
    // to are removed.
    restore("HOME", savedHome);
    restore("XDG_DATA_HOME", savedXdg);
    std::filesystem::remove_all(base);
}
