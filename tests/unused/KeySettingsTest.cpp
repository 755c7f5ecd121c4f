/*
 * Saves and loads two settings through a file in the test's data folder, and checks what a load
 * does when the file is absent or holds another record type. The fixture keeps one component in an
 * open scene, which also serves as the existing instance when a second is created.
 */
#include "unused/KeySettings.h"

#include "app/AppFixture.h"
#include "app/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/store/RecordFile.h"

namespace wp {
namespace {

// Another record type in the same file.
struct Sticker {
    static constexpr const char* recordType = "Sticker";
    // Differs from the 2 the test puts in the settings, so a level wrongly taken from this record
    // would show.
    std::int32_t level = 4;
    template <class V>
    void fields(V& v) {
        v("level", level);
    }
};

class KeySettingsTest : public test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        openScene("Settings");
        keys = active().createObject("KeySettings")->addComponent<KeySettings>();
    }
    KeySettings* keys = nullptr;
};

TEST_F(KeySettingsTest, TheFileLivesInsideTheDataFolder) {
    EXPECT_EQ(KeySettings::playerDataFile(), data_.path() / "playerInfo.dat");
}

TEST_F(KeySettingsTest, SaveWithoutAFileThenLoadRestoresBothFieldsExactly) {
    keys->health = 0.1f;
    keys->level = -7;
    keys->save();
    // Overwrites both fields so that only the load can bring the saved values back.
    keys->health = 9;
    keys->level = 9;
    keys->load();
    // Exact comparison on purpose: 0.1f must come back without any rounding.
    EXPECT_EQ(keys->health, 0.1f);
    EXPECT_EQ(keys->level, -7);
}

TEST_F(KeySettingsTest, LoadLeavesTheFieldsWhenThereIsNothingToRead) {
    keys->health = 3.5f;
    keys->level = 2;
    keys->load();  // no file yet
    EXPECT_EQ(keys->health, 3.5f);
    EXPECT_EQ(keys->level, 2);

    ASSERT_TRUE(RecordFile::save(KeySettings::playerDataFile(), Sticker{}));
    LogCapture log;
    keys->load();
    EXPECT_EQ(keys->health, 3.5f);
    EXPECT_EQ(keys->level, 2);
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(KeySettingsTest, ASecondOneRemovesItself) {
    auto* second = active().createObject("KeySettings2")->addComponent<KeySettings>();
    EXPECT_EQ(KeySettings::Instance, keys);
    EXPECT_TRUE(second->gameObject().isDestroyed());
}

}  // namespace
}  // namespace wp
