#pragma once
// PNG files made in memory, for tests of pictures that come over the network: a plain one of
// a given size, and the starts of PNG and JPEG files whose headers claim a size.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/content/Picture.h"
#include "engine/platform/PictureCodec.h"

namespace wp::test {

inline std::string png(int w, int h) {
    Picture p;
    p.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    p.width = w;
    p.height = h;
    SDL_FillRect(p.surface, nullptr, SDL_MapRGBA(p.surface->format, 250, 200, 60, 255));
    return PictureCodec::encodePng(p).value_or("");
}

// The start of a PNG that claims to be w x h pixels, with nothing to decode behind it.
inline std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    b += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>((v >> s) & 0xff));
    b += std::string("\x08\x06\0\0\0", 5) + std::string(64, 'x');
    return b;
}

// One that claims to be 30000 x 30000 pixels: decoding it would take 3.6 GB.
inline std::string hugePngHeader() {
    return pngHeader(30000, 30000);
}

// The start of a baseline JPEG that claims to be w x h pixels: an APP0 segment, then the
// frame header.
inline std::string jpegHeader(std::uint16_t w, std::uint16_t h) {
    std::string b = "\xff\xd8";
    b += std::string("\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);
    b += std::string("\xff\xc0\0\x11\x08", 5);
    for (std::uint16_t v : {h, w}) {
        b.push_back(static_cast<char>(v >> 8));
        b.push_back(static_cast<char>(v & 0xff));
    }
    b += std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10) + std::string(64, 'x');
    return b;
}

}  // namespace wp::test
