#include "engine/store/Stores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace wp {
namespace {

using test::TempFolder;

TEST(Stores, OpenBothStoresOnTheDataFolder) {
    TempFolder dir;
    Stores::init(dir.path());
    EXPECT_EQ(Stores::dataFolder(), dir.path());
    Stores::prefs().setInt("level", 4);
    Stores::saves().saveBool("Start", true);
    EXPECT_EQ(Stores::prefs().filePath(), dir / PreferenceStore::fileName);

    Stores::init(dir.path());  // as at the next launch
    EXPECT_EQ(Stores::prefs().getInt("level"), 4);
    EXPECT_TRUE(Stores::saves().exists("Start"));

    Stores::init({});  // leave no store pointing at a folder about to go
}

// Writes cut short by a crash leave their temporary files; the next start clears them and
// touches nothing else.
TEST(Stores, OpeningRemovesTheTemporaryFilesOfInterruptedWrites) {
    TempFolder dir;
    const std::vector<std::string> stale = {
        "preferences.json.tmp-a1B2c3", "savefile.json.tmp-XYZ789", "playerinfo.dat.tmp-000000"};
    const std::vector<std::string> kept = {"notes.tmp-1", "savefile.json.tmp-abc",
                                           "tmp-abcdef",  "preferences.json.corrupt-1",
                                           "shot.png",    "savefile.json.tmp-abc12!"};
    for (const auto& name : stale) TempFolder::put(dir / name, "half a wri");
    for (const auto& name : kept) TempFolder::put(dir / name, "keep");
    std::filesystem::create_directory(dir / "pictures.tmp-abcdef");
    TempFolder::put(dir / "preferences.json",
                    R"({"format": "wordpets-preferences", "version": 1, "values": {"level": 3}})");

    Stores::init(dir.path());
    EXPECT_EQ(Stores::prefs().getInt("level"), 3);
    std::vector<std::string> expected = kept;
    expected.push_back("pictures.tmp-abcdef");
    expected.push_back("preferences.json");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.names(), expected);
    Stores::init({});
}

}  // namespace
}  // namespace wp
