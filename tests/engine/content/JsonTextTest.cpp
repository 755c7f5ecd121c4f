/*
 * Fixes how JSON values become text and how that text becomes a 32-bit integer. Values are parsed,
 * looked up by key as text and only then read as numbers, so 40 and "40" end up alike. Whatever
 * cannot be found, parsed or converted comes back as an empty optional.
 */
#include "engine/content/JsonText.h"

#include <gtest/gtest.h>

using namespace wp;
using nlohmann::json;

namespace {

TEST(JsonTextTest, TextFormOfEachKindOfValue) {
    struct Case {
        const char* json;
        const char* text;
    };
    // A whole number loses its fraction, so 3.0 gives "3" while 0.5 stays. The largest unsigned
    // 64-bit value must keep every digit, which a conversion through double would not allow.
    // Arrays and objects give compact JSON.
    const Case cases[] = {
        {"true", "True"},
        {"false", "False"},
        {"\"True\"", "True"},
        {"\"true\"", "true"},  // a string keeps its case: not the text of a JSON true
        {"3", "3"},
        {"-12", "-12"},
        {"0", "0"},
        {"3.0", "3"},
        {"0.5", "0.5"},
        {"0.1", "0.1"},
        {"-2.25", "-2.25"},
        {"1e21", "1e+21"},
        {"18446744073709551615", "18446744073709551615"},
        {"\"1.2.0\"", "1.2.0"},
        {"\"\"", ""},
        {"\"a \\\"quoted\\\" word\"", "a \"quoted\" word"},
        {"null", ""},
        {"[1,\"a\"]", "[1,\"a\"]"},
        {"{\"admob\":40}", "{\"admob\":40}"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonText::of(json::parse(c.json)), c.text) << c.json;
}

TEST(JsonTextTest, KeysAndIntegers) {
    const json config = json::parse(
        R"({"update": 7, "interstitial": {"admob": "40", "saVideo": 30, "saIntertitial": 2.5},
            "banners": {"admobBanner": true, "saBanner": "true"}})");
    EXPECT_EQ(JsonText::at(config, "update"), "7");
    EXPECT_EQ(JsonText::at(config["banners"], "admobBanner"), "True");
    EXPECT_EQ(JsonText::at(config["banners"], "saBanner"), "true");
    EXPECT_EQ(JsonText::at(config, "Update"), std::nullopt) << "keys are exact";
    // The value under "update" is the number 7, which has no keys: the lookup gives nothing
    // instead of throwing.
    EXPECT_EQ(JsonText::at(config["update"], "x"), std::nullopt) << "not an object";

    const auto& weights = config["interstitial"];
    EXPECT_EQ(JsonText::toInt32(*JsonText::at(weights, "admob")), 40);
    EXPECT_EQ(JsonText::toInt32(*JsonText::at(weights, "saVideo")), 30);
    // The lookup itself succeeds with "2.5", and the conversion refuses it rather than rounding.
    EXPECT_EQ(JsonText::toInt32(*JsonText::at(weights, "saIntertitial")), std::nullopt);

    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Outer spaces and a plus sign are allowed, but the rest must be digits to the end: "12a"
    // fails instead of giving 12. One step past either limit is refused, not wrapped or clamped.
    // The lowest value is written as a subtraction because 2147483648 does not fit an int.
    const Case ints[] = {
        {"0", 0},
        {" 42 ", 42},
        {"-7", -7},
        {"+12", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"3.0", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
        {"True", std::nullopt},
    };
    for (const auto& c : ints)
        EXPECT_EQ(JsonText::toInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(JsonTextTest, ParseRefusesWhatIsNotJson) {
    // Input that breaks off is refused as a whole; the part read so far is not returned.
    EXPECT_EQ(JsonText::parse("{\"update\": 1"), std::nullopt);
    EXPECT_EQ(JsonText::parse("<html>offline</html>"), std::nullopt);
    EXPECT_EQ(JsonText::parse(""), std::nullopt);
    ASSERT_TRUE(JsonText::parse("{\"update\": 1}").has_value());
    EXPECT_EQ((*JsonText::parse("{\"update\": 1}"))["update"], 1);
}

}  // namespace
