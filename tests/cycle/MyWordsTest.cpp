// The family's own words: what a grown-up may type and what each refusal says, the list kept
// in the family's folder and read back, and a file we did not write kept to what the list
// takes.
#include "cycle/MyWords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ChildProfiles.h"
#include "engine/audio/Recordings.h"
#include "engine/core/Log.h"
#include "engine/store/Stores.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace wp {
namespace {

class MyWordsTest : public ::testing::Test {
  protected:
    void SetUp() override { Stores::init(data_.path()); }
    void TearDown() override {
        Stores::init({});
        MyWords::applyKept();  // no words, and none for the voice
    }

    // The list's file as this game writes it, with `words` in it.
    void writeList(const std::string& words) {
        std::ofstream(data_ / "mywords.json")
            << R"({"format": "wordpets-record", "version": 1, "type": "MyWords",)"
            << R"( "fields": {"words": )" << words << "}}";
        MyWords::applyKept();
    }

    test::TempFolder data_{"mywords"};
};

const std::string kLetters =
    "Only the letters a to z, please: no spaces, digits, apostrophes or "
    "other marks.";

TEST_F(MyWordsTest, ATypedWordIsKeptInLowerCaseOrRefusedWithItsReason) {
    ASSERT_EQ(MyWords::add("mia"), "");
    struct Case {
        const char* typed;
        const char* kept;  // the word as the list would keep it
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"Ben", "ben", ""},
        {"  tom\t", "tom", ""},
        {"a", "a", ""},
        {"abcdefghijkl", "abcdefghijkl", ""},
        {"abcdefghijklm", "abcdefghijklm", "A word can have at most 12 letters."},
        {"", "", "Type a word first."},
        {"   ", "", "Type a word first."},
        {"ice cream", "ice cream", kLetters},
        {"don't", "don't", kLetters},
        {"r2d2", "r2d2", kLetters},
        {"zo\xc3\xab", "zo\xc3\xab", kLetters},  // an accented letter
        {"well-done", "well-done", kLetters},
        {"mia", "mia", "\"mia\" is already in the list."},
        {"MIA", "mia", "\"mia\" is already in the list."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const MyWords::Checked checked = MyWords::check(c.typed);
        EXPECT_EQ(checked.refusal, c.refusal);
        if (c.refusal.empty()) {
            EXPECT_EQ(checked.word, c.kept);
        }
    }
    // Checking added nothing.
    EXPECT_EQ(MyWords::words(), std::vector<std::string>{"mia"});
}

TEST_F(MyWordsTest, TheListHoldsSixtyWordsAndIsReadBackInTheOrderTheyCame) {
    std::vector<std::string> added;
    for (int i = 0; i < 60; ++i) {
        std::string w = "w";
        for (int n = i; n >= 0; n = n / 26 - 1) w += char('a' + n % 26);
        ASSERT_EQ(MyWords::add(w), "") << w;
        added.push_back(w);
    }
    EXPECT_EQ(MyWords::add("one"), "The list is full at 60 words. Remove one to add another.");
    // A word already there says so even when the list is full.
    EXPECT_EQ(MyWords::add(added[3]), "\"" + added[3] + "\" is already in the list.");

    EXPECT_TRUE(MyWords::remove(added[10]));
    EXPECT_FALSE(MyWords::remove("nothere"));
    EXPECT_EQ(MyWords::add("Zed"), "");
    added.erase(added.begin() + 10);
    added.push_back("zed");

    // Another start reads the same list from the family's folder.
    Stores::init({});
    Stores::init(data_.path());
    MyWords::applyKept();
    EXPECT_EQ(MyWords::words(), added);
}

TEST_F(MyWordsTest, ACorruptFileIsSetAsideAndTheListStartsEmpty) {
    std::ofstream(data_ / "mywords.json") << "{\"format\": \"wordpets-record\", \"ver";
    LogCapture log;
    MyWords::applyKept();
    EXPECT_TRUE(MyWords::words().empty());
    EXPECT_TRUE(log.contains("mywords.json")) << "one line names the file set aside";
    EXPECT_TRUE(fs::exists(data_ / "mywords.json.corrupt-1"));
    // The next word is kept in a new file, and the old one stays aside.
    EXPECT_EQ(MyWords::add("mia"), "");
    EXPECT_TRUE(fs::exists(data_ / "mywords.json.corrupt-1"));
    MyWords::applyKept();
    EXPECT_EQ(MyWords::words(), std::vector<std::string>{"mia"});
}

TEST_F(MyWordsTest, AFileWithWordsTheListWouldNotTakeKeepsOnlyTheOthers) {
    LogCapture log;
    writeList(R"(["mia", "Ben", "ice cream", "mia", "", "abcdefghijklmn", "tom"])");
    EXPECT_EQ(MyWords::words(), (std::vector<std::string>{"mia", "tom"}));
    EXPECT_TRUE(log.contains("\"ice cream\""));
}

// A word taken off the list takes its recordings with it: the playing child's, the other
// children's and the family's. Another word's recording stays.
TEST_F(MyWordsTest, ARemovedWordTakesEveryChildsRecordingOfItAlong) {
    ChildProfiles::open();
    ASSERT_TRUE(ChildProfiles::add("Sam", 1));
    ASSERT_TRUE(ChildProfiles::choose(0));
    ASSERT_EQ(MyWords::add("mia"), "");
    ASSERT_EQ(MyWords::add("sam"), "");
    const fs::path mia[] = {data_ / "child-1/recordings/audio/dolch/mia.ogg",
                            data_ / "child-2/recordings/audio/dolch/mia.ogg",
                            data_ / "recordings/audio/dolch/mia.ogg"};
    const fs::path sam = data_ / "child-2/recordings/audio/dolch/sam.ogg";
    for (const fs::path& f : {mia[0], mia[1], mia[2], sam}) {
        fs::create_directories(f.parent_path());
        std::ofstream(f) << "a recording";
    }
    ASSERT_TRUE(MyWords::remove("mia"));
    for (const fs::path& f : mia) EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::exists(sam));
    Recordings::instance().setFolders({}, {});
}

}  // namespace
}  // namespace wp
