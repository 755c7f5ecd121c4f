/*
 * Takes one component through the life of the stored preferences: reading keys that are absent,
 * writing the defaults, then deleting them.
 */
#include "unused/CreateValues.h"

#include "app/AppFixture.h"
#include "engine/core/Log.h"

namespace wp {
namespace {

using CreateValuesTest = test::AppFixture;

TEST_F(CreateValuesTest, AFreshInstallReadsLevelZeroAndMusicOnUntilDefaultsAreWritten) {
    auto* values = openScene("Settings").createObject("Values")->addComponent<CreateValues>();
    EXPECT_EQ(values->getValues("level"), 0);
    EXPECT_EQ(values->getValues("music"), 0);

    values->createDefaultValues();
    const std::pair<const char*, int> defaults[] = {{"level", 1},  {"music", 0},  {"board1", 1},
                                                    {"board2", 2}, {"board3", 2}, {"board4", 2}};
    // Music reads 0 before and after this write, so the other keys, whose defaults are not 0, are
    // what show it happened.
    for (auto [key, value] : defaults) EXPECT_EQ(values->getValues(key), value) << key;

    LogCapture log;
    values->deleteValues();
    EXPECT_TRUE(log.contains("delete the values"));
    EXPECT_FALSE(Stores::prefs().hasKey("level"));
    EXPECT_EQ(values->getValues("board2"), 0);
}

}  // namespace
}  // namespace wp
