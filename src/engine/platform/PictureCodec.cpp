/*
 * Checks, decodes and encodes pictures held in memory. Each decode reads the size from the header
 * first, compares it with the limits, and only then lets SDL_image work on the bytes, so a refused
 * picture costs no pixel memory. The immediate, deferred and background paths all end in
 * decodeQuietly(), which reports through an error string; decode() and encodePng() are the
 * wrappers that log it. Encoding runs the other way, through a write-only SDL_RWops that fills a
 * string.
 */
#include "engine/platform/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/content/Picture.h"
#include "engine/core/Log.h"

namespace wp {

namespace {

// An SDL_RWops that appends what is written to a string, so IMG_SavePNG_RW can encode
// into memory.
size_t appendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes; a smaller number would count as a
    // failed write.
    return count;
}
// The stream can only grow at its end; -1 is SDL's answer for an operation that is not supported.
Sint64 noSeek(SDL_RWops*, Sint64, int) {
    return -1;
}
Sint64 noSize(SDL_RWops*) {
    return -1;
}
int closeRw(SDL_RWops* rw) {
    // Frees only the SDL_RWops. The string it points to is a local of encodeQuietly() and outlives
    // it.
    SDL_FreeRW(rw);
    return 0;
}

// The size from the header of a PNG or JPEG within `limits`; nullopt with `error` else.
std::optional<std::pair<int, int>> sizeWithin(std::string_view bytes, PictureLimits limits,
                                              std::string& error) {
    const auto size = PictureCodec::headerSize(bytes);
    if (!size) {
        error = "is not a picture: neither PNG nor JPEG";
        return std::nullopt;
    }
    // The limits are inclusive: 1920 x 1080 passes the default ones, 1921 x 1080 does not.
    if (size->first > limits.maxWidth || size->second > limits.maxHeight) {
        error = "is " + std::to_string(size->first) + " x " + std::to_string(size->second) +
                " pixels, more than the " + std::to_string(limits.maxWidth) + " x " +
                std::to_string(limits.maxHeight) + " it may be; refused";
        return std::nullopt;
    }
    return size;
}

}  // namespace

std::optional<std::pair<int, int>> PictureCodec::pngSize(std::string_view bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 8 signature bytes, 4 of chunk length, 4 of chunk type, then 4 each for width and height make
    // 24, so the fixed offsets below stay in bounds.
    if (bytes.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[static_cast<size_t>(i)]) != kSignature[i])
            return std::nullopt;
    if (bytes.substr(12, 4) != "IHDR") return std::nullopt;
    auto be32 = [&](size_t at) {
        std::uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const std::uint32_t w = be32(16), h = be32(20);
    // The fields are unsigned 32-bit; a value above INT_MAX would not survive the cast to int.
    if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

// Walks the segments from the start-of-image marker until a frame header gives the size, skipping
// the others by their length without looking inside.
std::optional<std::pair<int, int>> PictureCodec::jpegSize(std::string_view bytes) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    if (bytes.size() < 4 || byte(0) != 0xff || byte(1) != 0xd8) return std::nullopt;
    std::size_t at = 2;
    // Each step needs the two marker bytes and the two length bytes after them.
    while (at + 4 <= bytes.size()) {
        if (byte(at) != 0xff) return std::nullopt;
        const unsigned char marker = byte(at + 1);
        if (marker == 0xff) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;  // markers without a length
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // no frame header first
        const std::size_t length = (std::size_t(byte(at + 2)) << 8) | byte(at + 3);
        // The length counts its own two bytes, so less than 2 is malformed.
        if (length < 2) return std::nullopt;
        // Start of frame: every SOFn but the DHT (c4), JPG (c8) and DAC (cc) markers.
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // The size ends at offset at + 8, hence 9 bytes. The length must cover itself (2), the
            // sample precision (1), the height (2) and the width (2).
            if (at + 9 > bytes.size() || length < 7) return std::nullopt;
            const int h = (byte(at + 5) << 8) | byte(at + 6);
            const int w = (byte(at + 7) << 8) | byte(at + 8);
            if (w == 0 || h == 0) return std::nullopt;
            return std::pair<int, int>(w, h);
        }
        // The 2 is for the marker, which the length leaves out: a segment at 2 with length 16 is
        // followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> PictureCodec::headerSize(std::string_view bytes) {
    // The order does not matter for the result, as the two formats differ in their first byte.
    if (auto png = pngSize(bytes)) return png;
    return jpegSize(bytes);
}

std::shared_ptr<Picture> PictureCodec::decode(std::string_view bytes, std::string name,
                                              Limits limits) {
    std::string error;
    // Copied because name is moved into the call below but still needed for the log line.
    const std::string what = name;
    auto picture = decodeQuietly(bytes, std::move(name), limits, error);
    if (!picture) Log::write("Picture " + what + " " + error);
    return picture;
}

std::shared_ptr<Picture> PictureCodec::decodeQuietly(std::string_view bytes, std::string name,
                                                     Limits limits, std::string& error) {
    // SDL_RWFromConstMem takes the size as an int, so anything larger could not be passed on.
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) {
        error = "holds no picture in " + std::to_string(bytes.size()) + " bytes";
        return nullptr;
    }
    // The size before anything is decoded: a picture too big for any place is refused
    // as it stands, and so is a format whose size is not read here.
    const auto size = sizeWithin(bytes, limits, error);
    if (!size) return nullptr;
    // Decoded as the format whose header was read, and as nothing else: SDL_image's own
    // guess would take bytes that also look like another format (an SVG, drawn at whatever
    // size it names) past the size read here.
    const bool png = pngSize(bytes).has_value();
    // Reads the caller's bytes in place; they need to last only until this function returns, as
    // the decoded surface has its own pixels.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = nullptr;
    if (rw) {
        loaded = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        // The format-specific loaders leave the stream open, so it is closed here whether or not
        // they succeeded.
        SDL_RWclose(rw);
    }
    if (!loaded) {
        error = std::string("is not a picture: ") + IMG_GetError();
        return nullptr;
    }
    // The limits were checked against the header, so they hold for the pixels only if both sizes
    // agree.
    if (loaded->w != size->first || loaded->h != size->second) {
        error = "decodes to another size than its header says";
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    // The renderers take RGBA32 as is, like pictures from the content tree.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("could not be converted: ") + SDL_GetError();
        return nullptr;
    }
    auto p = std::make_shared<Picture>();
    p->path = std::move(name);
    p->width = rgba->w;
    p->height = rgba->h;
    p->surface = rgba;
    return p;
}

std::shared_ptr<Picture> PictureCodec::deferred(std::string bytes, std::string name, Limits limits,
                                                float density, std::string& error) {
    const auto size = sizeWithin(bytes, limits, error);
    if (!size) return nullptr;
    // Written as a negation so that NaN falls back to 1 along with zero and negative values.
    if (!(density > 0)) density = 1;
    auto p = std::make_shared<Picture>();
    p->path = name;
    p->density = density;
    // Width and height are in layout pixels: 100 file pixels at density 0.5 become 200, and 101 at
    // density 2 become 51.
    p->width = static_cast<int>(std::lround(size->first / density));
    p->height = static_cast<int>(std::lround(size->second / density));
    p->keepPixels = false;
    // The bytes sit behind a shared pointer, so copying the closure does not copy the file, and
    // they stay available for repeated decodes.
    p->source = [held = std::make_shared<const std::string>(std::move(bytes)), name, limits](
                    bool* opaque, std::string& why) -> SDL_Surface* {
        auto decoded = decodeQuietly(*held, name, limits, why);
        if (opaque) *opaque = false;
        // Takes the surface out of the temporary picture, which is left holding null when it goes;
        // the caller receives the surface.
        return decoded ? std::exchange(decoded->surface, nullptr) : nullptr;
    };
    return p;
}

bool PictureCodec::pngIntact(std::string_view bytes) {
    // The table for PNG's CRC-32, bits reflected, built once on first use.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    if (!pngSize(bytes)) return false;
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    std::size_t at = 8;
    bool first = true;
    // A chunk has at least 12 bytes: length, type and checksum, 4 each. An IHDR with 13 data bytes
    // at offset 8 puts the next chunk at 33.
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = be32(at);
        // The loop condition keeps this subtraction from wrapping, and the check keeps the
        // checksum loop and the be32 after it within the bytes.
        if (length > bytes.size() - at - 12) return false;
        const std::string_view type = bytes.substr(at + 4, 4);
        // Refuses both a first chunk that is not IHDR and a second IHDR later on.
        if (first != (type == "IHDR")) return false;
        first = false;
        // The checksum covers the type and the data.
        std::uint32_t crc = 0xffffffffu;
        for (std::size_t i = at + 4; i < at + 8 + length; ++i)
            crc = table[(crc ^ static_cast<unsigned char>(bytes[i])) & 0xff] ^ (crc >> 8);
        if ((crc ^ 0xffffffffu) != be32(at + 8 + length)) return false;
        at += 12 + length;
        if (type == "IEND") return true;  // what follows is no part of the picture
    }
    // The bytes ran out before an IEND chunk, as in a file cut between chunks.
    return false;
}

std::shared_ptr<BackgroundJobs::Job> PictureCodec::decodeInBackground(
    std::string bytes, std::string name, Limits limits, bool encodeAgain,
    std::function<void(Decoded)> done) {
    // SDL_image reports its errors through SDL's per-thread error text.
    BackgroundJobs::atWorkerEnd(&SDL_TLSCleanup);
    // The closure owns the bytes and the name, so the job does not depend on the caller's copies.
    return BackgroundJobs::run<Decoded>(
        [bytes = std::move(bytes), name = std::move(name), limits, encodeAgain] {
            Decoded d;
            d.picture = decodeQuietly(bytes, name, limits, d.error);
            if (d.picture && encodeAgain) {
                // If encoding fails the picture is dropped too, so with encodeAgain a result never
                // has a picture without its PNG.
                if (auto png = encodeQuietly(*d.picture, d.error))
                    d.png = std::move(*png);
                else
                    d.picture.reset();
            }
            return d;
        },
        std::move(done));
}

std::optional<std::string> PictureCodec::encodePng(const Picture& picture) {
    std::string error;
    auto png = encodeQuietly(picture, error);
    // No separator is added here: the error texts of encodeQuietly() begin with their own colon or
    // space.
    if (!png) Log::write("Picture " + picture.path + error);
    return png;
}

std::optional<std::string> PictureCodec::encodeQuietly(const Picture& picture, std::string& error) {
    if (picture.empty()) {
        error = ": nothing to encode (empty picture)";
        return std::nullopt;
    }
    std::string out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = std::string(" could not be encoded: ") + SDL_GetError();
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = appendToString;
    rw->seek = noSeek;
    rw->size = noSize;
    rw->read = nullptr;
    rw->close = closeRw;
    rw->hidden.unknown.data1 = &out;
    // The final 1 makes IMG_SavePNG_RW close the stream, which reaches closeRw(), so rw must not
    // be used or freed afterwards.
    if (IMG_SavePNG_RW(picture.surface, rw, 1) != 0) {
        error = std::string(" could not be encoded: ") + IMG_GetError();
        return std::nullopt;
    }
    return out;
}

}  // namespace wp
