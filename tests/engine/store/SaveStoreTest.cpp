/*
 * Stores typed values under string keys in a SaveStore and checks what a later store on the same
 * folder reads. Persistence is tested by opening another SaveStore, so the answers must come from
 * the file and not from the first store's memory. Failed loads give an empty optional and a log
 * line, and an unreadable file is renamed and read as empty. LogCapture is created after the setup
 * calls, so its counts cover only the calls under test.
 */
#include "engine/store/SaveStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/FullDisk.h"
#include "support/TempFolder.h"

namespace wp {
namespace {

using test::FullDisk;
using test::TempFolder;
using Names = std::vector<std::string>;

// Exposes differences that == hides, such as the sign of -0.0f, which must survive the trip
// through the file.
std::uint32_t bitsOf(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Builds numbered keys such as "f3" from 'f' and 3. The letter keeps floats, ints and strings
// apart, as all of them share one set of keys in the store.
std::string key(char prefix, std::size_t i) {
    return prefix + std::to_string(i);
}

TEST(SaveStore, EveryTypeComesBackExactlyAfterReopening) {
    using Lim = std::numeric_limits<float>;
    // Covers both zeros, denormals, the limits and the infinities, and values like 1/3 that come
    // back exactly only if enough digits are written.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       0.0f,
                                       1e-38f,
                                       Lim::denorm_min(),
                                       Lim::min(),
                                       Lim::max(),
                                       -Lim::max(),
                                       1.0f / 3.0f,
                                       16777216.0f,
                                       -2.5e-12f,
                                       Lim::infinity(),
                                       -Lim::infinity()};
    const std::vector<std::int32_t> ints = {0, -1, 3, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    const std::vector<std::string> strings = {"", "coda", "line\nbreak \"q\"", "\xc3\xa9t\xc3\xa9"};
    TempFolder dir;
    {
        // This store is gone before the next one opens, so nothing but the file can carry the
        // values over.
        SaveStore saves(dir.path());
        EXPECT_TRUE(saves.saveBool("Start", true));
        EXPECT_TRUE(saves.saveBool("off", false));
        for (std::size_t i = 0; i < floats.size(); ++i) saves.saveFloat(key('f', i), floats[i]);
        for (std::size_t i = 0; i < ints.size(); ++i) saves.saveInt(key('i', i), ints[i]);
        for (std::size_t i = 0; i < strings.size(); ++i) saves.saveString(key('s', i), strings[i]);
        // Kept out of the float list because NaN is not equal to itself; after loading, only isnan
        // is checked, not the bits.
        EXPECT_TRUE(saves.saveFloat("nan", Lim::quiet_NaN()));
        EXPECT_TRUE(saves.saveInt("currentCharacter", 1));
        EXPECT_TRUE(saves.saveInt("currentCharacter", 3));  // a later save replaces
    }
    LogCapture log;
    SaveStore saves(dir.path());
    EXPECT_EQ(saves.loadBool("Start"), true);
    // An empty optional is not equal to false, so this fails if the key is absent and passes only
    // for a stored false.
    EXPECT_EQ(saves.loadBool("off"), false);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        std::optional<float> f = saves.loadFloat(key('f', i));
        ASSERT_TRUE(f) << floats[i];
        EXPECT_EQ(bitsOf(*f), bitsOf(floats[i])) << floats[i];
    }
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(saves.loadInt(key('i', i)), ints[i]);
    for (std::size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(saves.loadString(key('s', i)), strings[i]);
    std::optional<float> nan = saves.loadFloat("nan");
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
    EXPECT_EQ(saves.loadInt("currentCharacter"), 3);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(dir.names(), Names{SaveStore::fileName});
}

TEST(SaveStore, AbsentKeysAndWrongTypesFailWithALogLine) {
    TempFolder dir;
    SaveStore saves(dir.path());
    saves.saveBool("Start", true);
    saves.saveInt("currentCharacter", 2);
    EXPECT_TRUE(saves.exists("Start"));
    EXPECT_FALSE(saves.exists("start"));  // keys are exact

    LogCapture log;
    // Five failing loads: one absent key, then four of the wrong type. An int is not converted to
    // a float, a string or a bool.
    EXPECT_FALSE(saves.loadBool("start"));
    EXPECT_FALSE(saves.loadInt("Start"));
    EXPECT_FALSE(saves.loadFloat("currentCharacter"));
    EXPECT_FALSE(saves.loadString("currentCharacter"));
    EXPECT_FALSE(saves.loadBool("currentCharacter"));
    ASSERT_EQ(log.lines().size(), 5u);
    // Index 1 is the second load above, the one that asks for the bool "Start" as an int32.
    EXPECT_EQ(log.lines()[1], "Save value \"Start\" is a bool, not an int32");
    // A failed load changes nothing.
    EXPECT_EQ(saves.loadInt("currentCharacter"), 2);
}

TEST(SaveStore, DeletionsPersist) {
    TempFolder dir;
    {
        SaveStore saves(dir.path());
        saves.saveBool("Start", true);
        saves.saveInt("currentCharacter", 1);
        EXPECT_TRUE(saves.deleteKey("Start"));
    }
    {
        // Opened after the first store has closed, so the missing "Start" shows that the deletion
        // reached the file and the other key survived it.
        SaveStore saves(dir.path());
        EXPECT_FALSE(saves.exists("Start"));
        EXPECT_TRUE(saves.exists("currentCharacter"));
        EXPECT_TRUE(saves.deleteAll());
    }
    EXPECT_FALSE(SaveStore(dir.path()).exists("currentCharacter"));
}

TEST(SaveStore, UnreadableFilesAreSetAsideAndReadAsEmpty) {
    // Puts the text in as the value of "Start". The text may also close that value and add more,
    // which is how the "key twice" case gets its second "Start".
    auto doc = [](const std::string& entry) {
        return R"({"format": "wordpets-savefile", "version": 1, "values": {"Start": )" + entry +
               "}}";
    };
    // The torn document ends after 40 characters, inside the word "version". The two cases with
    // repeated keys hold both true and false, so reading them would mean picking one silently; the
    // whole file is refused instead.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"torn", doc(R"({"type": "bool", "value": true})").substr(0, 40)},
        {"untyped", doc("true")},
        {"unknown type", doc(R"({"type": "double", "value": 1.0})")},
        {"type and value disagree", doc(R"({"type": "int32", "value": "1"})")},
        {"float not as text", doc(R"({"type": "float", "value": 0.5})")},
        {"float text with junk", doc(R"({"type": "float", "value": "0.5x"})")},
        {"preferences file", R"({"format": "wordpets-preferences", "version": 1, "values": {}})"},
        {"key twice", doc(R"({"type": "bool", "value": true}, "Start": {"type": "bool",
                             "value": false})")},
        {"key twice inside an entry", doc(R"({"type": "bool", "value": true, "value": false})")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        TempFolder dir;
        TempFolder::put(dir / SaveStore::fileName, bytes);
        // Must exist before the store is opened, so that a line logged while opening is counted.
        LogCapture log;
        SaveStore saves(dir.path());
        EXPECT_FALSE(saves.exists("Start"));
        EXPECT_EQ(log.lines().size(), 1u);
        // The original name is free again, and the full content stays under the new one.
        EXPECT_EQ(dir.names(), Names{"savefile.json.corrupt-1"});
        EXPECT_EQ(TempFolder::get(dir / "savefile.json.corrupt-1"), bytes);
    }
    TempFolder dir;
    // The same template with a sound entry loads, so the refusals above come from the entries and
    // not from the template.
    TempFolder::put(dir / SaveStore::fileName, doc(R"({"type": "bool", "value": true})"));
    EXPECT_EQ(SaveStore(dir.path()).loadBool("Start"), true);
}

TEST(SaveStore, AFailedWriteKeepsTheFileOnDiskAsItWas) {
    TempFolder dir;
    SaveStore saves(dir.path());
    ASSERT_TRUE(saves.saveInt("currentCharacter", 1));
    {
        // While this lives, writing fails; the value 2 must then be reported as not saved.
        FullDisk fullDisk;
        LogCapture log;
        EXPECT_FALSE(saves.saveInt("currentCharacter", 2));
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // Asks a second store, because only a fresh read shows what the disk holds.
    EXPECT_EQ(SaveStore(dir.path()).loadInt("currentCharacter"), 1);
    EXPECT_EQ(dir.names(), Names{SaveStore::fileName});
}

}  // namespace
}  // namespace wp
