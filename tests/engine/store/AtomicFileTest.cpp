/*
 * Checks that AtomicFile puts a whole new file in place or leaves the old one as it was. Each test
 * works in a TempFolder of its own, makes a write, a hand-over or a rename fail where it needs to,
 * and then compares the bytes on disk, the names left in the folder and the captured log lines.
 * The write and persist functions are replaced for AtomicFile as a whole, so whoever swaps one has
 * to put the earlier one back.
 */
#include "engine/store/AtomicFile.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/FullDisk.h"
#include "support/TempFolder.h"

namespace wp {
namespace {

using test::FullDisk;
using test::TempFolder;
using Names = std::vector<std::string>;

TEST(AtomicFile, WritesReplacesAndReadsWholeFiles) {
    TempFolder dir;
    LogCapture log;
    const auto file = dir / "nested" / "data.json";
    EXPECT_FALSE(AtomicFile::read(file));

    ASSERT_TRUE(AtomicFile::write(file, "first, and longer"));
    // The length 7 keeps the null byte (2 + 1 + 4 bytes); without it the string would end after
    // "se". Being shorter than the 17 bytes before, it would also show any old tail left behind.
    ASSERT_TRUE(AtomicFile::write(file, std::string("se\0cond", 7)));
    EXPECT_EQ(AtomicFile::read(file), std::string("se\0cond", 7));
    ASSERT_TRUE(AtomicFile::write(file, ""));
    // An empty file reads as an empty string, which differs from the missing file above, which
    // gives no value.
    EXPECT_EQ(AtomicFile::read(file), "");

    EXPECT_EQ(TempFolder::get(file), "");
    EXPECT_EQ(dir.names(), Names{"nested"});
    // The names above stop at the top folder, so the entries in "nested" are counted here: a
    // leftover temporary beside data.json would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "nested"), {}), 1);
    EXPECT_TRUE(log.lines().empty());
}

// Where files live in memory until handed to lasting storage (a browser), a write is a
// success only once that hand-over has taken the new content.
TEST(AtomicFile, WriteReportsSuccessOnlyAfterTheLastingStorageTookTheNewContent) {
    TempFolder dir;
    const auto file = dir / "saves.json";
    std::vector<std::string> seenByPersist;
    bool storageWorks = true;
    auto previous = AtomicFile::setPersistFunction([&](const std::filesystem::path& written) {
        EXPECT_EQ(written, file);
        // Reading the target from inside the hand-over shows that the new content is already in
        // place when it runs, even when the hand-over then fails.
        seenByPersist.push_back(AtomicFile::read(file).value_or("(none)"));
        return storageWorks;
    });
    LogCapture log;
    EXPECT_TRUE(AtomicFile::write(file, "one"));
    storageWorks = false;
    EXPECT_FALSE(AtomicFile::write(file, "two"));
    // The function holds references to locals of this test, so it must be gone before they are.
    AtomicFile::setPersistFunction(std::move(previous));

    EXPECT_EQ(seenByPersist, (Names{"one", "two"}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("not kept in lasting storage"), std::string::npos);
    EXPECT_TRUE(AtomicFile::write(file, "three"));  // no hand-over once it is taken away
    EXPECT_EQ(seenByPersist.size(), 2u);
}

TEST(AtomicFile, WriteFailingHalfWayKeepsTheOldFileAndRemovesTheTemporary) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    ASSERT_TRUE(AtomicFile::write(file, "old content"));

    LogCapture log;
    {
        // The first call writes half of what it is given and the next ones fail with ENOSPC, so
        // part of the new text is on disk when the write gives up. The block ends the fault before
        // the checks.
        FullDisk fullDisk;
        EXPECT_FALSE(AtomicFile::write(file, "new content that does not fit on the disk"));
    }
    EXPECT_EQ(TempFolder::get(file), "old content");
    EXPECT_EQ(dir.names(), Names{"prefs.json"});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Could not write"));
}

TEST(AtomicFile, FailedRenameLeavesTheTargetAndNoTemporary) {
    TempFolder dir;
    // A non-empty folder cannot be replaced by a file.
    const auto target = dir / "taken";
    std::filesystem::create_directory(target);
    TempFolder::put(target / "inside", "kept");

    LogCapture log;
    EXPECT_FALSE(AtomicFile::write(target, "data"));
    EXPECT_EQ(TempFolder::get(target / "inside"), "kept");
    EXPECT_EQ(dir.names(), Names{"taken"});
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AtomicFile, SetAsideNeverOverwritesAnEarlierSetAsideFile) {
    TempFolder dir;
    const auto file = dir / "savefile.json";
    LogCapture log;

    TempFolder::put(file, "first bad");
    EXPECT_EQ(AtomicFile::setAside(file, "test"), dir / "savefile.json.corrupt-1");
    // The first call moved the file away, so this makes a new one under the old name, and number 1
    // is already taken.
    TempFolder::put(file, "second bad");
    EXPECT_EQ(AtomicFile::setAside(file, "test"), dir / "savefile.json.corrupt-2");

    EXPECT_EQ(dir.names(), (Names{"savefile.json.corrupt-1", "savefile.json.corrupt-2"}));
    EXPECT_EQ(TempFolder::get(dir / "savefile.json.corrupt-1"), "first bad");
    EXPECT_EQ(TempFolder::get(dir / "savefile.json.corrupt-2"), "second bad");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("savefile.json.corrupt-2"));

    // Nothing to set aside is reported, not invented.
    EXPECT_FALSE(AtomicFile::setAside(file, "test"));
    EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
}  // namespace wp
