#include "engine/store/Stores.h"

#include <gtest/gtest.h>

#include "engine/store/TempFolder.h"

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

}  // namespace
}  // namespace wp
