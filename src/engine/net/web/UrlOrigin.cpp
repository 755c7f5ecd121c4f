#include "engine/net/UrlOrigin.h"

#include <cstdlib>

// The page's side, in fetch.js: the origin in memory the caller frees, or null.
extern "C" char* wp_url_origin(const char* url);

namespace wp {

std::optional<std::string> urlOrigin(const std::string& url) {
    char* text = wp_url_origin(url.c_str());
    if (!text) return std::nullopt;
    std::string origin = text;
    std::free(text);
    return origin;
}

}  // namespace wp
