#pragma once
// PNG bytes to pictures and back, for pictures that come from outside the content tree:
// downloads, and the copies the game keeps of them in its data folder.
//
// Such bytes are hostile until checked: a small file can claim a size that would decode into
// gigabytes. The size is read from the header first and a picture larger than its place
// needs (at most kMaxWidth x kMaxHeight, a full screen at 2x) is refused undecoded; only PNG
// and JPEG are taken, the formats whose headers are read here.
//
//   auto pic = PictureCodec::decode(bytes, "crosspromo/icon");     // nullptr if not a picture
//   auto png = PictureCodec::encodePng(*pic);                      // nullopt on failure
//   AtomicFile::write(Platform::dataFolder() + "icon.png", *png);
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/BackgroundJobs.h"

namespace wp {

struct Picture;

// The largest picture a place takes: a full screen at 2x unless the place needs less.
struct PictureLimits {
    int maxWidth = 1920;
    int maxHeight = 1080;
};

class PictureCodec {
  public:
    static constexpr int kMaxWidth = 1920, kMaxHeight = 1080;
    using Limits = PictureLimits;

    // Decodes a PNG or JPEG within `limits` into an RGBA32 picture of the file's own size,
    // named `name`; nullptr after one log line when the bytes are not such a picture.
    static std::shared_ptr<Picture> decode(std::string_view bytes, std::string name,
                                           Limits limits = {});
    // The same without the log line, for the worker thread: `error` says what was wrong.
    static std::shared_ptr<Picture> decodeQuietly(std::string_view bytes, std::string name,
                                                  Limits limits, std::string& error);
    // What a decode off the frame hands back: the picture, or the error that refused it;
    // `png` is the picture encoded again when that was asked for (a clean copy to keep).
    struct Decoded {
        std::shared_ptr<Picture> picture;
        std::string png;
        std::string error;
    };
    // Decodes (and, with `encodeAgain`, encodes as PNG) on the engine's worker, so no frame
    // waits for it; `done` gets the outcome on the main loop. Nothing is logged: the caller
    // says what the picture was for.
    static std::shared_ptr<BackgroundJobs::Job> decodeInBackground(
        std::string bytes, std::string name, Limits limits, bool encodeAgain,
        std::function<void(Decoded)> done);

    // A picture of `bytes` whose pixels wait until they are first wanted: its size comes
    // from the header now, the decode (with every check above) when it is first drawn, and
    // again whenever it is wanted anew after its pixels were given up. `density` is the
    // file's pixels per layout pixel, as Picture has it (0.5 for a picture made at 1x).
    // nullptr with `error` when the header is not a picture within `limits`.
    static std::shared_ptr<Picture> deferred(std::string bytes, std::string name, Limits limits,
                                             float density, std::string& error);
    // Whether a PNG is whole without decoding it: its chunks follow one another to the end
    // of the bytes, each with the checksum it carries, from IHDR to IEND. A download cut
    // short or damaged on the way is told from a good one at the cost of a checksum.
    static bool pngIntact(std::string_view bytes);

    // The picture as PNG bytes; nullopt after one log line for an empty picture or a
    // failed encode.
    static std::optional<std::string> encodePng(const Picture& picture);
    // The same without the log line: `error` completes "Picture NAME...".
    static std::optional<std::string> encodeQuietly(const Picture& picture, std::string& error);

    // Width and height from a PNG's header, without decoding it: lets a caller refuse a
    // downloaded picture that would decode into a huge surface. nullopt when the bytes do
    // not start like a PNG.
    static std::optional<std::pair<int, int>> pngSize(std::string_view bytes);
    // The same from a JPEG's first frame header; nullopt when the bytes do not start like a
    // JPEG or end before that header.
    static std::optional<std::pair<int, int>> jpegSize(std::string_view bytes);
    // Either of the two, whichever the bytes are.
    static std::optional<std::pair<int, int>> headerSize(std::string_view bytes);
    // The bytes a picture of this size takes decoded (RGBA32).
    static std::size_t decodedBytes(std::pair<int, int> size) {
        return static_cast<std::size_t>(size.first) * static_cast<std::size_t>(size.second) * 4;
    }
};

}  // namespace wp
