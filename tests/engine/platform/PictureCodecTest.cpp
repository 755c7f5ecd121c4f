/*
 * Runs small pictures, bare headers and broken bytes through PictureCodec: encoding, decoding at
 * once or on a worker, reading sizes, checking a PNG's chunks, and decoding only when pixels are
 * wanted. Sizes are judged from the header before pixels are decoded, so a header alone is enough
 * to test a refusal. Results of background work reach the test only when BackgroundJobs::finishAll
 * runs, so each check on them comes after it. Failures show up as a null or empty result, with the
 * reason in the log or in an error string.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "engine/content/Picture.h"
#include "engine/core/Log.h"
#include "engine/platform/PictureCodec.h"
#include "support/PngBytes.h"

using namespace wp;

TEST(PictureCodecTest, EncodedPngDecodesToTheSamePixels) {
    Picture original;
    original.path = "test/gradient";
    original.surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32);
    original.width = 5;
    original.height = 3;
    auto* px = static_cast<Uint8*>(original.surface->pixels);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Rows are stepped by pitch, since SDL may pad them beyond the 20 bytes that five
            // pixels take.
            Uint8* p = px + y * original.surface->pitch + x * 4;
            // No value leaves the range of a byte: the last column has red 200 and alpha 95. Alpha
            // differs from column to column, so an encoder that dropped it or swapped channels
            // would be caught.
            p[0] = Uint8(x * 50), p[1] = Uint8(y * 100), p[2] = 7, p[3] = Uint8(255 - x * 40);
        }

    auto png = PictureCodec::encodePng(original);
    ASSERT_TRUE(png);
    // The signature's first byte is not a letter; the name starts at the second.
    EXPECT_EQ(png->substr(1, 3), "PNG");
    auto back = PictureCodec::decode(*png, "copy");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->path, "copy");
    ASSERT_EQ(back->width, 5);
    ASSERT_EQ(back->height, 3);
    EXPECT_EQ(back->surface->format->format, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Compared pixel by pixel, because the two surfaces may have different pitches and
            // padding bytes have no set value.
            const Uint8* a = px + y * original.surface->pitch + x * 4;
            const Uint8* b =
                static_cast<Uint8*>(back->surface->pixels) + y * back->surface->pitch + x * 4;
            EXPECT_EQ(std::memcmp(a, b, 4), 0) << x << "," << y;
        }
}

TEST(PictureCodecTest, WhatIsNotAPictureIsRefusedWithALogLine) {
    LogCapture log;
    EXPECT_EQ(PictureCodec::decode("", "empty"), nullptr);
    EXPECT_EQ(PictureCodec::decode("<html>offline</html>", "page"), nullptr);
    // The length is given because the bytes contain zeros, where a plain C string would end.
    EXPECT_EQ(PictureCodec::decode(std::string("\x89PNG\r\n\x1a\n\0\0", 10), "cut"), nullptr);
    Picture none;
    EXPECT_FALSE(PictureCodec::encodePng(none));
    // One line for each refusal: three decodes and the encoding of a Picture that was given no
    // surface.
    EXPECT_EQ(log.lines().size(), 4u);
}

namespace {

// A real JPEG of w x h pixels, as libjpeg writes one.
std::string jpeg(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 120, 200, 255));
    // Every call writes to this same name. The bytes are read back before the function returns, so
    // a later call may overwrite the file.
    const std::string file = ::testing::TempDir() + "codec-test.jpg";
    IMG_SaveJPG(s, file.c_str(), 80);
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(PictureCodecTest, TheSizeIsReadFromAPngOrJpegHeader) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    };
    // A JPEG carries its size in a frame header, which may come after other segments. Bytes that
    // end before it, or reach the scan without one, give no size. Bare headers do give one, as no
    // pixel data is needed.
    const Case cases[] = {
        {"png", test::png(7, 3), std::pair(7, 3)},
        {"png header", test::pngHeader(4096, 4096), std::pair(4096, 4096)},
        {"jpeg", jpeg(33, 17), std::pair(33, 17)},
        {"jpeg header", test::jpegHeader(1921, 1080), std::pair(1921, 1080)},
        {"jpeg cut before its frame", test::jpegHeader(20, 10).substr(0, 24), std::nullopt},
        {"jpeg with no frame before its scan", std::string("\xff\xd8\xff\xda\0\x08", 6) + "xxxxxx",
         std::nullopt},
        {"gif", "GIF89a\x10\0\x10\0", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureCodec::headerSize(c.bytes), c.size);
    }
}

TEST(PictureCodecTest, APictureLargerThanAFullScreenIsRefusedBeforeItIsDecoded) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;  // empty: decodes
    };
    // With no limits passed, 1920 x 1080 is the largest size let through, and one pixel more in
    // either direction is refused. The refused headers have no pixels behind them, so the size in
    // the log line shows that the check came first.
    const Case cases[] = {
        {"a full screen", test::png(1920, 1080), ""},
        {"a real jpeg", jpeg(64, 48), ""},
        {"one pixel too wide", test::pngHeader(1921, 1080), "1921 x 1080 pixels"},
        {"one pixel too high", test::pngHeader(1920, 1081), "1920 x 1081 pixels"},
        {"a jpeg bomb", test::jpegHeader(4096, 4096), "4096 x 4096 pixels"},
        {"another format", "GIF89a\x10\0\x10\0\0\0\0\0\0\0", "neither PNG nor JPEG"},
        // Bytes that also read as another format are decoded as the one whose size was read:
        // this is no JPEG, and the SVG behind the header is never drawn.
        {"an svg behind a jpeg header",
         test::jpegHeader(16, 16) +
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"></svg>)",
         "is not a picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so a line logged by an earlier one cannot satisfy the check
        // below.
        LogCapture log;
        const auto picture = PictureCodec::decode(c.bytes, "download");
        if (!*c.logged) {
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->surface->format->format, SDL_PIXELFORMAT_RGBA32);
            continue;
        }
        EXPECT_EQ(picture, nullptr);
        EXPECT_TRUE(log.contains(c.logged));
    }
    // A place that needs less refuses less.
    EXPECT_EQ(PictureCodec::decode(test::png(65, 64), "icon", {64, 64}), nullptr);
}

TEST(PictureCodecTest, ADecodeInTheBackgroundHandsBackThePictureAndACleanPngOnTheMainLoop) {
    // The callbacks write here by reference, so it has to outlive both jobs; finishAll runs before
    // the test leaves this scope.
    PictureCodec::Decoded got;
    PictureCodec::decodeInBackground(test::png(12, 9), "crosspromo/1", {}, true,
                                     [&](PictureCodec::Decoded d) { got = std::move(d); });
    EXPECT_EQ(got.picture, nullptr) << "nothing before the main loop takes it";
    // Waits for the worker and runs the waiting callbacks on this thread, which plays the main
    // loop.
    BackgroundJobs::finishAll();
    ASSERT_NE(got.picture, nullptr);
    EXPECT_EQ(got.picture->width, 12);
    EXPECT_EQ(PictureCodec::pngSize(got.png), std::pair(12, 9));

    // The same variable is used again while it still holds the 12 x 9 picture. Finding it null
    // afterwards shows that a failed decode calls back too, with the reason in its error.
    PictureCodec::decodeInBackground(test::pngHeader(4096, 4096), "crosspromo/2", {}, true,
                                     [&](PictureCodec::Decoded d) { got = std::move(d); });
    BackgroundJobs::finishAll();
    EXPECT_EQ(got.picture, nullptr);
    EXPECT_NE(got.error.find("4096 x 4096"), std::string::npos) << got.error;
    BackgroundJobs::shutdown();
}

TEST(PictureCodecTest, APngIsWholeOnlyWithEveryChunkAndChecksumToItsEnd) {
    const std::string good = test::png(6, 4);
    // A PNG ends with an empty IEND chunk of 12 bytes: length, type and checksum, four each. The
    // type therefore starts eight bytes before the end, and the cuts below count on this layout.
    ASSERT_EQ(good.substr(good.size() - 8, 4), "IEND");
    std::string damaged = good;
    // Behind this byte lie three more of the data, its 4-byte checksum and the 12 bytes of IEND.
    // One flipped bit leaves every length right, so only the checksum can tell.
    damaged[good.size() - 20] ^= 0x10;  // a byte of the picture data
    std::string badLength = good;
    // The signature takes bytes 0 to 7, so byte 8 is the highest byte of the first chunk's length.
    // The chunk now claims over two billion bytes, and the check must notice this before it reads
    // that far.
    badLength[8] = '\x7f';  // IHDR says it is far longer than the file
    // Cutting 12 bytes removes exactly the end chunk, and cutting 3 breaks its checksum. The
    // signature and IHDR take 33 bytes, so 40 ends just inside the next chunk. Bytes after IEND do
    // not count against a file.
    const struct {
        const char* what;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"as encoded", good, true},
        {"with bytes after its end", good + "trailing", true},
        {"cut before its end chunk", good.substr(0, good.size() - 12), false},
        {"cut inside its end chunk", good.substr(0, good.size() - 3), false},
        {"cut after its header", good.substr(0, 40), false},
        {"a byte changed on the way", damaged, false},
        {"a chunk longer than the file", badLength, false},
        {"only a header", test::pngHeader(6, 4), false},
        {"not a PNG", "GIF89a and more bytes than a header", false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PictureCodec::pngIntact(c.bytes), c.whole) << c.what;
}

TEST(PictureCodecTest, ADeferredPictureIsDecodedWhenItsPixelsAreWantedAndAgainAfterUpload) {
    std::string error;
    // A picture made at 1x: its layout size is twice its file's.
    auto pic = PictureCodec::deferred(test::png(6, 4), "ads/a", {}, 0.5f, error);
    ASSERT_NE(pic, nullptr) << error;
    EXPECT_EQ(pic->width, 12);
    EXPECT_EQ(pic->height, 8);
    EXPECT_EQ(pic->surface, nullptr) << "nothing decoded before it is wanted";
    // The second round finds no surface, as uploaded() let it go, so the pixels have to come from
    // the encoded bytes again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SDL_Surface* px = pic->pixels();
        ASSERT_NE(px, nullptr);
        // pixels() has the file's own size, 6 x 4; only the layout size is divided by the scale, 6
        // / 0.5 = 12.
        EXPECT_EQ(px->w, 6);
        EXPECT_EQ(px->h, 4);
        EXPECT_EQ(px->format->format, SDL_PIXELFORMAT_RGBA32);
        const auto* p = static_cast<const Uint8*>(px->pixels);
        EXPECT_EQ(p[0], 250);
        EXPECT_EQ(p[1], 200);
        EXPECT_EQ(p[2], 60);
        pic->uploaded();
        EXPECT_EQ(pic->surface, nullptr) << "its pixels go once a texture holds them";
    }
    // Decoded on the worker as well.
    pic->decodeAhead();
    // The surface went with the last upload, so decodeAhead starts from the encoded bytes. Its job
    // is finished here before the pixels are asked for.
    BackgroundJobs::finishAll();
    ASSERT_NE(pic->pixels(), nullptr);
    EXPECT_EQ(pic->pixels()->w, 6);
    BackgroundJobs::shutdown();

    // The 5 x 4 limit is broken by the width alone. At four bytes a pixel, 30000 x 30000 would
    // need 3.6 GB, so it has to be refused from its header.
    const struct {
        std::string bytes;
        PictureLimits limits;
        const char* error;
    } refused[] = {
        {"<html>", {}, "not a picture"},
        {test::png(6, 4), {5, 4}, "6 x 4 pixels, more than the 5 x 4"},
        {test::hugePngHeader(), {}, "30000 x 30000"},
    };
    for (const auto& r : refused) {
        // One string serves all cases; clearing it keeps an earlier message from matching.
        error.clear();
        EXPECT_EQ(PictureCodec::deferred(r.bytes, "ads/b", r.limits, 1, error), nullptr);
        EXPECT_NE(error.find(r.error), std::string::npos) << error;
    }
    // A header that passes but pixels that do not decode: no pixels, a log line, no crash.
    error.clear();
    // deferred looks no further than the header, so it succeeds here and the failure appears only
    // in pixels(). Callers have to check that result for null as well.
    auto headerOnly = PictureCodec::deferred(test::pngHeader(6, 4), "ads/c", {}, 1, error);
    ASSERT_NE(headerOnly, nullptr);
    EXPECT_EQ(headerOnly->pixels(), nullptr);
}
