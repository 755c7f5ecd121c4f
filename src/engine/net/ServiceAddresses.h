#pragma once
// Where the game's outside services live. Every address is a setting of the content file
// "config/services": a base address and, by service name, a path under it:
//
//   { "base": "http://127.0.0.1:47800/",
//     "services": { "adConfig": "adconfig.json", "networkCheck": "netcheck.txt", ... } }
//
// `--services URL` replaces the base for the whole run. A phone build ships another file.
//
//   Http::get(ServiceAddresses::of("adConfig"), ...);
//   ServiceAddresses::under("ads/pictures/a.png");   // a path a downloaded description gave
#include <optional>
#include <string>
#include <string_view>

namespace wp {

class ServiceAddresses {
  public:
    // The address of a service. A full http(s) address is taken as it stands (a scene may
    // name one); otherwise it is a service name of the file. An unknown name gives "" after
    // a log line, which Http refuses, so the service simply looks offline.
    static std::string of(std::string_view nameOrAddress);

    // base + `path` for a path under the base that outside data handed us. Only plain
    // relative paths are taken (letters, digits, '-', '_', '.', '/'; no "..", no leading
    // '/', no scheme, at most 200 characters): nothing downloaded can send the game to
    // another host. nullopt otherwise.
    static std::optional<std::string> under(std::string_view path);

    // The base in use, ending in '/'.
    static std::string base();

    // True when `url` is an http(s) address on the base's origin: the same scheme, host and
    // port (letter case and a default port told or not make no difference). Http follows a
    // redirect only to such an address.
    static bool onServicesOrigin(const std::string& url);

    // Replaces the file's base (the host does, for --services); "" goes back to the file's.
    // False (after a log line, nothing changed) for anything but an http or https address.
    static bool setBase(const std::string& url);

    // Forgets the file read so far, so the next call reads it again (content root changed).
    static void reload();

    static bool isSafeRelativePath(std::string_view path);
};

}  // namespace wp
