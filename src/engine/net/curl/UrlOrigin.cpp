#include "engine/net/UrlOrigin.h"

#include <curl/curl.h>

#include <cctype>

namespace wp {

std::optional<std::string> urlOrigin(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<std::string> origin;
    // curl_url_get allocates the text it hands out, so each part is copied and then released with
    // curl_free.
    auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(u, which, &text, flags) != CURLUE_OK || !text) return std::nullopt;
        std::string out = text;
        curl_free(text);
        return out;
    };
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        auto scheme = part(CURLUPART_SCHEME, 0);
        auto host = part(CURLUPART_HOST, 0);
        // The flag supplies the scheme's own port when the address names none: 80 for http, 443
        // for https.
        auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
        if (scheme && host && port && (*scheme == "http" || *scheme == "https")) {
            std::string h = *host;
            for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            origin = *scheme + "://" + h + ":" + *port;
        }
    }
    curl_url_cleanup(u);
    return origin;
}

}  // namespace wp
