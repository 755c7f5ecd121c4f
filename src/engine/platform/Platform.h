#pragma once
// What the game asks of the device: where its files live, which version it is, how big the
// screen is, and handing an address (web, mail, store) to the system.
#include <functional>
#include <string>

namespace wp {

class Platform {
  public:
    // The persistent data folder, always ending in '/', so a file name can be appended
    // as it stands. Until the host sets it, the per-user folder of the platform.
    static const std::string& dataFolder();
    // Uses `folder` (created if missing). False, after a log line, when it cannot be made;
    // the folder in use stays as it was.
    static bool setDataFolder(const std::string& folder);
    // The platform's per-user folder for this game (SDL_GetPrefPath).
    static std::string defaultDataFolder();

    static std::string version();

    // Drawable size in pixels, kept up to date by the host.
    static int screenWidth();
    static int screenHeight();
    static void setScreenSize(int width, int height);

    // Hands `address` to the system (browser, mail, store). Only http, https, mailto and the
    // stores' schemes (market, itms-apps) go out; anything else is refused with a log line.
    // True when the address was handed over.
    static bool openAddress(const std::string& address);
    static bool isOpenableAddress(const std::string& address);

    // What openAddress does with an accepted address (the headless host only records it).
    // An empty handler restores the system's. Returns the previous handler.
    using AddressHandler = std::function<bool(const std::string& address)>;
    static AddressHandler setAddressHandler(AddressHandler handler);
};

}  // namespace wp
