#include "rewards/StickerReward.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/Messages.h"
#include "cycle/QuestionAnswerAudio.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/Prefab.h"
#include "engine/render/ui/Image.h"
#include "rewards/StickerAlbum.h"

namespace wp {
namespace {

// The game screen's high-five panel, from its prefab.
class StickerRewardTest : public test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        openScene("GameScene");
        GameObject* voice = active().createObject("Voice");
        voice->addComponent<SoundSource>();
        voice->addComponent<QuestionAnswerAudio>();
        GameObject* canvas = Prefab::instantiate("prefabs/HighFive");
        ASSERT_NE(canvas, nullptr);
        reward = canvas->findChild("HighFive")->getComponent<StickerReward>();
        ASSERT_NE(reward, nullptr);
        image = canvas->findChild("HighFive")->findChild("StickerEarned")->getComponent<Image>();
        ASSERT_NE(image, nullptr);
        frames(1);
    }
    void highFive() {
        MessageBus::post(this, msg::HighFiveDropDown, std::int32_t{1});
        frames(1);
    }
    // What the voice said since the events were last cleared.
    std::vector<std::string> spoken() const {
        std::vector<std::string> out;
        for (const auto& e : events("audio")) out.push_back(e.value("clip", ""));
        return out;
    }
    StickerReward* reward = nullptr;
    Image* image = nullptr;
};

// Each high five earns the next sticker, shows it on the panel and, after the cheer, says
// which one it is.
TEST_F(StickerRewardTest, EveryHighFiveEarnsTheNextStickerAndThePanelShowsAndNamesIt) {
    EXPECT_EQ(StickerAlbum::earnedCount(), 0);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"StickerStarGold", "pictures/stickers/star-gold"},
        {"StickerLion", "pictures/stickers/lion"},
        {"StickerApple", "pictures/stickers/apple"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        clearEvents();
        highFive();
        EXPECT_EQ(reward->earned, expected[i].first);
        EXPECT_EQ(image->picture, expected[i].second);
        EXPECT_EQ(StickerAlbum::earnedCount(), static_cast<int>(i + 1));
        frames(150);  // the cheer, then the sticker's name
        EXPECT_EQ(spoken(),
                  (std::vector<std::string>{"audio/win-fx",
                                            "audio/stickers/" + expected[i].second.substr(18)}));
    }
    EXPECT_EQ(Stores::prefs().getInt("stickers"), 3) << "kept for the next run";
}

// With every sticker earned the panel shows the whole book, says so and gives the book a new
// page; no sticker comes round again. A count below zero (a hand-edited file) starts from the
// first sticker.
TEST_F(StickerRewardTest, OnceAllAreEarnedThePanelGivesANewPageAndNoStickerTwice) {
    const auto all = StickerAlbum::entries();
    ASSERT_GE(all.size(), 48u);
    const int total = static_cast<int>(all.size());
    Stores::prefs().setInt("stickers", total);
    clearEvents();
    highFive();
    EXPECT_EQ(reward->earned, "");
    EXPECT_EQ(image->picture, "pictures/buttons/stickers");
    EXPECT_EQ(StickerAlbum::earnedCount(), total);
    EXPECT_EQ(Stores::prefs().getInt("stickers"), total);
    frames(150);
    EXPECT_EQ(spoken(), (std::vector<std::string>{"audio/win-fx", "audio/stickers/new-page"}));
    EXPECT_EQ(StickerAlbum::pages(), 2);

    // A book with all the pages it can hold only says well done.
    Stores::prefs().setInt("stickerPages", StickerAlbum::kMaxPages - 1);
    clearEvents();
    highFive();
    frames(150);
    EXPECT_EQ(spoken(), (std::vector<std::string>{"audio/win-fx", "audio/stickers/every-sticker"}));
    EXPECT_EQ(StickerAlbum::pages(), StickerAlbum::kMaxPages);

    Stores::prefs().setInt("stickers", -5);
    highFive();
    EXPECT_EQ(reward->earned, "StickerStarGold");
    EXPECT_EQ(StickerAlbum::earnedCount(), 1);
}

TEST_F(StickerRewardTest, EveryStickerHasItsTemplateAndPicturesOnce) {
    std::set<std::string> names;
    for (const auto& e : StickerAlbum::entries()) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(names.insert(e.name).second) << "listed twice";
        EXPECT_TRUE(ContentLoader::instance().resolve("prefabs/" + e.name, ".json"));
        EXPECT_TRUE(ContentLoader::instance().resolve(e.picture, ".png"));
        EXPECT_TRUE(ContentLoader::instance().resolve(e.lockedPicture(), ".png"));
        EXPECT_TRUE(ContentLoader::instance().resolve(e.clip(), ".ogg")) << "the line naming it";
    }
}

}  // namespace
}  // namespace wp
