/*
 * Sends high-five messages to the StickerReward panel built from its prefab and checks the sticker
 * name, the picture shown and the album's count after each. The count is stored in the preferences
 * under "stickers" and also picks the next sticker: with 1 stored, the next high five earns the
 * second entry. Writing that preference directly therefore puts the panel at any point of the
 * album.
 */
#include "rewards/StickerReward.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/Messages.h"
#include "engine/content/Prefab.h"
#include "engine/render/ui/Image.h"
#include "rewards/StickerAlbum.h"

namespace wp {
namespace {

// The game screen's high-five panel, from its prefab.
class StickerRewardTest : public test::AppFixture {
  protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can use both pointers
    // without checking them again.
    void SetUp() override {
        AppFixture::SetUp();
        openScene("GameScene");
        GameObject* canvas = Prefab::instantiate("prefabs/HighFive");
        ASSERT_NE(canvas, nullptr);
        reward = canvas->findChild("HighFive")->getComponent<StickerReward>();
        ASSERT_NE(reward, nullptr);
        image = canvas->findChild("HighFive")->findChild("StickerEarned")->getComponent<Image>();
        ASSERT_NE(image, nullptr);
        frames(1);
    }
    // The frame after the post gives the panel time to react, so callers can check the result at
    // once.
    void highFive() {
        MessageBus::post(this, msg::HighFiveDropDown, std::int32_t{1});
        frames(1);
    }
    StickerReward* reward = nullptr;
    Image* image = nullptr;
};

TEST_F(StickerRewardTest, EveryHighFiveEarnsTheNextStickerAndThePanelShowsIt) {
    EXPECT_EQ(StickerAlbum::earnedCount(), 0);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"StickerStarGold", "pictures/stickers/star-gold"},
        {"StickerLion", "pictures/stickers/lion"},
        {"StickerApple", "pictures/stickers/apple"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        highFive();
        EXPECT_EQ(reward->earned, expected[i].first);
        EXPECT_EQ(image->picture, expected[i].second);
        EXPECT_EQ(StickerAlbum::earnedCount(), static_cast<int>(i + 1));
    }
    EXPECT_EQ(Stores::prefs().getInt("stickers"), 3) << "kept for the next run";
}

TEST_F(StickerRewardTest, OnceAllAreEarnedTheyComeRoundAgainAndTheCountStaysFull) {
    const auto all = StickerAlbum::entries();
    ASSERT_GE(all.size(), 24u);
    const int total = static_cast<int>(all.size());
    // With the full total stored, the next sticker is the first again and the count stays put: 24
    // would remain 24, not become 25. A stored -5 counts as none earned, so the same first sticker
    // comes but the count becomes 1.
    for (int stored : {total, -5}) {
        SCOPED_TRACE(stored);
        Stores::prefs().setInt("stickers", stored);
        highFive();
        EXPECT_EQ(reward->earned, "StickerStarGold");
        EXPECT_EQ(StickerAlbum::earnedCount(), stored < 0 ? 1 : total);
    }
}

TEST_F(StickerRewardTest, EveryStickerHasItsTemplateAndPicturesOnce) {
    std::set<std::string> names;
    for (const auto& e : StickerAlbum::entries()) {
        SCOPED_TRACE(e.name);
        // insert reports false in second when the name is already in the set, which is how a
        // double entry shows.
        EXPECT_TRUE(names.insert(e.name).second) << "listed twice";
        EXPECT_TRUE(ContentLoader::instance().resolve("prefabs/" + e.name, ".json"));
        EXPECT_TRUE(ContentLoader::instance().resolve(e.picture, ".png"));
        EXPECT_TRUE(ContentLoader::instance().resolve(e.lockedPicture(), ".png"));
    }
}

}  // namespace
}  // namespace wp
