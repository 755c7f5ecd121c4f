/*
 * Builds service addresses from a base and relative paths. The settings sit in one static that
 * readFile() fills on first need and reload() marks stale. A base given to setBase() is kept apart
 * from the file's, so it survives a reload and wins in base() while it is set. of() joins the base
 * to a path checked when the file was read, while under() checks the path it is given. Stored
 * bases end in a slash and accepted paths never start with one, so plain concatenation is enough.
 */
#include "engine/net/ServiceAddresses.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/UrlOrigin.h"

namespace wp {

namespace {

constexpr const char* kFile = "config/services";
constexpr const char* kFallbackBase = "http://127.0.0.1:47800/";

struct Settings {
    bool read = false;
    std::string fileBase;
    std::string overrideBase;
    // The transparent comparator lets of() look up a string_view without building a string.
    std::map<std::string, std::string, std::less<>> paths;
};

Settings& settings() {
    static Settings s;
    return s;
}

std::string withSlash(std::string url) {
    if (url.empty() || url.back() != '/') url.push_back('/');
    return url;
}

void readFile() {
    Settings& s = settings();
    if (s.read) return;
    // Set before loading, so a missing or malformed file is tried and logged once, not on every
    // call, until reload().
    s.read = true;
    s.fileBase = kFallbackBase;
    s.paths.clear();
    const auto j = ContentLoader::instance().json(kFile);
    if (!j || !j->is_object()) {
        Log::write(std::string("ServiceAddresses: no ") + kFile + "; services at " + kFallbackBase);
        return;
    }
    if (auto b = j->find("base"); b != j->end() && b->is_string() && Http::isFetchable(*b))
        s.fileBase = withSlash(b->get<std::string>());
    else
        Log::write(std::string("ServiceAddresses: ") + kFile + " has no http base; using " +
                   kFallbackBase);
    if (auto m = j->find("services"); m != j->end() && m->is_object()) {
        for (const auto& [name, path] : m->items()) {
            // The type test must come first, since get<std::string>() throws on a value that is
            // not a string. A bad entry is left out and the others still load.
            if (path.is_string() && ServiceAddresses::isSafeRelativePath(path.get<std::string>()))
                s.paths[name] = path.get<std::string>();
            else
                Log::write("ServiceAddresses: service \"" + name + "\" needs a relative path");
        }
    }
}

bool isFullAddress(std::string_view s) {
    auto starts = [&](std::string_view p) {
        if (s.size() < p.size()) return false;
        // Only the address is lower-cased, so the prefixes passed in must be lower case already.
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

bool ServiceAddresses::onServicesOrigin(const std::string& url) {
    const auto mine = urlOrigin(base());
    const auto theirs = urlOrigin(url);
    // An address without an origin matches nothing, not even another such address.
    return mine && theirs && *mine == *theirs;
}

bool ServiceAddresses::isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.size() > 200 || path.front() == '/') return false;
    for (char c : path) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '/';
        if (!ok) return false;
    }
    // No step up, no empty step.
    size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: in "a/" the second step starts at
    // 2, the path's size, and is empty. For "a/b" the steps are "a" and "b", then start becomes 4
    // and the loop ends.
    while (start <= path.size()) {
        // find() gives npos for the last step; min() turns that into the path's end, which also
        // keeps end + 1 from wrapping to 0.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string ServiceAddresses::base() {
    readFile();
    const Settings& s = settings();
    return s.overrideBase.empty() ? s.fileBase : s.overrideBase;
}

bool ServiceAddresses::setBase(const std::string& url) {
    if (url.empty()) {
        settings().overrideBase.clear();
        return true;
    }
    if (!Http::isFetchable(url)) {
        Log::write("ServiceAddresses: \"" + url + "\" is not an http or https address; ignored");
        return false;
    }
    settings().overrideBase = withSlash(url);
    return true;
}

void ServiceAddresses::reload() {
    // The old values stay in place until the next readFile() resets them.
    settings().read = false;
}

std::string ServiceAddresses::of(std::string_view nameOrAddress) {
    if (isFullAddress(nameOrAddress)) return std::string(nameOrAddress);
    readFile();
    const Settings& s = settings();
    auto it = s.paths.find(nameOrAddress);
    if (it == s.paths.end()) {
        Log::write("ServiceAddresses: no service \"" + std::string(nameOrAddress) + "\" in " +
                   kFile);
        return "";
    }
    return base() + it->second;
}

std::optional<std::string> ServiceAddresses::under(std::string_view path) {
    if (!isSafeRelativePath(path)) return std::nullopt;
    return base() + std::string(path);
}

}  // namespace wp
