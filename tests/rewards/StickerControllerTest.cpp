/*
 * Checks how the sticker controller keeps its list, its record file and the pieces in the scene in
 * step. The controller reads the file as it starts, load() places a piece for each saved sticker
 * that has a template, and saveSticker() adds to the list, writes the file and places the pieces.
 * A test that needs earlier data must therefore write the file before it makes the controller.
 * Damaged and oversized files and a second controller are covered too.
 */
#include "rewards/StickerController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "engine/core/Log.h"
#include "engine/store/RecordFile.h"
#include "support/TempFolder.h"

namespace wp {
namespace {

Sticker sticker(float x, float y, float z, std::string name) {
    Sticker s;
    s.locationX = x;
    s.locationY = y;
    s.locationZ = z;
    s.name = std::move(name);
    return s;
}

// A piece's name and position, with a defaulted == so that whole lists can be compared at once,
// order included.
struct Placed {
    std::string name;
    Vec3 at;
    bool operator==(const Placed&) const = default;
};

class StickerControllerTest : public test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        openScene("StickerBook");
    }
    // The frame after creation lets the controller start up. Only one controller can live at a
    // time, so a test calls this once.
    StickerController* makeController(const std::string& name = "StickerController") {
        auto* c = active().createObject(name)->addComponent<StickerController>();
        frames(1);
        return c;
    }
    static std::filesystem::path file() { return StickerController::stickerFile(); }
    // Gives an empty list when the file is missing or cannot be read, so a test that cares about
    // the difference must check for the file itself.
    static std::vector<Sticker> saved() {
        auto data = RecordFile::load<StickerData>(file());
        return data ? data->stickerList : std::vector<Sticker>{};
    }
    static void writeFile(std::vector<Sticker> list) {
        StickerData data;
        data.stickerList = std::move(list);
        // ASSERT_TRUE returns without a value on failure, so this helper has to return void.
        ASSERT_TRUE(RecordFile::save(file(), data));
    }
    // Every live sticker piece of the scene (after destruction at the end of the frame).
    std::vector<Placed> onScreen() {
        // Pieces replaced by a load are still among the roots until the frame ends. The
        // controller's own object also begins with "Sticker" and is left out by its full name.
        frames(1);
        std::vector<Placed> out;
        for (const auto& root : active().roots())
            if (!root->isDestroyed() && root->name().rfind("Sticker", 0) == 0 &&
                root->name() != "StickerController")
                out.push_back({root->name(), root->position()});
        return out;
    }
};

// Compares the floats exactly, so a coordinate must come back from the file with the very value
// that was saved.
void expectSticker(const Sticker& s, float x, float y, float z, const std::string& name) {
    EXPECT_EQ(s.locationX, x);
    EXPECT_EQ(s.locationY, y);
    EXPECT_EQ(s.locationZ, z);
    EXPECT_EQ(s.name, name);
}

TEST_F(StickerControllerTest, TheFileLivesInsideTheDataFolder) {
    EXPECT_EQ(std::filesystem::path(StickerController::stickerFile()),
              data_.path() / "sticker.dat");
}

TEST_F(StickerControllerTest, FirstSaveWritesOneStickerAndPlacesOneCopyAtThePoint) {
    auto* c = makeController();
    // Capture begins after the controller has started, so the line found comes from the save. The
    // log shows two decimals, which turns -0.1 into -0.10.
    LogCapture log;
    c->saveSticker({2.5f, 3.25f, -0.1f}, "StickerLion");
    EXPECT_TRUE(log.contains("(2.50, 3.25, -0.10)"));
    const auto list = saved();
    ASSERT_EQ(list.size(), 1u);
    expectSticker(list[0], 2.5f, 3.25f, -0.1f, "StickerLion");
    EXPECT_EQ(onScreen(), (std::vector<Placed>{{"StickerLion", {2.5f, 3.25f, -0.1f}}}));
}

TEST_F(StickerControllerTest, ASecondSaveKeepsBothOldestFirstWithOnePieceEach) {
    auto* c = makeController();
    c->saveSticker({1, 1, 0}, "StickerLion");
    c->saveSticker({4, 5, -0.02f}, "StickerFrog");
    const auto list = saved();
    ASSERT_EQ(list.size(), 2u);
    expectSticker(list[0], 1, 1, 0, "StickerLion");
    expectSticker(list[1], 4, 5, -0.02f, "StickerFrog");
    const std::vector<Placed> both{{"StickerLion", {1, 1, 0}}, {"StickerFrog", {4, 5, -0.02f}}};
    EXPECT_EQ(onScreen(), both);
    c->load();  // another visit's load: still one piece per sticker
    EXPECT_EQ(onScreen(), both);
    // The controller's own record of placed pieces must be replaced by a load, not added to, or it
    // would hold four here.
    EXPECT_EQ(c->placed().size(), 2u);
}

TEST_F(StickerControllerTest, LoadWithNoFilePlacesNothingAndLeavesNoFile) {
    auto* c = makeController();
    c->load();
    EXPECT_TRUE(onScreen().empty());
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(c->masterStickerList.empty());
}

TEST_F(StickerControllerTest, StickersOfAnEarlierRunAreKeptByANewSave) {
    writeFile({sticker(3, 2, 0, "StickerApple"), sticker(6, 4, -0.01f, "StickerCar")});
    auto* c = makeController();
    ASSERT_EQ(c->masterStickerList.size(), 2u);
    EXPECT_TRUE(onScreen().empty()) << "nothing is placed before a load";
    c->saveSticker({7, 3, -0.02f}, "StickerBus");
    const auto list = saved();
    ASSERT_EQ(list.size(), 3u);
    expectSticker(list[0], 3, 2, 0, "StickerApple");
    expectSticker(list[1], 6, 4, -0.01f, "StickerCar");
    expectSticker(list[2], 7, 3, -0.02f, "StickerBus");
    // The two older stickers had no pieces until now, so this one save placed all three and not
    // just the new one.
    EXPECT_EQ(onScreen().size(), 3u);
}

TEST_F(StickerControllerTest, AMissingTemplateSkipsThatStickerAndPlacesTheRest) {
    // The unknown name sits in the middle, so the frog after it shows that the loop carries on
    // past a missing template.
    writeFile({sticker(1, 2, 0, "StickerLion"), sticker(2, 2, 0, "StickerUnicornOfNowhere"),
               sticker(3, 2, 0, "StickerFrog")});
    auto* c = makeController();
    LogCapture log;
    c->load();
    EXPECT_TRUE(log.contains("StickerUnicornOfNowhere"));
    EXPECT_EQ(onScreen(),
              (std::vector<Placed>{{"StickerLion", {1, 2, 0}}, {"StickerFrog", {3, 2, 0}}}));
    EXPECT_EQ(c->masterStickerList.size(), 3u) << "the saved sticker itself is kept";
}

TEST_F(StickerControllerTest, ACorruptFileIsSetAsideAndTheNextSaveStartsAFreshOne) {
    {
        // The inner block closes the stream, so the bytes are on disk before the controller reads
        // them. The record breaks off in the middle of a key and cannot be parsed.
        std::ofstream out(file(), std::ios::binary);
        out << "{\"format\": \"wordpets-record\", \"type\": \"StickerData\", \"fie";
    }
    // The damage is noticed while the controller starts, so the capture has to be in place before
    // that.
    LogCapture log;
    auto* c = makeController();
    EXPECT_TRUE(c->masterStickerList.empty());
    EXPECT_FALSE(log.lines().empty());
    EXPECT_TRUE(std::filesystem::exists(file().string() + ".corrupt-1"))
        << "kept for a grown-up, never deleted";
    c->load();
    EXPECT_TRUE(onScreen().empty());
    c->saveSticker({5, 5, 0}, "StickerOwl");
    ASSERT_EQ(saved().size(), 1u);
    EXPECT_EQ(onScreen(), (std::vector<Placed>{{"StickerOwl", {5, 5, 0}}}));
}

TEST_F(StickerControllerTest, MoreStickersThanTheBookHoldsAreSetAsideAndAFullBookTakesNoMore) {
    // 4001 stickers, as no run of this game writes them (a full book takes no more).
    std::vector<Sticker> many;
    // One sticker over the limit of 4000, each a little nearer than the one before.
    for (int i = 0; i < 4001; ++i) many.push_back(sticker(1, 1, -0.001f * float(i), "StickerOwl"));
    writeFile(many);
    // The file's bytes are kept so that the copy set aside can be shown to be unchanged, with all
    // 4001 stickers in it.
    const std::string before = test::TempFolder::get(file());
    LogCapture log;
    auto* c = makeController();
    EXPECT_TRUE(log.contains("more stickers (4001) than the book holds"));
    EXPECT_EQ(test::TempFolder::get(file().string() + ".corrupt-1"), before);
    ASSERT_EQ(c->masterStickerList.size(), 4000u);
    EXPECT_EQ(saved().size(), 4000u) << "written again within the bounds";
    EXPECT_TRUE(c->full());

    // Without this, lines from the start-up would still be in the capture when the refusal is
    // looked for.
    log.clear();
    c->saveSticker({5, 5, -5}, "StickerLion");
    EXPECT_TRUE(log.contains("not placed: the book holds 4000 stickers"));
    EXPECT_EQ(saved().size(), 4000u);
    // Taking one sticker out leaves 3999, so the same save that was just refused now fits and
    // brings the list back to 4000, with the lion last.
    c->removeSticker(0);
    c->saveSticker({5, 5, -5}, "StickerLion");
    ASSERT_EQ(saved().size(), 4000u);
    EXPECT_EQ(saved().back().name, "StickerLion");
}

TEST_F(StickerControllerTest, ASecondControllerRemovesItself) {
    auto* first = makeController();
    // Made by hand and not with makeController(), whose frame would complete the destruction and
    // leave second pointing at a component that is gone. The controller marks its object destroyed
    // as soon as it is added, so no frame is needed before the checks.
    auto* second = active().createObject("StickerController2")->addComponent<StickerController>();
    EXPECT_EQ(StickerController::Instance, first);
    EXPECT_TRUE(second->gameObject().isDestroyed());
}

}  // namespace
}  // namespace wp
