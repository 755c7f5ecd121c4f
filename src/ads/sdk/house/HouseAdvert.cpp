/*
 * Loads one advert over the network as a chain of requests, one at a time. load() asks for the
 * description, readDescription() turns it into a plan of checked addresses, and fetchPicture()
 * works through them in order, calling itself from each answer until none is left. Success and
 * failure both end in finish(), where an empty message means success. The content under
 * construction, the address list and the running byte total are members shared by the steps, and
 * load() clears them at the start.
 */
#include "ads/sdk/house/HouseAdvert.h"

#include <cmath>

#include "engine/content/DownloadDensity.h"
#include "engine/content/JsonText.h"
#include "engine/content/Picture.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddresses.h"
#include "engine/platform/PictureCodec.h"
#include "engine/platform/Random.h"

namespace wp {

namespace {

const char* kindName(HouseAdvertKind k) {
    return k == HouseAdvertKind::Video ? "video" : "interstitial";
}

// A picture path of the description, turned into an address under the service's base.
bool pictureUrl(const nlohmann::json& value, std::vector<std::string>& out, std::string& error) {
    if (!value.is_string()) {
        error = "a picture that is not a path";
        return false;
    }
    // The path is not fetched as it came: when under() yields no address, the error set here makes
    // readDescription() refuse the whole description.
    auto url = ServiceAddresses::under(value.get<std::string>());
    if (!url) {
        error = "a picture path outside the advert service";
        return false;
    }
    out.push_back(*url);
    return true;
}

}  // namespace

// The request callbacks hold a bare pointer to this object, so a running request must be cancelled
// before the members go.
HouseAdvert::~HouseAdvert() {
    if (request_) request_->cancel();
}

std::string HouseAdvert::query(const std::map<std::string, std::string>& extras) {
    static const char* hex = "0123456789ABCDEF";
    auto encode = [](const std::string& s) {
        std::string out;
        // Read as unsigned so that bytes from 128 up give table positions 0 to 15 below; a
        // negative value would index outside the table.
        for (unsigned char c : s) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '_' || c == '.' || c == '~') {
                out.push_back(static_cast<char>(c));
            } else {
                out.push_back('%');
                // High half first, then the low half: a space, 0x20, becomes "%20", and the two
                // UTF-8 bytes of "é" become "%C3%A9".
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            }
        }
        return out;
    };
    // An empty string so far means the first pair, which gets "?"; later pairs get "&". One pair
    // max_ad_content_rating = G gives "?max_ad_content_rating=G", and no pairs leave the string
    // empty, so an address stays as it was.
    std::string q;
    // Appended piece by piece, not `"&" + encode(k) + ...`: in the release build GCC 12
    // reports an overlapping copy inside that operator+ where there is none (its bug 105651).
    for (const auto& [k, v] : extras)
        q.append(q.empty() ? "?" : "&").append(encode(k)).append("=").append(encode(v));
    return q;
}

// Stops at the first thing that does not fit and returns the plan with its error set. The plan may
// then already hold some addresses, so callers must look at the error before anything else.
HouseAdvert::Plan HouseAdvert::readDescription(const std::string& text, HouseAdvertKind kind) {
    Plan plan;
    plan.content.kind = kind;
    // The length is tested before parsing, so an oversized answer costs no parsing work.
    if (text.size() > kMaxDescriptionBytes) {
        plan.error = "a description of " + std::to_string(text.size()) + " bytes";
        return plan;
    }
    const auto j = JsonText::parse(text);
    if (!j || !j->is_object()) {
        plan.error = "a description that is not a JSON object";
        return plan;
    }
    // Gives nullptr for a missing key, which lets each check below treat missing and wrongly typed
    // values alike.
    auto field = [&](const char* key) -> const nlohmann::json* {
        auto it = j->find(key);
        return it == j->end() ? nullptr : &*it;
    };
    const nlohmann::json* k = field("kind");
    if (!k || !k->is_string() || k->get<std::string>() != kindName(kind)) {
        plan.error = std::string("a description that is not of a ") + kindName(kind);
        return plan;
    }
    // Only adverts rated for everyone; the request asked for them, the answer must say so.
    const nlohmann::json* rating = field("rating");
    if (!rating || !rating->is_string() || rating->get<std::string>() != "G") {
        plan.error = "an advert not rated G";
        return plan;
    }
    if (kind == HouseAdvertKind::Interstitial) {
        const nlohmann::json* list = field("adverts");
        if (!list || !list->is_array() || list->empty() || list->size() > 64) {
            plan.error = "no list of adverts";
            return plan;
        }
        const auto pick =
            static_cast<std::size_t>(Random::range(0, static_cast<std::int32_t>(list->size())));
        // Only the drawn entry is checked; the other entries of the list are not looked at.
        const nlohmann::json& advert = (*list)[pick];
        if (!advert.is_object() || !advert.contains("picture")) {
            plan.error = "an advert without a picture";
            return plan;
        }
        if (!pictureUrl(advert["picture"], plan.pictureUrls, plan.error)) return plan;
        return plan;
    }
    const nlohmann::json* seconds = field("seconds");
    // Finiteness needs its own test: both range comparisons are false for NaN, which would
    // otherwise pass. A length of 9 is accepted, 4.5 is refused.
    if (!seconds || !seconds->is_number() || !std::isfinite(seconds->get<double>()) ||
        seconds->get<double>() < kMinVideoSeconds || seconds->get<double>() > kMaxVideoSeconds) {
        plan.error = "a video without a length of 5 to 60 seconds";
        return plan;
    }
    plan.content.seconds = seconds->get<float>();
    const nlohmann::json* frames = field("frames");
    if (!frames || !frames->is_array() || frames->empty() || frames->size() > kMaxPictures) {
        plan.error = "a video without 1 to 8 frames";
        return plan;
    }
    for (const auto& f : *frames)
        if (!pictureUrl(f, plan.pictureUrls, plan.error)) return plan;
    return plan;
}

bool HouseAdvert::load(const std::string& service, HouseAdvertKind kind,
                       const std::map<std::string, std::string>& extras, Done done) {
    // A second load would overwrite the callback and the content of the one in progress, so it is
    // turned away before any member changes.
    if (loading_) return false;
    loading_ = true;
    done_ = std::move(done);
    content_.reset();
    pictureUrls_.clear();
    decodedBytes_ = 0;
    const std::string address = ServiceAddresses::of(service);
    // An empty address goes out without the query; with it, the request would be for a bare "?..."
    // instead of a plainly missing address.
    request_ = Http::get(address.empty() ? address : address + query(extras),
                         [this, kind](const HttpRequest& r) {
                             request_.reset();
                             if (!r.ok()) return finish("no description: " + r.error());
                             Plan plan = readDescription(r.text(), kind);
                             if (!plan.error.empty()) return finish(plan.error);
                             // The content starts with kind and length only; its pictures are
                             // added one by one as they arrive, in the order of the addresses,
                             // which is the order in which a video plays.
                             content_ = std::make_shared<HouseAdvertContent>(plan.content);
                             pictureUrls_ = std::move(plan.pictureUrls);
                             fetchPicture(0);
                         });
    return true;
}

// Moves along two counters: the next density choice after a failed request, the next picture after
// a good one. With two choices, a failure at choice 0 leads to choice 1, and a failure there ends
// the load. A picture that arrives but fails a check ends the load at once, without trying another
// density.
void HouseAdvert::fetchPicture(std::size_t index, std::size_t choice) {
    if (index >= pictureUrls_.size()) return finish("");
    const auto choices = DownloadDensity::choices(pictureUrls_[index]);
    if (choice >= choices.size()) return finish("no picture");
    const DownloadDensity::Choice at = choices[choice];
    const bool lastChoice = choice + 1 == choices.size();
    request_ = Http::get(at.address, [this, index, choice, at, lastChoice](const HttpRequest& r) {
        request_.reset();
        // A picture at the screen's density that cannot be had: the one made at 2x then.
        if (!r.ok() && !lastChoice) return fetchPicture(index, choice + 1);
        if (!r.ok()) return finish("no picture: " + r.error());
        // The size from the header, before anything is decoded.
        const auto size = PictureCodec::pngSize(r.text());
        if (!size) return finish("a picture that is not a PNG");
        const PictureLimits limits = DownloadDensity::limits(at.density);
        if (size->first > limits.maxWidth || size->second > limits.maxHeight)
            return finish("a picture of " + std::to_string(size->first) + " x " +
                          std::to_string(size->second) + " pixels");
        // The total runs over all pictures of this load, so several that each fit the size limits
        // can still fail together. It is tested before the picture is examined further or kept.
        decodedBytes_ += PictureCodec::decodedBytes(*size);
        if (decodedBytes_ > kMaxAdvertBytes)
            return finish("pictures of more than " + std::to_string(kMaxAdvertBytes >> 20) +
                          " MiB decoded");
        if (!PictureCodec::pngIntact(r.text())) return finish("a picture that does not decode");
        // Decoded when the panel first draws it, not now.
        std::string error;
        auto picture = PictureCodec::deferred(r.text(), r.url(), limits, at.density, error);
        if (!picture) return finish("a picture that " + error);
        content_->pictures.push_back(std::move(picture));
        fetchPicture(index + 1);
    });
}

// Resets the loader before it reports: the callback is moved to a local and loading_ is already
// false, so the callback may start the next load on this same object. On an error the half-built
// content is dropped and the callback gets nullptr.
void HouseAdvert::finish(const std::string& error) {
    loading_ = false;
    request_.reset();
    Done done = std::move(done_);
    done_ = {};
    auto content = error.empty() ? std::move(content_) : nullptr;
    content_.reset();
    if (done) done(content, error);
}

}  // namespace wp
