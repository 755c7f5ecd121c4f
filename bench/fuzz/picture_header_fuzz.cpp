// Downloaded pictures whose headers claim any size, the bombs among them: the input's first
// byte picks a PNG or a JPEG header, the next eight its width and height, and the rest is
// what follows the header. Whatever the header says, nothing larger than a full screen may
// come out decoded, and nothing of such a size is decoded at all (the address sanitizer's
// memory limit catches a decode of a claimed 30000 x 30000).
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/content/Picture.h"
#include "engine/platform/PictureCodec.h"

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

void put32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xff));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wp::fuzz::quietLog();
    if (size < 9) return 0;
    const std::uint32_t w = be32(data + 1), h = be32(data + 5);
    const auto rest = wp::fuzz::bytes(data + 9, size - 9);
    std::string bytes;
    if (data[0] % 2 == 0) {
        bytes = "\x89PNG\r\n\x1a\n";
        bytes += std::string("\0\0\0\x0dIHDR", 8);
        put32(bytes, w);
        put32(bytes, h);
    } else {
        // A baseline frame header holds 16-bit sizes.
        bytes = std::string("\xff\xd8\xff\xc0\0\x11\x08", 7);
        for (std::uint32_t v : {h & 0xffff, w & 0xffff}) {
            bytes.push_back(static_cast<char>(v >> 8));
            bytes.push_back(static_cast<char>(v & 0xff));
        }
    }
    bytes += rest;
    const auto claimed = wp::PictureCodec::headerSize(bytes);
    const auto picture = wp::PictureCodec::decode(bytes, "fuzz/header");
    if (picture) {
        if (picture->width > wp::PictureCodec::kMaxWidth ||
            picture->height > wp::PictureCodec::kMaxHeight)
            __builtin_trap();
        if (!claimed || claimed->first != picture->width || claimed->second != picture->height)
            __builtin_trap();
    }
    return 0;
}
