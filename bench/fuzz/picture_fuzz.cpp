// The path of a downloaded picture: the PNG header's size is checked before anything is
// decoded (as the house adverts do), then the bytes are decoded and encoded again.
#include "FuzzInput.h"
#include "ads/sdk/house/HouseAdvert.h"
#include "engine/content/Picture.h"
#include "engine/platform/PictureCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wp::fuzz::quietLog();
    const auto bytes = wp::fuzz::bytes(data, size);
    const auto side = wp::PictureCodec::pngSize(bytes);
    if (!side || side->first > wp::HouseAdvert::kMaxPictureSide ||
        side->second > wp::HouseAdvert::kMaxPictureSide)
        return 0;
    if (auto picture = wp::PictureCodec::decode(bytes, "fuzz/picture");
        picture && !picture->empty())
        wp::PictureCodec::encodePng(*picture);
    return 0;
}
