/*
 * Takes a small picture through PNG and back and compares it pixel by pixel, then feeds the codec
 * input it must refuse. A refusal is an empty result plus a log line, not an exception.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/content/Picture.h"
#include "engine/core/Log.h"
#include "engine/platform/PictureCodec.h"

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
            // Rows are stepped by pitch, since a surface may pad its rows beyond width x 4 bytes.
            Uint8* p = px + y * original.surface->pitch + x * 4;
            // Values differ by column and row, so swapped channels or shifted rows would show.
            // None wraps: red and green reach 200, alpha falls to 95.
            p[0] = Uint8(x * 50), p[1] = Uint8(y * 100), p[2] = 7, p[3] = Uint8(255 - x * 40);
        }

    auto png = PictureCodec::encodePng(original);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->substr(1, 3), "PNG");
    auto back = PictureCodec::decode(*png, "copy");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->path, "copy");
    ASSERT_EQ(back->width, 5);
    ASSERT_EQ(back->height, 3);
    EXPECT_EQ(back->surface->format->format, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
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
    // The length is given because the text holds zero bytes: the 8-byte PNG signature and two
    // more, with no image behind it.
    EXPECT_EQ(PictureCodec::decode(std::string("\x89PNG\r\n\x1a\n\0\0", 10), "cut"), nullptr);
    Picture none;
    EXPECT_FALSE(PictureCodec::encodePng(none));
    // Three decodes and one encode, one line each.
    EXPECT_EQ(log.lines().size(), 4u);
}
