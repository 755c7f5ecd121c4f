/*
 * Hands argument lists to HostOptions::parse and checks either the options it returns or the
 * message it leaves in error. A refused list gives an empty result, so each test asserts that
 * there is one before reading fields from it. Separate values and defaults come first, then the
 * equals-sign form, then lists that must be refused.
 */
#include <gtest/gtest.h>

#include "engine/host/HostOptions.h"

using namespace wp;

TEST(HostOptionsTest, ParsesEveryOption) {
    std::string error;
    // Here --control comes together with --headless; on its own it is among the refused lists
    // below.
    auto o =
        HostOptions::parse({"--headless", "--control", "--data-dir", "/tmp/d", "--content", "c",
                            "--size", "1024x768", "--clock", "637000000000000000", "--scene",
                            "PlatformTest", "--frame-stats", "--renderer", "software"},
                           error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->control);
    EXPECT_TRUE(o->frameStats);
    EXPECT_FALSE(o->fullscreen);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->content, "c");
    EXPECT_EQ(o->width, 1024);
    EXPECT_EQ(o->height, 768);
    // This number is far beyond 32 bits, so the ticks have to be kept in a 64-bit integer.
    EXPECT_EQ(o->clockTicks, 637000000000000000);
    // The last moment of 9999 is a date the game can show.
    const auto last = HostOptions::parse({"--clock", "3155378975999999999"}, error);
    ASSERT_TRUE(last) << error;
    // One tick more, 3155378976000000000, is refused below, so the two tests pin the limit from
    // both sides.
    EXPECT_EQ(last->clockTicks, 3155378975999999999);
    EXPECT_EQ(o->scene, "PlatformTest");
    EXPECT_EQ(o->renderer, "software");

    auto d = HostOptions::parse({}, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->width, 1280);
    EXPECT_EQ(d->height, 720);
    // Clock and data folder have no default and stay unset, so "not given" can be told from any
    // given value, even an empty folder name.
    EXPECT_FALSE(d->clockTicks);
    EXPECT_FALSE(d->dataDir);

    // An empty folder name is kept as given, so the host can refuse it.
    auto empty = HostOptions::parse({"--data-dir", ""}, error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->dataDir, "");
    EXPECT_EQ(d->scene, HostOptions::defaultScene());
}

// "--opt=value" is "--opt value", for every option that takes one.
TEST(HostOptionsTest, TakesValuesAfterAnEqualsSign) {
    std::string error;
    // The data folder is given twice and the later one wins, so "/tmp/d" is what remains.
    auto o = HostOptions::parse({"--size=1024x768", "--data-dir=/tmp/a=b", "--content=c",
                                 "--clock=5", "--scene=PlatformTest", "--renderer=software",
                                 "--services=http://127.0.0.1:9/", "--data-dir=/tmp/d"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 1024);
    EXPECT_EQ(o->height, 768);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->content, "c");
    EXPECT_EQ(o->clockTicks, 5);
    EXPECT_EQ(o->scene, "PlatformTest");
    EXPECT_EQ(o->renderer, "software");
    EXPECT_EQ(o->services, "http://127.0.0.1:9/");
    // Only the first equals sign splits the argument; the value keeps the second. It is parsed
    // alone because the repeated option above hides it.
    auto first = HostOptions::parse({"--data-dir=/tmp/a=b"}, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->dataDir, "/tmp/a=b");
    // An empty value is refused for --content, though --data-dir accepts one.
    EXPECT_FALSE(HostOptions::parse({"--content="}, error));
    EXPECT_EQ(error, "--content needs a folder");
    EXPECT_FALSE(HostOptions::parse({"--fullscreen=yes"}, error));
    EXPECT_EQ(error, "--fullscreen takes no value");
    EXPECT_FALSE(HostOptions::parse({"--size=0x720"}, error));
    EXPECT_FALSE(HostOptions::parse({"--bogus=1"}, error));
    // The message quotes the name without the "=1" that followed it.
    EXPECT_EQ(error, "unknown option '--bogus'");
}

TEST(HostOptionsTest, RefusesBadCommandLines) {
    // The rows cover missing values, sizes that are malformed, zero or too large, clocks that are
    // negative, too late or not wholly digits, a misspelt option and a stray word.
    const std::vector<std::vector<std::string>> bad = {
        {"--size"},
        {"--size", "1280"},
        {"--size", "0x720"},
        {"--size", "axb"},
        {"--size", "99999x720"},
        {"--size", "1280x720x3"},
        {"--clock", "-5"},
        {"--clock", "9223372036854775807"},  // would run past any date the game can show
        {"--clock", "3155378976000000000"},  // 1 January 10000
        {"--clock", "12abc"},
        {"--clock"},
        {"--data-dir"},
        {"--renderer"},
        {"--fullscreenn"},
        {"--control"},
        {"extra"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.empty() ? "" : args[0] + (args.size() > 1 ? " " + args[1] : ""));
        // A fresh string for each row keeps an earlier row's message from passing the check for a
        // non-empty error.
        std::string error;
        EXPECT_FALSE(HostOptions::parse(args, error));
        EXPECT_FALSE(error.empty());
    }
}
