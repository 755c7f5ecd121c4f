/*
 * Writes preferences through one store and reads them through another on the same folder, so the
 * answers come from disk and not from memory. Bad input is planted straight into the file before a
 * store is opened, since opening is what reads it and sets it aside. The tests then check three
 * things together: the values, the names left in the folder and the number of log lines. FullDisk
 * makes writes fail, to show that the last good file survives.
 */
#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/store/FullDisk.h"
#include "support/TempFolder.h"

namespace wp {
namespace {

using test::FullDisk;
using test::TempFolder;
using Names = std::vector<std::string>;

TEST(PreferenceStore, ValuesSurviveReopeningAndAbsentKeysReadAsDefaults) {
    TempFolder dir;
    // Covers both ends of the 32-bit range, and a 0 that has to be told apart from an absent key.
    const std::vector<std::pair<std::string, std::int32_t>> ints = {
        {"level", 5},
        {"music", 0},
        {"neg", -1},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()}};
    // Quotes, a line break and a backslash need escaping in JSON. An empty value and an empty key
    // are both allowed.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"jsonversion", "1.2.3"},
        {"empty", ""},
        {"quoted", "a \"b\"\n\\c"},
        {"unicode", "\xc3\xbc\xe2\x98\x85"},
        {"", "empty key"}};
    {
        // The first store is closed at the end of this block, before the second one opens the same
        // folder.
        PreferenceStore prefs(dir.path());
        for (const auto& [k, v] : ints) EXPECT_TRUE(prefs.setInt(k, v));
        for (const auto& [k, v] : strings) EXPECT_TRUE(prefs.setString(k, v));
        EXPECT_TRUE(prefs.setInt("level", 2));  // a later set replaces
    }
    LogCapture log;
    PreferenceStore prefs(dir.path());
    // "level" was set twice, to 5 and then to 2, and the later value counts.
    for (const auto& [k, v] : ints) EXPECT_EQ(prefs.getInt(k), k == "level" ? 2 : v) << k;
    for (const auto& [k, v] : strings) EXPECT_EQ(prefs.getString(k), v) << k;
    // getInt() gives 0 for this key and for an absent one, so hasKey() is what tells them apart.
    EXPECT_TRUE(prefs.hasKey("music"));

    EXPECT_FALSE(prefs.hasKey("pet"));
    EXPECT_EQ(prefs.getInt("pet"), 0);
    EXPECT_EQ(prefs.getString("pet"), "");
    // Asking for a key that isn't there is normal use and leaves no log line.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(dir.names(), Names{PreferenceStore::fileName});
}

TEST(PreferenceStore, ReadingAKeyAsTheOtherTypeGivesTheDefaultWithALogLine) {
    TempFolder dir;
    PreferenceStore prefs(dir.path());
    prefs.setString("word", "cat");
    prefs.setInt("level", 3);
    LogCapture log;
    // "word" exists as text, so this gives 0 with a log line and makes no attempt at conversion.
    // The next line is the same the other way round.
    EXPECT_EQ(prefs.getInt("word"), 0);
    EXPECT_EQ(prefs.getString("level"), "");
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(PreferenceStore, DeletionsPersist) {
    TempFolder dir;
    {
        PreferenceStore prefs(dir.path());
        prefs.setInt("level", 1);
        prefs.setInt("music", 1);
        prefs.setString("jsonversion", "7");
        EXPECT_TRUE(prefs.deleteKey("music"));
        // Deleting an absent key counts as success.
        EXPECT_TRUE(prefs.deleteKey("never there"));
    }
    {
        PreferenceStore prefs(dir.path());
        // Just the deleted key is gone; its neighbour "level" keeps its value.
        EXPECT_FALSE(prefs.hasKey("music"));
        EXPECT_EQ(prefs.getInt("level"), 1);
        EXPECT_TRUE(prefs.deleteAll());
        EXPECT_FALSE(prefs.hasKey("level"));
    }
    // A third store shows that deleteAll() reached the disk and didn't merely empty the second
    // store.
    PreferenceStore prefs(dir.path());
    EXPECT_FALSE(prefs.hasKey("level"));
    EXPECT_FALSE(prefs.hasKey("jsonversion"));
}

TEST(PreferenceStore, UnreadableFilesAreSetAsideAndReadAsEmpty) {
    const std::string valid =
        R"({"format": "wordpets-preferences", "version": 1, "values": {"level": 4}})";
    // Some of these are broken JSON and others parse but are still refused. 2147483648 is one more
    // than the largest 32-bit int, and a key given twice makes the file bad instead of letting one
    // of its values win.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"garbage", "\x01\x02 not json"},
        {"torn", valid.substr(0, valid.size() / 2)},
        {"foreign JSON", R"({"level": 4})"},
        {"newer version", R"({"format": "wordpets-preferences", "version": 2, "values": {}})"},
        {"float value", R"({"format": "wordpets-preferences", "version": 1,
                           "values": {"level": 1.5}})"},
        {"int out of range", R"({"format": "wordpets-preferences", "version": 1,
                                "values": {"level": 2147483648}})"},
        {"key twice", R"({"format": "wordpets-preferences", "version": 1,
                         "values": {"level": 4, "music": 1, "level": 5}})"},
        {"envelope key twice", R"({"format": "wordpets-preferences", "version": 1,
                                  "values": {"level": 4}, "values": {}})"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        TempFolder dir;
        const auto file = dir / PreferenceStore::fileName;
        // The file has to be there before the store is made, because the constructor reads it.
        TempFolder::put(file, bytes);
        LogCapture log;
        PreferenceStore prefs(dir.path());
        // Several cases do hold a "level", but nothing is rescued from a file that is refused.
        EXPECT_FALSE(prefs.hasKey("level"));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(dir.names(), Names{"preferences.json.corrupt-1"});
        // The bytes are kept exactly as found, so the contents can still be looked at later.
        EXPECT_EQ(TempFolder::get(dir / "preferences.json.corrupt-1"), bytes);

        // The store goes on working, and a second corruption keeps the first one.
        EXPECT_TRUE(prefs.setInt("level", 2));
        EXPECT_EQ(PreferenceStore(dir.path()).getInt("level"), 2);
        // Overwrites the good file that setInt() has just written, so the next store meets a
        // second bad one.
        TempFolder::put(file, "also bad");
        PreferenceStore again(dir.path());
        EXPECT_EQ(dir.names(), (Names{"preferences.json.corrupt-1", "preferences.json.corrupt-2"}));
        EXPECT_EQ(TempFolder::get(dir / "preferences.json.corrupt-1"), bytes);
    }
    // A valid file reads, for contrast with the cases above.
    TempFolder dir;
    TempFolder::put(dir / PreferenceStore::fileName, valid);
    EXPECT_EQ(PreferenceStore(dir.path()).getInt("level"), 4);
}

TEST(PreferenceStore, AFailedWriteKeepsTheFileOnDiskAsItWas) {
    TempFolder dir;
    PreferenceStore prefs(dir.path());
    // Written before the disk fills up, so there is a good file to lose.
    ASSERT_TRUE(prefs.setInt("level", 2));
    {
        FullDisk fullDisk;
        LogCapture log;
        EXPECT_FALSE(prefs.setInt("level", 3));
        EXPECT_FALSE(prefs.deleteAll());
        // One line for each of the two refused changes.
        EXPECT_EQ(log.lines().size(), 2u);
    }
    // Read through a new store, so this is what the disk holds: neither the 3 nor the deletion got
    // there.
    EXPECT_EQ(PreferenceStore(dir.path()).getInt("level"), 2);
    EXPECT_EQ(dir.names(), Names{PreferenceStore::fileName});
}

TEST(PreferenceStore, RefusesTextThatIsNotUtf8) {
    TempFolder dir;
    PreferenceStore prefs(dir.path());
    LogCapture log;
    // The bytes ff and fe don't occur in UTF-8. Such text is refused as a value here and as a key
    // on the next line, with one log line each.
    EXPECT_FALSE(prefs.setString("jsonversion", "\xff\xfe"));
    EXPECT_FALSE(prefs.setInt("\xff", 1));
    // The refused value isn't kept in memory either.
    EXPECT_FALSE(prefs.hasKey("jsonversion"));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(prefs.setInt("level", 1));  // and the store still writes
    EXPECT_EQ(PreferenceStore(dir.path()).getInt("level"), 1);
}

}  // namespace
}  // namespace wp
