/*
 * Drives the sticker book in its built scene and checks which shelf pieces a screen shape shows,
 * where a dragged sticker ends up and which page file it is saved to. The fixture stores the
 * earned count, sets the screen size and activates a fresh scene; the tests then call the book's
 * methods directly instead of sending touches. Results are read back from the scene's root
 * objects, the controller's master list and the record files. Frames must run between an action
 * and a look at the scene, since layout, slides and destruction happen as frames pass.
 */
#include "rewards/StickerBook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "app/AppFixture.h"
#include "cycle/ShownText.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/RecordFile.h"
#include "rewards/StickerController.h"

namespace wp {
namespace {

// The real sticker book scene on a screen of a given shape, with some stickers earned.
class StickerBookTest : public test::AppFixture {
  protected:
    // The default screen size is static and outlives the test, so it is put back before another
    // test builds a camera from it.
    void TearDown() override {
        Camera::setDefaultScreenSize(1280, 720);
        AppFixture::TearDown();
    }
    // Sets the earned count and the screen size before building the scene, so that the book starts
    // up with them. A test may call it again: the new scene takes the place of the old one and
    // book is pointed into it, so objects found before that call must not be used after it.
    void open(int width, int height, int earned) {
        Stores::prefs().setInt("stickers", earned);
        Camera::setDefaultScreenSize(width, height);
        auto scene = ContentSceneSource::build("StickerBook");
        ASSERT_NE(scene, nullptr);
        world().scenes().activate(std::move(scene));
        frames(2);
        GameObject* b = active().find("Book");
        ASSERT_NE(b, nullptr);
        book = b->getComponent<StickerBook>();
        ASSERT_NE(book, nullptr);
    }
    // The names of the shelf pieces shown now, left to right.
    std::vector<GameObject*> shownSlots() {
        std::vector<GameObject*> out;
        for (const auto& root : active().roots()) {
            const std::string& n = root->name();
            // Pieces on the other shelf pages stay in the scene but inactive, so a matching name
            // alone does not mean that a piece is shown.
            if ((n.rfind("Tray", 0) == 0 || n.rfind("Locked", 0) == 0) && root->activeSelf())
                out.push_back(root.get());
        }
        return out;
    }
    int stickersNamed(const std::string& name) {
        // One frame lets a pending destruction finish, so that a piece just taken away is not
        // counted.
        frames(1);
        int n = 0;
        for (const auto& root : active().roots())
            if (root->name() == name && !root->isDestroyed()) ++n;
        return n;
    }
    StickerBook* book = nullptr;
};

// A screen size and the number of shelf pieces expected to fit on it.
struct Shape {
    int width, height;
    int perPage;
};

// Nine earned stickers make Tray0 to Tray8, and the entries after them are Locked9 and up. The
// test goes back to the first shelf page, then walks to the last one, gathering names in seen to
// prove that the pages neither overlap nor leave an entry out.
TEST_F(StickerBookTest, EveryScreenShapeShowsWholeStickersClearOfTheArrowsAndEveryPageTurns) {
    for (const Shape& shape : {Shape{1024, 768, 5}, Shape{1280, 720, 7}, Shape{1680, 720, 10}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        open(shape.width, shape.height, 9);
        EXPECT_EQ(book->perPage(), shape.perPage);
        // The view is 7.68 units high and centred on x = 5.12, so its width follows the screen
        // shape. 1024x768 gives a half width of 5.12, a view from 0 to 10.24 and, less the 0.3
        // margin, limits of 0.3 and 9.94.
        const float halfWidth = 3.84f * float(shape.width) / float(shape.height);
        const float left = 5.12f - halfWidth + 0.3f, right = 5.12f + halfWidth - 0.3f;

        // It opens on the shelf-full with the newest sticker.
        std::set<std::string> seen;
        bool newestShown = false;
        for (GameObject* s : shownSlots()) newestShown |= s->name() == "Tray8";
        EXPECT_TRUE(newestShown);
        while (book->page() > 0) book->previousPage();

        for (int page = 0; page < book->pageCount(); ++page) {
            SCOPED_TRACE(page);
            // The arrows are hidden at the ends of the shelf, so the lookup passes true to find
            // inactive objects too.
            GameObject* prev = active().find("ShelfPreviousBtn", true);
            GameObject* next = active().find("ShelfNextBtn", true);
            EXPECT_EQ(prev->activeSelf(), page > 0);
            EXPECT_EQ(next->activeSelf(), page < book->pageCount() - 1);
            for (GameObject* s : shownSlots()) {
                // insert() reports false for a name already in the set, which means an earlier
                // page showed the same piece.
                EXPECT_TRUE(seen.insert(s->name()).second) << s->name() << " on two pages";
                const float x = s->position().x;
                EXPECT_GE(x - 0.65f, left) << s->name();
                EXPECT_LE(x + 0.65f, right) << s->name();
                // With half widths of 0.65 for a sticker and 0.56 for an arrow, their middles must
                // be at least 1.21 apart. A hidden arrow is measured as well.
                for (GameObject* arrow : {prev, next})
                    EXPECT_GE(std::fabs(arrow->position().x - x), 0.65f + 0.56f) << s->name();
            }
            book->nextPage();
        }
        EXPECT_EQ(seen.size(), StickerAlbum::entries().size());
        EXPECT_TRUE(seen.contains("Tray8") && seen.contains("Locked9"));
        EXPECT_FALSE(seen.contains("Tray9"));
    }
}

// Ten pieces fit at first, so page 1 starts at entry 10. When only five fit, the book must change
// its page number to keep entry 10 in view: staying on page 1 would show entries 5 to 9 instead.
TEST_F(StickerBookTest, AWindowMadeNarrowerFitsFewerStickersAndKeepsThoseInView) {
    open(1680, 720, 12);
    EXPECT_EQ(book->perPage(), 10);
    ASSERT_EQ(book->page(), 1);  // Tray10 .. Tray19, with the newest
    // This resizes the live camera, not the default that open() sets; the book lays its shelf out
    // again in the frame that follows.
    Camera::main()->setScreenSize(1024, 768);
    frames(1);
    EXPECT_EQ(book->perPage(), 5);
    std::set<std::string> shown;
    for (GameObject* s : shownSlots()) {
        shown.insert(s->name());
        // At 1024x768 the view runs from x = 0 to 10.24, hence the plain numbers here.
        EXPECT_LE(s->position().x + 0.65f, 10.24f - 0.3f) << s->name();
        EXPECT_GE(s->position().x - 0.65f, 0.3f) << s->name();
    }
    EXPECT_TRUE(shown.contains("Tray10")) << "the first sticker in view stays in view";
    EXPECT_EQ(shown.size(), 5u);
}

TEST_F(StickerBookTest, ALetGoOffThePictureSlidesBackAndOneAtItsEdgeIsMovedOntoIt) {
    open(1280, 720, 3);
    GameObject* tray = active().find("Tray2");
    ASSERT_NE(tray, nullptr);
    // Picking a piece up at its own middle leaves no grab offset, so the point of the drop is
    // where the sticker's middle would go.
    const Vec2 from = tray->position().xy();

    book->pickUp(2, from);
    book->carry({11.5f, 5});  // beside the picture
    book->drop({11.5f, 5});
    EXPECT_EQ(stickersNamed("StickerApple"), 1) << "on its way back";
    // Enough frames for the slide back to end and the carried piece to be removed.
    frames(25);
    EXPECT_EQ(stickersNamed("StickerApple"), 0);
    EXPECT_FALSE(std::filesystem::exists(StickerController::stickerFile()));

    // Let go just inside the picture's bottom edge: it sticks, lifted clear of the shelf.
    const Bounds picture = active().find("Picture")->getComponent<SpriteRenderer>()->bounds();
    // The drop is 0.05 above the bottom edge, but a sticker reaches 0.65 from its middle. The
    // saved y is therefore raised to the edge plus 0.65, while x, well inside the picture, stays
    // 6.
    book->pickUp(2, from);
    book->drop({6, picture.min().y + 0.05f});
    ASSERT_EQ(StickerController::Instance->masterStickerList.size(), 1u);
    const Sticker& s = StickerController::Instance->masterStickerList[0];
    EXPECT_EQ(s.name, "StickerApple");
    EXPECT_FLOAT_EQ(s.locationX, 6);
    EXPECT_FLOAT_EQ(s.locationY, picture.min().y + 0.65f) << "all of it on the picture";
    EXPECT_EQ(stickersNamed("StickerApple"), 1);
}

TEST_F(StickerBookTest, AStickerOnThePictureCanBeMovedToTheFrontOrPeeledOff) {
    open(1280, 720, 3);
    const auto place = [&](int entry, Vec2 to) {
        book->pickUp(entry, active().find("Tray" + std::to_string(entry))->position().xy());
        book->drop(to);
        frames(1);
    };
    place(0, {3, 4});
    place(1, {6, 4});
    place(2, {7, 5});
    // A reference to the controller's own list, so the checks below see each later move and
    // removal without fetching it again.
    auto& list = StickerController::Instance->masterStickerList;
    ASSERT_EQ(list.size(), 3u);

    // The star, grabbed a little off its middle, goes over the lion.
    GameObject* star = active().find("StickerStarGold");
    ASSERT_NE(star, nullptr);
    ASSERT_NE(star->getComponent<BoxCollider2D>(), nullptr) << "placed stickers can be touched";
    // The star's middle is at (3, 4) and it is grabbed at (3.2, 4.1), an offset of (0.2, 0.1).
    // That offset is kept during the carry, so letting go at (6.2, 4.5) puts the middle at (6,
    // 4.4).
    book->peel(star, {3.2f, 4.1f});
    book->carry({6.2f, 4.5f});
    book->drop({6.2f, 4.5f});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "StickerStarGold") << "it keeps its place in the file";
    EXPECT_FLOAT_EQ(list[0].locationX, 6);
    EXPECT_FLOAT_EQ(list[0].locationY, 4.4f);
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_LT(list[0].locationZ, list[i].locationZ) << "nearer than " << list[i].name;

    // The lion let go on the shelf comes off the picture, in memory and in the file.
    GameObject* lion = active().find("StickerLion");
    ASSERT_NE(lion, nullptr);
    book->peel(lion, lion->position().xy());
    // This point is off the picture, on the shelf. For a sticker that was already placed, such a
    // drop means removal.
    book->drop({5, 1});
    EXPECT_EQ(stickersNamed("StickerLion"), 0);
    ASSERT_EQ(list.size(), 2u);
    auto saved = RecordFile::load<StickerData>(StickerController::stickerFile());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->stickerList.size(), 2u);
    EXPECT_EQ(saved->stickerList[0].name, "StickerStarGold");
    EXPECT_EQ(saved->stickerList[1].name, "StickerApple");
    EXPECT_EQ(stickersNamed("StickerStarGold"), 1);
    EXPECT_EQ(stickersNamed("StickerApple"), 1);
    EXPECT_NE(active().find("StickerApple")->getComponent<BoxCollider2D>(), nullptr);
}

TEST_F(StickerBookTest, WithNothingEarnedEveryStickerIsAGreyShapeThatCannotBePickedUp) {
    open(1280, 720, 0);
    EXPECT_EQ(book->page(), 0);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        // The second argument takes in the inactive pieces of other shelf pages, so finding
        // nothing proves that no Tray piece was made at all.
        EXPECT_EQ(active().find("Tray" + std::to_string(i), true), nullptr);
        GameObject* locked = active().find("Locked" + std::to_string(i), true);
        ASSERT_NE(locked, nullptr);
        EXPECT_EQ(locked->getComponent<BoxCollider2D>(), nullptr);
        const std::string picture = locked->getComponent<SpriteRenderer>()->picture;
        EXPECT_EQ(picture.substr(picture.size() - 7), "-locked");
    }
    // The pick-up of an unearned sticker must be refused, which leaves the drop with nothing to
    // place and so no file to write.
    book->pickUp(0, {1, 1});
    book->drop({5, 5});
    EXPECT_FALSE(std::filesystem::exists(StickerController::stickerFile()));
}

// A book of two pages opens on the newer one; the arrows beside the picture turn the pages,
// each with its own stickers, and a sticker placed goes onto the page shown.
TEST_F(StickerBookTest, ABookOfTwoPagesKeepsEachPagesStickers) {
    // Writes a page's record straight to disk, which has to happen before open() so that the book
    // finds it on starting.
    const auto write = [](int page, const char* name, float x) {
        StickerData data;
        Sticker s;
        s.name = name;
        s.locationX = x;
        s.locationY = 4;
        data.stickerList.push_back(s);
        RecordFile::save(StickerController::pageFile(page), data);
    };
    write(0, "StickerLion", 3);
    write(1, "StickerFrog", 6);
    // The stored number is one less than the number of pages, so 1 means two pages, numbered 0 and
    // 1.
    Stores::prefs().setInt("stickerPages", 1);
    open(1280, 720, 48);
    GameObject* previous = active().find("PagePreviousBtn", true);
    GameObject* next = active().find("PageNextBtn", true);
    ASSERT_TRUE(previous && next);
    EXPECT_EQ(book->bookPage(), 1);
    EXPECT_TRUE(previous->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    EXPECT_EQ(stickersNamed("StickerFrog"), 1);
    EXPECT_EQ(stickersNamed("StickerLion"), 0);

    book->previousBookPage();
    EXPECT_EQ(book->bookPage(), 0);
    EXPECT_FALSE(previous->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(stickersNamed("StickerLion"), 1);
    EXPECT_EQ(stickersNamed("StickerFrog"), 0);

    // A sticker from the shelf onto this page is saved with this page.
    book->pickUp(0, {1, 1});
    book->drop({5, 4.5f});
    auto first = RecordFile::load<StickerData>(StickerController::stickerFile());
    auto second = RecordFile::load<StickerData>(StickerController::pageFile(1));
    ASSERT_TRUE(first && second);
    // The lion written above plus the sticker just dropped make two, while page 1 still holds the
    // frog alone.
    EXPECT_EQ(first->stickerList.size(), 2u);
    EXPECT_EQ(second->stickerList.size(), 1u);
    Stores::prefs().deleteKey("stickerPages");
}

// One page: no page arrows.
TEST_F(StickerBookTest, ABookOfOnePageShowsNoPageArrows) {
    open(1280, 720, 3);
    EXPECT_EQ(book->bookPage(), 0);
    // The arrow exists in the scene but is inactive, so it can be found only by passing true.
    EXPECT_FALSE(active().find("PagePreviousBtn", true)->activeSelf());
    EXPECT_FALSE(active().find("PageNextBtn", true)->activeSelf());
}

// An empty book tells how to earn a sticker, shown and spoken; once one is earned it does not.
TEST_F(StickerBookTest, AnEmptyBookTellsHowToEarnASticker) {
    for (int earned : {0, 1}) {
        SCOPED_TRACE(earned);
        // The hint is spoken while the scene starts, so old events are cleared before open(), not
        // after it.
        clearEvents();
        open(1280, 720, earned);
        GameObject* hint = active().find("EmptyHint", true);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->activeSelf(), earned == 0);
        EXPECT_EQ(events("audio", "clip", "audio/stickers/how-to-earn").size(),
                  earned == 0 ? 1u : 0u);
    }
    // The last pass had one sticker earned, so the hint is hidden by now, but its text can still
    // be read.
    EXPECT_NE(ShownText::get(active().find("HintText", true)).find("sticker"), std::string::npos);
}

}  // namespace
}  // namespace wp
