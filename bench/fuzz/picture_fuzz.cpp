// The path of a downloaded picture: the size in the PNG or JPEG header is checked before
// anything is decoded, then the bytes are decoded and encoded again.
#include "FuzzInput.h"
#include "engine/content/Picture.h"
#include "engine/platform/PictureCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wp::fuzz::quietLog();
    const auto bytes = wp::fuzz::bytes(data, size);
    if (auto picture = wp::PictureCodec::decode(bytes, "fuzz/picture");
        picture && !picture->empty())
        wp::PictureCodec::encodePng(*picture);
    return 0;
}
