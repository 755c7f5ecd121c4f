/*
 * Turns encoded picture bytes into RGBA32 surfaces and surfaces into PNG bytes, through SDL_image
 * working on memory. Decoding reads straight from the caller's bytes; encoding goes through a
 * small write-only stream whose callbacks append to a string. pngSize() stands apart: it reads
 * only the header fields, so it can be called before decode() to judge the size cheaply.
 */
#include "engine/platform/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdint>

#include "engine/content/Picture.h"
#include "engine/core/Log.h"

namespace wp {

namespace {

// An SDL_RWops that appends what is written to a string, so IMG_SavePNG_RW can encode
// into memory.
size_t appendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes; anything less than `count` would count
    // as a failed write.
    return count;
}
// -1 tells SDL that this stream cannot seek; noSize() likewise reports an unknown size.
Sint64 noSeek(SDL_RWops*, Sint64, int) {
    return -1;
}
Sint64 noSize(SDL_RWops*) {
    return -1;
}
int closeRw(SDL_RWops* rw) {
    // Frees only the stream record. The string belongs to encodePng() and must outlive the stream.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::optional<std::pair<int, int>> PictureCodec::pngSize(std::string_view bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes, the chunk length 4 and the chunk type 4; width and height
    // follow at 16 and 20, ending at byte 24.
    if (bytes.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[static_cast<size_t>(i)]) != kSignature[i])
            return std::nullopt;
    if (bytes.substr(12, 4) != "IHDR") return std::nullopt;
    auto be32 = [&](size_t at) {
        std::uint32_t v = 0;
        // Big-endian: bytes 0, 0, 1, 0 give 256. Without the unsigned cast, a byte from 0x80 up
        // could be sign-extended and spoil the higher bits.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

std::shared_ptr<Picture> PictureCodec::decode(std::string_view bytes, std::string name) {
    // SDL_RWFromConstMem takes the length as an int, hence the upper limit.
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) {
        Log::write("Picture " + name + ": no picture in " + std::to_string(bytes.size()) +
                   " bytes");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, whether or not loading succeeds.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::write("Picture " + name + " is not a picture: " + IMG_GetError());
        return nullptr;
    }
    // The renderers take RGBA32 as is, like pictures from the content tree.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the loaded one goes whatever the result.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::write("Picture " + name + " could not be converted: " + SDL_GetError());
        return nullptr;
    }
    auto p = std::make_shared<Picture>();
    p->path = std::move(name);
    p->width = rgba->w;
    p->height = rgba->h;
    // From here the surface goes with the Picture, so it is not freed in this function.
    p->surface = rgba;
    return p;
}

std::optional<std::string> PictureCodec::encodePng(const Picture& picture) {
    if (picture.empty()) {
        Log::write("Picture " + picture.path + ": nothing to encode (empty picture)");
        return std::nullopt;
    }
    std::string out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        Log::write("Picture " + picture.path + " could not be encoded: " + SDL_GetError());
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = appendToString;
    rw->seek = noSeek;
    rw->size = noSize;
    rw->read = nullptr;
    rw->close = closeRw;
    rw->hidden.unknown.data1 = &out;
    // The 1 has the stream closed through closeRw(), so `rw` must not be used or freed afterwards.
    if (IMG_SavePNG_RW(picture.surface, rw, 1) != 0) {
        Log::write("Picture " + picture.path + " could not be encoded: " + IMG_GetError());
        return std::nullopt;
    }
    return out;
}

}  // namespace wp
