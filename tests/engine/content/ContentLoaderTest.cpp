/*
 * Checks how ContentLoader finds, loads, caches and lets go of content. Files written through
 * TempContent are found by the shared loader with no further setup, and the tests then ask for
 * them by path without extension. Pictures get their size and opaqueness from the file header,
 * while their pixels are decoded on demand or ahead on the BackgroundJobs worker. The loader is
 * one instance for the whole run, so the density set in one test would carry over to the next.
 * Failures are expected as empty results plus captured log lines, not exceptions.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/content/ContentLoader.h"
#include "engine/content/Picture.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/TempContent.h"

using namespace wp;

namespace {

// Counts lines rather than asking whether the fragment occurs, so a message logged twice fails a
// test that expects it once.
size_t countLines(const LogCapture& log, const std::string& fragment) {
    return static_cast<size_t>(std::count_if(log.lines().begin(), log.lines().end(), [&](auto& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

}  // namespace

TEST(ContentLoaderTest, MissingPictureAndClipAreEmptySlotsWithOneLogLineEach) {
    test::TempContent content;
    LogCapture log;
    auto& loader = ContentLoader::instance();
    auto p1 = loader.picture("pictures/nowhere");
    auto p2 = loader.picture("pictures/nowhere");
    auto c1 = loader.clip("audio/nothing");
    auto c2 = loader.clip("audio/nothing");
    // Even a missing file gives a non-null slot, so callers ask empty() instead of testing the
    // pointer.
    ASSERT_TRUE(p1 && c1);
    EXPECT_TRUE(p1->empty());
    EXPECT_EQ(p1->path, "pictures/nowhere");
    // This compares pointers: the second request gets the same empty slot, which is why the
    // failure is logged once and not per request.
    EXPECT_EQ(p1, p2);
    EXPECT_TRUE(c1->empty());
    EXPECT_EQ(c1->length, 0);
    EXPECT_EQ(c1->path, "audio/nothing");
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(countLines(log, "pictures/nowhere"), 1u);
    EXPECT_EQ(countLines(log, "audio/nothing"), 1u);
}

TEST(ContentLoaderTest, PicturesLoadAsRgbaAndAreCached) {
    test::TempContent content;
    content.writePng("pictures/ui/star.png", 6, 4);
    auto& loader = ContentLoader::instance();
    auto pic = loader.picture("pictures/ui/star");
    ASSERT_FALSE(pic->empty());
    EXPECT_EQ(pic->width, 6);
    EXPECT_EQ(pic->height, 4);
    // Must come before the pixels() call below, which decodes the file and fills surface; width
    // and height are already known without it.
    EXPECT_EQ(pic->surface, nullptr) << "decoded only when first wanted";
    EXPECT_EQ(pic->pixels()->format->format, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(loader.picture("pictures/ui/star"), pic);
    loader.clearCache();
    // pic still holds the old picture, so the new one cannot have been given the same address and
    // the inequality proves a fresh load.
    EXPECT_NE(loader.picture("pictures/ui/star"), pic);
}

namespace {
// A chunk as PNG files hold them: length, type, data and the CRC of type and data.
std::string pngChunk(const std::string& type, const std::string& data) {
    // CRC-32 as PNG uses it: the register starts with all bits set and is inverted at the end. The
    // length field is not part of the sum.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : type + data) {
        crc ^= c;
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only when a 1 is shifted out. A register of 2 becomes 1, while a register of
        // 1 becomes 0xEDB88320.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    // PNG stores its numbers with the highest byte first, whatever the machine's own order: a
    // length of 6 is written as the bytes 0, 0, 0, 6.
    auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    return be32(std::uint32_t(data.size())) + type + data + be32(crc);
}
}  // namespace

// Whether a picture is opaque is known from its file's header, before any pixel is decoded,
// so the first frame that shows a background already skips what lies under it.
TEST(ContentLoaderTest, AnOpaquePictureIsKnownFromItsHeader) {
    test::TempContent content;
    content.writePng("pictures/rgba.png", 8, 4);
    const auto rgb = content.writePng("pictures/rgb.png", 8, 4, false);
    // The same colour picture with a transparent colour chunk before its pixels.
    std::string bytes;
    {
        std::ifstream in(rgb, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk (4 length, 4 type, 13 data, 4
    // CRC), 33 bytes in all. The new chunk goes right after them, since tRNS has to stand before
    // the pixel data.
    ASSERT_GT(bytes.size(), 33u);
    // The chunk data is given with its length of 6 because it contains zero bytes; without the
    // length the string would end at the first one.
    const std::string keyed = bytes.substr(0, 33) +
                              pngChunk("tRNS", std::string("\0\xC8\0\x28\0\x28", 6)) +
                              bytes.substr(33);
    content.write("pictures/keyed.png", keyed);

    struct Case {
        const char* path;
        bool opaque;
    };
    auto& loader = ContentLoader::instance();
    for (const Case c : {Case{"pictures/rgba", false}, Case{"pictures/rgb", true},
                         Case{"pictures/keyed", false}}) {
        SCOPED_TRACE(c.path);
        auto pic = loader.picture(c.path);
        ASSERT_FALSE(pic->empty());
        // With surface still null, the opaque value checked next can only have come from the
        // header. It is checked again after pixels() has decoded the file.
        EXPECT_EQ(pic->surface, nullptr);
        EXPECT_EQ(pic->opaque, c.opaque);
        ASSERT_NE(pic->pixels(), nullptr);
        EXPECT_EQ(pic->opaque, c.opaque) << "decoding agrees";
    }
}

TEST(ContentLoaderTest, ResolveTriesTheExactPathThenIgnoresCase) {
    test::TempContent content;
    content.write("prefabs/StarsYellow(Mobile).json", "{}");
    content.write("words/spelling/level1.txt", "go\nsee\n");
    content.write("words/spelling/LEVEL1.txt", "other");
    auto& loader = ContentLoader::instance();

    // Both the folder and the file name differ in case from what was written, and the path that
    // comes back carries the spelling on disk.
    auto found = loader.resolve("Prefabs/starsyellow(mobile)", ".json");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename().string(), "StarsYellow(Mobile).json");
    // An exact match wins over one that differs only in case.
    EXPECT_EQ(loader.text("words/spelling/level1"), "go\nsee\n");

    LogCapture log;
    // A step to the parent folder, a leading slash, an empty segment and a backslash each leave
    // the path unresolved.
    for (const char* bad : {"../outside", "/absolute/path", "words//level1", "a\\b"})
        EXPECT_FALSE(loader.resolve(bad, ".txt")) << bad;
    EXPECT_FALSE(loader.text("words/spelling/level9"));
    EXPECT_TRUE(log.contains("words/spelling/level9"));
}

TEST(ContentLoaderTest, MalformedJsonIsAbsentWithALineNamingTheFile) {
    test::TempContent content;
    // The text stops inside the array, so the file exists but cannot be parsed; the prefab asked
    // for below does not exist at all. Both give an absent result.
    content.write("animations/broken.json", "{\"states\": [1, 2");
    LogCapture log;
    EXPECT_FALSE(ContentLoader::instance().json("animations/broken"));
    EXPECT_FALSE(ContentLoader::instance().prefab("prefabs/none"));
    EXPECT_TRUE(log.contains("animations/broken.json"));
    EXPECT_TRUE(log.contains("prefabs/none"));
}

TEST(ContentLoaderTest, SettingsAreTheTextsOfOneObject) {
    test::TempContent content;
    content.write("config/links.json",
                  R"({"site": "https://www.example.com/", "count": 3, "list": [1], "off": null})");
    content.write("settings/array.json", "[\"a\"]");
    LogCapture log;
    auto& loader = ContentLoader::instance();
    auto links = loader.settings("config/links");
    ASSERT_TRUE(links);
    // The string is kept as it is and the number 3 becomes the text "3". The array and the null
    // are left out with a log line each, without losing the other entries.
    EXPECT_EQ(*links, (std::map<std::string, std::string, std::less<>>{
                          {"site", "https://www.example.com/"}, {"count", "3"}}));
    EXPECT_TRUE(log.contains("list is not a text"));
    EXPECT_TRUE(log.contains("off is not a text"));
    // Here the whole file is an array, so there are no names to map and the result is absent, not
    // an empty map.
    EXPECT_FALSE(loader.settings("settings/array"));
    EXPECT_TRUE(log.contains("settings/array.json"));
    EXPECT_FALSE(loader.settings("settings/none"));
    EXPECT_TRUE(log.contains("settings/none"));
}

TEST(ContentLoaderTest, AMissingRootFolderFallsBackToTheSearchWithALogLine) {
    const auto missing = std::filesystem::temp_directory_path() / "wordpets-no-such-content";
    LogCapture log;
    auto& loader = ContentLoader::instance();
    EXPECT_FALSE(loader.setRoot(missing));
    EXPECT_TRUE(log.contains(missing.string()));
    EXPECT_NE(loader.root(), missing);
}

TEST(ContentLoaderTest, PicturesComeAtTheDensityAskedForWithTheSameLayoutSize) {
    test::TempContent content;
    content.writePng("pictures/board.png", 40, 20);     // 2x
    content.writePng("pictures/board@1x.png", 20, 10);  // 1x
    content.writePng("pictures/only2x.png", 12, 6);
    auto& loader = ContentLoader::instance();
    struct Case {
        int density;
        const char* path;
        int pixelsWide;
        // File pixels per layout unit, so layout width is pixel width divided by it: 20 / 0.5 = 40
        // for the 1x board and 40 / 1 = 40 for the 2x one.
        float fileDensity;
        int width, height;
    };
    // The last case asks for 1x where only the plain file exists: that file is used with its own
    // density of 1, so its layout size stays 12 by 6.
    for (const Case& c :
         {Case{1, "pictures/board", 20, 0.5f, 40, 20}, Case{2, "pictures/board", 40, 1.f, 40, 20},
          Case{1, "pictures/only2x", 12, 1.f, 12, 6}}) {
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.density) + "x");
        loader.setDensity(c.density);
        auto pic = loader.picture(c.path);
        ASSERT_FALSE(pic->empty());
        EXPECT_EQ(pic->pixels()->w, c.pixelsWide);
        EXPECT_EQ(pic->density, c.fileDensity);
        EXPECT_EQ(pic->width, c.width);
        EXPECT_EQ(pic->height, c.height);
    }
    // The loader outlives this test, so the density goes back to 2 for the tests that follow.
    loader.setDensity(2);
}

TEST(ContentLoaderTest, APictureLivesAsLongAsTheScenesThatAskedForItAndNoLonger) {
    test::TempContent content;
    content.writePng("pictures/pet.png", 6, 4);
    auto& loader = ContentLoader::instance();
    // A weak pointer, so that the test itself does not keep the picture alive.
    std::weak_ptr<const Picture> seen;
    {
        auto scene = std::make_unique<Scene>("Game");
        // Pictures asked for while a building scene is set are held by that scene. It is unset
        // again before the scene is destroyed, so later requests are not tied to it.
        loader.setBuildingScene(scene.get());
        seen = loader.picture("pictures/pet");
        loader.setBuildingScene(nullptr);
        EXPECT_FALSE(seen.expired()) << "the scene holds it with nobody else";
        EXPECT_EQ(loader.picture("pictures/pet"), seen.lock()) << "and the cache finds it";
    }
    EXPECT_TRUE(seen.expired()) << "gone with its scene";

    // Nobody holding it at all: freed at once, decoded again when asked for.
    std::weak_ptr<const Picture> loose = loader.picture("pictures/pet");
    // The shared pointer returned by picture() was a temporary and died with its statement; the
    // cache alone does not keep a picture alive.
    EXPECT_TRUE(loose.expired());
    EXPECT_FALSE(loader.picture("pictures/pet")->empty());
}

TEST(ContentLoaderTest, AContentPictureLetsItsPixelsGoOnceUploadedAndDecodesThemAgain) {
    test::TempContent content;
    content.writePng("pictures/cloud.png", 6, 4);
    auto pic = ContentLoader::instance().picture("pictures/cloud");
    ASSERT_NE(pic->pixels(), nullptr);
    // Frees the decoded surface but keeps the size, so the earlier pointer from pixels() must not
    // be used after this call.
    pic->uploaded();
    EXPECT_EQ(pic->surface, nullptr);
    EXPECT_FALSE(pic->empty()) << "still a picture of its size";
    SDL_Surface* again = pic->pixels();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->w, 6);

    // A picture made in memory (a download) has no file to go back to: it keeps its pixels.
    Picture made;
    made.surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    made.width = made.height = 2;
    made.uploaded();
    EXPECT_NE(made.surface, nullptr);
}

// Pixels decoded ahead on the worker are the ones a plain decode gives, taken whether the
// worker has finished, is at it or has not begun; a broken file decoded ahead is one log
// line and no pixels; a picture let go (or uploaded) before its pixels were taken leaves
// nothing behind.
TEST(ContentLoaderTest, PixelsDecodedAheadAreThoseOfThePlainDecode) {
    test::TempContent content;
    content.writePng("pictures/big.png", 640, 480);
    content.writePng("pictures/small.png", 6, 4);
    {
        // A whole header (its size is known) and then the file breaks off.
        std::ifstream in(content.root() / "pictures" / "small.png", std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        // 40 bytes hold the 33 of signature and IHDR plus 7 of the next chunk. The stream is a
        // temporary, so the file is closed, and its bytes written out, at the end of this
        // statement.
        std::ofstream(content.root() / "pictures" / "broken.png", std::ios::binary)
            << bytes.substr(0, 40);
    }
    auto& loader = ContentLoader::instance();

    // The surface belongs to the caller and is the reference for samePixels, so it is freed only
    // after the loop below.
    SDL_Surface* plain = Picture::decodeFile(content.root() / "pictures" / "big.png", "big");
    ASSERT_NE(plain, nullptr);
    // Compares whole rows, pitch times height bytes, which relies on both surfaces having the same
    // pitch.
    auto samePixels = [&](SDL_Surface* s) {
        return s && s->w == plain->w && s->h == plain->h &&
               std::equal(static_cast<const Uint8*>(s->pixels),
                          static_cast<const Uint8*>(s->pixels) + s->pitch * s->h,
                          static_cast<const Uint8*>(plain->pixels));
    };
    // Taken at once (the worker may not have begun), and taken after the worker is done.
    for (bool waitForWorker : {false, true}) {
        SCOPED_TRACE(waitForWorker);
        // Each pass has to start from a picture that has no pixels yet, or decodeAhead would have
        // nothing to prove.
        loader.clearCache();
        auto pic = loader.picture("pictures/big");
        pic->decodeAhead();
        pic->decodeAhead();  // once is enough
        if (waitForWorker) BackgroundJobs::finishAll();
        EXPECT_TRUE(samePixels(pic->pixels()));
        // The pending decode is let go once pixels() has taken its result, in both passes.
        EXPECT_EQ(pic->decoding, nullptr);
    }
    SDL_FreeSurface(plain);

    {
        LogCapture log;
        auto broken = loader.picture("pictures/broken");
        // Not empty, because the size was read from the intact header; the damage shows only when
        // the pixels are decoded.
        ASSERT_FALSE(broken->empty());
        broken->decodeAhead();
        BackgroundJobs::finishAll();
        EXPECT_EQ(broken->pixels(), nullptr);
        // One line in total: asking for the pixels after the failed decode on the worker does not
        // report it again.
        EXPECT_EQ(countLines(log, "pictures/broken"), 1u);
    }

    auto small = loader.picture("pictures/small");
    small->decodeAhead();
    // Uploading before the pixels were taken drops the pending decode, so its result cannot turn
    // up later; pixels() then decodes anew.
    small->uploaded();
    EXPECT_EQ(small->decoding, nullptr);
    ASSERT_NE(small->pixels(), nullptr) << "decoded again when wanted";
    loader.clearCache();
    auto gone = loader.picture("pictures/big");
    gone->decodeAhead();
    // Releases the picture while its decode may still be queued or running. finishAll then carries
    // that job to its end with the picture gone, which must not touch freed memory.
    gone.reset();
    BackgroundJobs::finishAll();
}
