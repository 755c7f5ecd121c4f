#pragma once
// One house advert, fetched from the advert service: its description first, then its
// pictures. Everything that comes back is checked before it is used (the description is
// small JSON of the expected shape, every picture path stays under the service's base,
// every picture is a whole PNG, checked chunk by chunk, of at most a full screen at its
// density (1920 x 1080 pixels at 2x) by its header, and all of an advert's pictures take at
// most kMaxAdvertBytes decoded); anything else fails the load with a message. Pictures
// come at the screen's density (DownloadDensity) and are held as their PNG bytes until
// they are first drawn, when they are decoded (with the same checks again).
//
// Description of an interstitial:  { "kind": "interstitial", "rating": "G",
//                                    "adverts": [ { "picture": "ads/pictures/a.png" }, ... ] }
// (one advert of the list is drawn); of a video:
//                                  { "kind": "video", "rating": "G", "seconds": 9,
//                                    "frames": [ "ads/pictures/v1.png", ... ] }
// (the frames are shown in turn over the seconds).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wp {

struct Picture;
class HttpRequest;

enum class HouseAdvertKind { Interstitial, Video };

struct HouseAdvertContent {
    HouseAdvertKind kind = HouseAdvertKind::Interstitial;
    std::vector<std::shared_ptr<const Picture>> pictures;  // one, or the video's frames
    float seconds = 0;                                     // the video's length
};

class HouseAdvert {
  public:
    static constexpr std::size_t kMaxDescriptionBytes = 64 * 1024;
    static constexpr std::size_t kMaxPictures = 8;
    static constexpr std::size_t kMaxAdvertBytes = 32u << 20;
    static constexpr float kMinVideoSeconds = 5, kMaxVideoSeconds = 60;

    using Done =
        std::function<void(std::shared_ptr<HouseAdvertContent> advert, const std::string& error)>;

    HouseAdvert() = default;
    ~HouseAdvert();  // cancels what is still loading; `done` is not called then
    HouseAdvert(const HouseAdvert&) = delete;
    HouseAdvert& operator=(const HouseAdvert&) = delete;

    // Fetches the description at `service` (a service name or address) with `extras` as its
    // query, then its pictures, and calls `done` once, on the main loop, with the advert or
    // with what went wrong. A load while one runs is ignored (false).
    bool load(const std::string& service, HouseAdvertKind kind,
              const std::map<std::string, std::string>& extras, Done done);
    bool loading() const { return loading_; }

    // The checks of a description, on their own: the content without its pictures and the
    // picture addresses to fetch, or an error.
    struct Plan {
        HouseAdvertContent content;
        std::vector<std::string> pictureUrls;
        std::string error;
    };
    static Plan readDescription(const std::string& text, HouseAdvertKind kind);
    // A query string of `extras`, percent-encoded ("?a=b&c=d"); "" when there are none.
    static std::string query(const std::map<std::string, std::string>& extras);

  private:
    // Fetches picture `index` from the address of its `choice` of density.
    void fetchPicture(std::size_t index, std::size_t choice = 0);
    void finish(const std::string& error);

    bool loading_ = false;
    Done done_;
    std::shared_ptr<HouseAdvertContent> content_;
    std::vector<std::string> pictureUrls_;
    std::shared_ptr<HttpRequest> request_;
    std::size_t decodedBytes_ = 0;
};

}  // namespace wp
