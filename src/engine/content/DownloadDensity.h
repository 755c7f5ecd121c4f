#pragma once
// Downloaded pictures at the screen's density, as the content's are (ContentLoader): on a
// screen drawn at 1x the address NAME@1x.png is asked for first, a picture of half the
// pixels each way, and NAME.png (made at 2x) only when that one cannot be had; at 2x
// NAME.png alone. Each address comes with the density its picture is made at.
//
//   for (const auto& c : DownloadDensity::choices(url)) ...   // fetch c.address in turn
//   PictureCodec::deferred(bytes, name, DownloadDensity::limits(c.density), c.density, error);
#include <string>
#include <vector>

#include "engine/platform/PictureCodec.h"

namespace wp {

class DownloadDensity {
  public:
    struct Choice {
        std::string address;
        float density = 1;  // the file's pixels per layout pixel, as Picture has it
    };
    // The addresses to try, best first; an address that names no .png file is the only one.
    static std::vector<Choice> choices(const std::string& address);
    // The largest picture a file made at `density` may be: a full screen at that density.
    static PictureLimits limits(float density);
};

}  // namespace wp
