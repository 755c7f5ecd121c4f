/*
 * Turns a picture address into an ordered list of addresses to try, and a density into the size
 * limits that go with it.
 */
#include "engine/content/DownloadDensity.h"

#include <cmath>

#include "engine/content/ContentLoader.h"

namespace wp {

std::vector<DownloadDensity::Choice> DownloadDensity::choices(const std::string& address) {
    static const std::string kPng = ".png";
    std::vector<Choice> out;
    // Only the path's own ending counts: a query or fragment after it is not the file.
    const std::size_t end = address.find_first_of("?#");
    const std::size_t pathEnd = end == std::string::npos ? address.size() : end;
    // The length test comes first so the character before the suffix exists; a bare "/.png" has no
    // name to extend.
    const bool png = pathEnd > kPng.size() &&
                     address.compare(pathEnd - kPng.size(), kPng.size(), kPng) == 0 &&
                     address[pathEnd - kPng.size() - 1] != '/';
    if (png && ContentLoader::instance().density() == 1) {
        std::string oneX = address;
        oneX.insert(pathEnd - kPng.size(), "@1x");
        out.push_back({std::move(oneX), 0.5f});
    }
    out.push_back({address, 1});
    return out;
}

PictureLimits DownloadDensity::limits(float density) {
    PictureLimits l;
    // Density 0.5 halves both limits; 1, zero or a negative keeps the defaults.
    if (density > 0 && density < 1) {
        l.maxWidth = static_cast<int>(std::lround(PictureCodec::kMaxWidth * density));
        l.maxHeight = static_cast<int>(std::lround(PictureCodec::kMaxHeight * density));
    }
    return l;
}

}  // namespace wp
