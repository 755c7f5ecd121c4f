// A downloaded house advert description (the cross-promotion panel's own), for each kind.
#include "FuzzInput.h"
#include "ads/sdk/house/HouseAdvert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wp::fuzz::quietLog();
    const std::string text(wp::fuzz::bytes(data, size));
    for (auto kind : {wp::HouseAdvertKind::Interstitial, wp::HouseAdvertKind::Video})
        wp::HouseAdvert::readDescription(text, kind);
    return 0;
}
