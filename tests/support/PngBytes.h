#pragma once
// PNG files made in memory, for tests of pictures that come over the network: a plain one of
// a given size, and the start of one whose header claims a size nobody should decode.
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

// The start of a PNG that claims to be 30000 x 30000 pixels: decoding it would take 3.6 GB.
inline std::string hugePngHeader() {
    std::string b = "\x89PNG\r\n\x1a\n";
    b += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t v : {30000u, 30000u})
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>((v >> s) & 0xff));
    b += std::string("\x08\x06\0\0\0", 5) + std::string(64, 'x');
    return b;
}

}  // namespace wp::test
