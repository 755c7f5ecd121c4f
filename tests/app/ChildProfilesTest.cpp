// The family's children on one device: a data folder of the release before profiles becomes
// the first child's with nothing lost, children play in turn on files of their own, removing
// one leaves the others' files as they were, and a list or folder we did not write is kept
// to what the game can use.
#include "app/ChildProfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ProgressRecord.h"
#include "app/SettingKeys.h"
#include "engine/core/Log.h"
#include "engine/store/Stores.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace wp {
namespace {

// A data folder written by the release before profiles: Luna chosen, a game of pop balloon
// played, one sticker placed, word level 3, music volume 40, adverts and music off.
const fs::path kReleaseFolder = fs::path(WORDPETS_TEST_DATA) / "datafolders" / "one-child";

std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            out[fs::relative(e.path(), folder).string()] = test::TempFolder::get(e.path());
    return out;
}

class ChildProfilesTest : public ::testing::Test {
  protected:
    void open() {
        Stores::init(data_.path());
        ChildProfiles::open();
    }
    void TearDown() override { Stores::init({}); }

    test::TempFolder data_{"children"};
};

TEST_F(ChildProfilesTest, AReleaseDataFolderBecomesTheFirstChildsWithNothingLost) {
    fs::copy(kReleaseFolder, data_.path(), fs::copy_options::recursive);
    const auto before = filesIn(data_.path());
    open();

    ASSERT_EQ(ChildProfiles::count(), 1);
    EXPECT_EQ(ChildProfiles::children()[0].name, "");
    const fs::path child = data_ / "child-1";
    EXPECT_EQ(ChildProfiles::folderOf(0), child.string() + "/");
    // The child's files moved byte for byte; the preferences, which hold the family's
    // settings as well, were copied and stay where they were too.
    for (const char* name : {"savefile.json", "progress.dat", "sticker.dat", "preferences.json"})
        EXPECT_EQ(test::TempFolder::get(child / name), before.at(name)) << name;
    for (const char* name : {"savefile.json", "progress.dat", "sticker.dat"})
        EXPECT_FALSE(fs::exists(data_ / name)) << name;
    EXPECT_EQ(test::TempFolder::get(data_ / "preferences.json"), before.at("preferences.json"));

    // Everything reads as it did.
    EXPECT_EQ(Stores::saves().loadInt(std::string(key::CurrentCharacter)), 1);
    EXPECT_EQ(Stores::saves().loadBool(std::string(key::Start)), true);
    EXPECT_EQ(Stores::prefs().getInt(std::string(key::Level)), 3);
    EXPECT_EQ(Stores::prefs().getInt(std::string(key::Stickers)), 1);
    EXPECT_EQ(Stores::familyPrefs().getInt(std::string(key::MusicVolume)), 40);
    EXPECT_EQ(Stores::familyPrefs().getInt(std::string(key::AdvertsOff)), 1);
    EXPECT_EQ(ProgressRecord::file(), (child / "progress.dat").string());
    EXPECT_EQ(ProgressRecord::stats("we").seen, 2);
    EXPECT_EQ(ChildProfiles::petOf(0), 1);

    // A later start finds the list and moves nothing again.
    const auto after = filesIn(data_.path());
    open();
    EXPECT_EQ(filesIn(data_.path()), after);
    EXPECT_EQ(ChildProfiles::count(), 1);
}

TEST_F(ChildProfilesTest, AMoveCutShortIsDoneAgainFromTheFilesStillInTheDataFolder) {
    fs::copy(kReleaseFolder, data_.path(), fs::copy_options::recursive);
    const std::string progress = test::TempFolder::get(data_ / "progress.dat");
    // A run stopped after copying only the save file: no list yet, a partial first folder.
    fs::create_directory(data_ / "child-1");
    fs::copy_file(data_ / "savefile.json", data_ / "child-1" / "savefile.json");
    // A later page of the sticker book is the child's too; other files stay the family's.
    test::TempFolder::put(data_ / "sticker-page2.dat", "page two");
    test::TempFolder::put(data_ / "JsonFile.json", "{}");
    open();
    EXPECT_EQ(test::TempFolder::get(data_ / "child-1" / "sticker-page2.dat"), "page two");
    EXPECT_FALSE(fs::exists(data_ / "sticker-page2.dat"));
    EXPECT_TRUE(fs::exists(data_ / "JsonFile.json"));
    EXPECT_FALSE(fs::exists(data_ / "child-1" / "JsonFile.json"));
    ASSERT_EQ(ChildProfiles::count(), 1);
    EXPECT_EQ(test::TempFolder::get(data_ / "child-1" / "progress.dat"), progress);
    EXPECT_FALSE(fs::exists(data_ / "progress.dat"));
}

TEST_F(ChildProfilesTest, AFreshFolderHasOneChildAndTwoChildrenPlayOnTheirOwnFiles) {
    open();
    ASSERT_EQ(ChildProfiles::count(), 1);
    EXPECT_TRUE(fs::is_directory(data_ / "child-1"));
    EXPECT_EQ(ChildProfiles::petOf(0), -1);

    Stores::saves().saveInt(std::string(key::CurrentCharacter), 2);
    Stores::prefs().setInt(std::string(key::Level), 1);
    Stores::familyPrefs().setInt(std::string(key::MusicVolume), 70);
    ProgressRecord::answer("the", "spelling", true, true);

    ASSERT_EQ(ChildProfiles::add("Sam", 3), 1);
    EXPECT_EQ(ChildProfiles::current(), 0) << "adding a child does not switch to them";
    ASSERT_TRUE(ChildProfiles::choose(1));
    EXPECT_EQ(Stores::prefs().getInt(std::string(key::Level)), 0);
    EXPECT_FALSE(Stores::saves().exists(std::string(key::Start)));
    EXPECT_EQ(ProgressRecord::stats("the").seen, 0);
    EXPECT_EQ(Stores::familyPrefs().getInt(std::string(key::MusicVolume)), 70) << "shared";
    Stores::saves().saveInt(std::string(key::CurrentCharacter), 0);
    Stores::prefs().setInt(std::string(key::Level), 4);
    ProgressRecord::answer("said", "bingo", false, false);

    // The next start remembers who played last; each child keeps their own.
    open();
    EXPECT_EQ(ChildProfiles::current(), 1);
    EXPECT_EQ(ChildProfiles::children()[1].name, "Sam");
    EXPECT_EQ(ChildProfiles::children()[1].colour, 3);
    EXPECT_EQ(ChildProfiles::petOf(0), 2);
    EXPECT_EQ(ChildProfiles::petOf(1), 0);
    EXPECT_EQ(Stores::prefs().getInt(std::string(key::Level)), 4);
    EXPECT_EQ(ProgressRecord::stats("said").misses, 1);
    ASSERT_TRUE(ChildProfiles::choose(0));
    EXPECT_EQ(Stores::prefs().getInt(std::string(key::Level)), 1);
    EXPECT_EQ(ProgressRecord::stats("the").right, 1);
    EXPECT_EQ(ProgressRecord::stats("said").seen, 0);
}

TEST_F(ChildProfilesTest, RemovingAChildLeavesTheOthersFilesAsTheyWere) {
    open();
    Stores::prefs().setInt(std::string(key::Level), 2);
    ProgressRecord::answer("go", "memory", true, true);
    ASSERT_EQ(ChildProfiles::add("Ana", 1), 1);
    ASSERT_EQ(ChildProfiles::add("Bo", 2), 2);
    ASSERT_EQ(ChildProfiles::add("Cy", 4), 3);
    EXPECT_EQ(ChildProfiles::add("Dee", 0), std::nullopt) << "four children at most";
    ChildProfiles::choose(2);
    Stores::prefs().setInt(std::string(key::Level), 5);
    ChildProfiles::choose(1);
    Stores::saves().saveInt(std::string(key::CurrentCharacter), 3);

    const auto first = filesIn(data_ / "child-1");
    const auto third = filesIn(data_ / "child-3");
    ASSERT_TRUE(ChildProfiles::remove(1));  // the one playing
    EXPECT_FALSE(fs::exists(data_ / "child-2"));
    EXPECT_EQ(filesIn(data_ / "child-1"), first);
    EXPECT_EQ(filesIn(data_ / "child-3"), third);
    EXPECT_EQ(ChildProfiles::current(), 0) << "the first child left plays";
    EXPECT_EQ(Stores::prefs().getInt(std::string(key::Level)), 2);

    // A new child never gets a removed child's folder back.
    ASSERT_EQ(ChildProfiles::add("", 0), 3);
    EXPECT_EQ(ChildProfiles::children()[3].folder, "child-5");
    while (ChildProfiles::count() > 1)
        ASSERT_TRUE(ChildProfiles::remove(ChildProfiles::count() - 1));
    EXPECT_FALSE(ChildProfiles::remove(0)) << "the last child stays";
    EXPECT_EQ(filesIn(data_ / "child-1"), first);
}

TEST_F(ChildProfilesTest, NamesAreKeptCleanAndShort) {
    struct Case {
        std::string typed, kept;
        bool cut;
    };
    const Case cases[] = {
        {"Mia", "Mia", false},
        {"", "", false},
        {"Li\nly\t\x7f", "Lily", false},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst", true},
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst", false},
        // Twenty letters, not twenty bytes.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         true},
        {"Zo\xc3\xab", "Zo\xc3\xab", false},
        {"Bad\xff\xc3(", "Bad(", false},
        {"\xc2\x85x\xe2\x80\xa8y", "xy", false},  // C1 control and line separator
    };
    for (const Case& c : cases) {
        const auto name = ChildProfiles::cleanName(c.typed);
        EXPECT_EQ(name.text, c.kept) << c.typed;
        EXPECT_EQ(name.cut, c.cut) << c.typed;
    }
}

TEST_F(ChildProfilesTest, AListOrFolderWeDidNotWriteIsKeptToWhatTheGameCanUse) {
    fs::create_directory(data_ / "child-1");
    test::TempFolder::put(data_ / "child-1" / "keep.txt", "mine");
    // A child whose folder is a file, one whose folder is gone, and names that would reach
    // outside the data folder.
    test::TempFolder::put(data_ / "child-2", "not a folder");
    test::TempFolder::put(data_ / "children.json", R"({"format": "wordpets-record", "version": 1,
        "type": "Children", "fields": {"children": [
          {"folder": "child-1", "name": "A\u0007nn", "colour": 99},
          {"folder": "../outside", "name": "X", "colour": 0},
          {"folder": "child-1", "name": "again", "colour": 0},
          {"folder": "child-2", "name": "Bea", "colour": 1},
          {"folder": "child-3", "name": "Cal", "colour": 2}],
        "current": 7, "nextFolder": 1}})");
    LogCapture log;
    open();
    ASSERT_EQ(ChildProfiles::count(), 3);
    EXPECT_EQ(ChildProfiles::children()[0].name, "Ann");
    EXPECT_EQ(ChildProfiles::children()[0].colour, ChildProfiles::kColours - 1);
    EXPECT_EQ(ChildProfiles::current(), 2);
    EXPECT_EQ(test::TempFolder::get(data_ / "child-1" / "keep.txt"), "mine");
    EXPECT_TRUE(fs::is_directory(data_ / "child-2"));
    EXPECT_EQ(test::TempFolder::get(data_ / "child-2.corrupt-1"), "not a folder");
    EXPECT_TRUE(fs::is_directory(data_ / "child-3"));
    EXPECT_TRUE(log.contains("child-3 is missing; that child starts afresh"));
    EXPECT_TRUE(log.contains("child-2 starts afresh"));
    EXPECT_EQ(ChildProfiles::add("", 0).value_or(-1), 3);
    EXPECT_EQ(ChildProfiles::children()[3].folder, "child-4");

    // A list that does not read is set aside; the folders there are kept as the children.
    test::TempFolder::put(data_ / "children.json", "{ torn");
    open();
    EXPECT_EQ(ChildProfiles::count(), 4);
    EXPECT_TRUE(fs::exists(data_ / "children.json.corrupt-1"));
    EXPECT_EQ(test::TempFolder::get(data_ / "child-1" / "keep.txt"), "mine");
}

// The folder numbers a list names decide the next child's folder. However large they are,
// a child added is still there at the next start (the game reads "child-" and at most six
// digits) and no number is given twice.
TEST_F(ChildProfilesTest, AChildAddedIsStillThereAtTheNextStartWhateverNumbersTheListHeld) {
    struct Case {
        const char* folder;
        const char* nextFolder;
    };
    const Case cases[] = {
        {"child-1", "2147483647"},
        {"child-1", "1000000"},
        {"child-999999", "1"},
        {"child-7", "-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.nextFolder);
        for (const auto& e : fs::directory_iterator(data_.path())) fs::remove_all(e.path());
        fs::create_directory(data_ / c.folder);
        test::TempFolder::put(data_ / "children.json",
                              std::string(R"({"format": "wordpets-record", "version": 1,
            "type": "Children", "fields": {"children": [
              {"folder": ")") + c.folder +
                                  R"(", "name": "Mia", "colour": 0}],
            "current": 0, "nextFolder": )" +
                                  c.nextFolder + "}}");
        open();
        ASSERT_EQ(ChildProfiles::count(), 1);
        ASSERT_EQ(ChildProfiles::add("Sam", 1), 1);
        const std::string samsFolder = ChildProfiles::children()[1].folder;
        EXPECT_NE(samsFolder, c.folder);
        open();
        ASSERT_EQ(ChildProfiles::count(), 2);
        EXPECT_EQ(ChildProfiles::children()[1].name, "Sam");
        EXPECT_EQ(ChildProfiles::children()[1].folder, samsFolder);
        EXPECT_TRUE(fs::is_directory(data_ / samsFolder));
    }
}

}  // namespace
}  // namespace wp
