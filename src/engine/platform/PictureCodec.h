#pragma once
// PNG bytes to pictures and back, for pictures that come from outside the content tree:
// downloads, and the copies the game keeps of them in its data folder.
//
//   auto pic = PictureCodec::decode(bytes, "crosspromo/icon");     // nullptr if not a picture
//   auto png = PictureCodec::encodePng(*pic);                      // nullopt on failure
//   AtomicFile::write(Platform::dataFolder() + "icon.png", *png);
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace wp {

struct Picture;

class PictureCodec {
  public:
    // Decodes PNG (or any format SDL_image reads) into an RGBA32 picture of the file's own
    // size, named `name`; nullptr after one log line when the bytes are not a picture.
    static std::shared_ptr<Picture> decode(std::string_view bytes, std::string name);
    // The picture as PNG bytes; nullopt after one log line for an empty picture or a
    // failed encode.
    static std::optional<std::string> encodePng(const Picture& picture);

    // Width and height from a PNG's header, without decoding it: lets a caller refuse a
    // downloaded picture that would decode into a huge surface. nullopt when the bytes do
    // not start like a PNG.
    static std::optional<std::pair<int, int>> pngSize(std::string_view bytes);
};

}  // namespace wp
