// The game's typeface as the system has it: Andika through fontconfig, and without it the
// system's own face with a line that says what is missing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "e2e/GameRun.h"
#include "engine/platform/SystemFonts.h"

using wp::e2e::ControlClient;
using wp::e2e::DataFolder;

namespace {

// Draws the pet choice (its pet's name is text) and returns the game's log.
std::string logOfTheChoice() {
    DataFolder data("font");
    ControlClient game(wp::e2e::gameArgs(data));
    game.advance(2.0);
    game.screenshot((data / "choice.png").string());
    EXPECT_EQ(game.quit(), 0);
    return game.log();
}

}  // namespace

TEST(FontTest, AndikaIsFoundThroughFontconfig) {
    const auto andika = wp::SystemFonts::match("Andika:bold");
    if (!andika || andika->family != "Andika") GTEST_SKIP() << "fonts-sil-andika is not installed";
    EXPECT_TRUE(andika->bold) << andika->file;
    const std::string log = logOfTheChoice();
    EXPECT_EQ(log.find("Text:"), std::string::npos) << log;
}

// A system without Andika (fontconfig shown only the DejaVu faces every Debian system has).
TEST(FontTest, WithoutAndikaTheSystemFaceDrawsTheWordsAndTheLogSaysSo) {
    const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
    if (!std::filesystem::is_directory(dejavu)) GTEST_SKIP() << "no DejaVu fonts to fall back on";
    wp::test::TempFolder conf("fontconfig");
    std::ofstream(conf / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        << "  <dir>" << dejavu.string() << "</dir>\n"
        << "  <cachedir>" << (conf / "cache").string() << "</cachedir>\n</fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", (conf / "fonts.conf").c_str(), 1);
    const std::string log = logOfTheChoice();
    ::unsetenv("FONTCONFIG_FILE");
    EXPECT_NE(log.find("Text: the Andika font was not found"), std::string::npos) << log;
    EXPECT_NE(log.find("fonts-sil-andika"), std::string::npos) << log;
    EXPECT_NE(log.find("using DejaVu Sans"), std::string::npos) << log;
    EXPECT_EQ(log.find("text is not drawn"), std::string::npos) << log;
}
