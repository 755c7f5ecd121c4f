/*
 * Holds the process-wide facts about the machine the game runs on: the data folder, the screen
 * size and the way to open an outside address. All of them live in one shared State, created on
 * first use. The data folder is chosen lazily unless setDataFolder() came first, and is kept with
 * a trailing '/' so that file names can be appended directly. An address is checked before it
 * reaches either the installed handler or the system.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace wp {

namespace {

struct State {
    std::string dataFolder;
    int width = 1280, height = 720;
    Platform::AddressHandler handler;
};

State& state() {
    static State s;
    return s;
}

std::string withSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string lowerScheme(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string s = address.substr(0, colon);
    for (char& c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return s;
}

bool openWithSystem(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::write("Platform: could not open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

const std::string& Platform::dataFolder() {
    auto& s = state();
    // Choosing the default may also create it on disk, so a host wanting another folder should
    // call setDataFolder() before the first use. The result is kept, and later changes to the
    // environment have no effect.
    if (s.dataFolder.empty()) s.dataFolder = defaultDataFolder();
    return s.dataFolder;
}

bool Platform::setDataFolder(const std::string& folder) {
    if (folder.empty()) {
        Log::write("Platform: empty data folder ignored");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An existing folder is no error for create_directories. The state changes only after both
    // checks, so a refused folder leaves the previous one in use.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::write("Platform: cannot use data folder " + folder +
                   (ec ? ": " + ec.message() : std::string(": not a folder")));
        return false;
    }
    state().dataFolder = withSeparator(folder);
    return true;
}

std::string Platform::defaultDataFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
    // The XDG rules ignore an XDG_DATA_HOME that is empty or relative and take
    // ~/.local/share; SDL takes it as it stands, which puts an empty one at the root of the
    // file system and a relative one under whatever folder the game was started from.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty value counts as relative, since its first character is the terminator. An unset or
    // absolute XDG_DATA_HOME skips this branch, and a failure to create the folder falls through
    // to SDL.
    if (xdg && xdg[0] != '/' && home && home[0] == '/') {
        const std::string folder = std::string(home) + "/.local/share/WordPets/WordPets/";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (!ec) return folder;
    }
#endif
    if (char* p = SDL_GetPrefPath("WordPets", "WordPets")) {
        std::string folder = p;
        // SDL allocated the path and the caller must free it, so it is copied into `folder` first.
        SDL_free(p);
        return withSeparator(folder);
    }
    // Without a home folder there is no per-user place; the temporary folder at least keeps
    // a session's saves instead of failing every write.
    std::error_code ec;
    auto tmp = std::filesystem::temp_directory_path(ec) / "wordpets";
    std::filesystem::create_directories(tmp, ec);
    Log::write(std::string("Platform: no per-user data folder (") + SDL_GetError() + "), using " +
               tmp.string());
    return withSeparator(tmp.string());
}

std::string Platform::version() {
    return WORDPETS_VERSION;
}

int Platform::screenWidth() {
    return state().width;
}
int Platform::screenHeight() {
    return state().height;
}

void Platform::setScreenSize(int width, int height) {
    // At least 1 each way, so code that divides by the screen size never meets a zero.
    state().width = std::max(1, width);
    state().height = std::max(1, height);
}

bool Platform::isOpenableAddress(const std::string& address) {
    // Control characters have no place in an address and could confuse the opener.
    if (std::any_of(address.begin(), address.end(), [](char c) {
            // As a signed char, a UTF-8 byte such as 0xC3 would be negative and pass for a control
            // character.
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7f;
        }))
        return false;
    const std::string scheme = lowerScheme(address);
    // Skips the scheme and its colon; the min keeps substr() in range for an empty address.
    const std::string rest = address.substr(std::min(address.size(), scheme.size() + 1));
    if (scheme == "http" || scheme == "https" || scheme == "market" || scheme == "itms-apps")
        return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
    if (scheme == "mailto") return !rest.empty();
    return false;
}

bool Platform::openAddress(const std::string& address) {
    if (!isOpenableAddress(address)) {
        Log::write("Platform: refused to open address " + address);
        return false;
    }
    auto& s = state();
    // A set handler replaces the system opener entirely, and its result is returned as it stands.
    return s.handler ? s.handler(address) : openWithSystem(address);
}

Platform::AddressHandler Platform::setAddressHandler(AddressHandler handler) {
    // The old handler is moved out before the new one goes in, so a caller can put it back later.
    auto previous = std::move(state().handler);
    state().handler = std::move(handler);
    return previous;
}

}  // namespace wp
