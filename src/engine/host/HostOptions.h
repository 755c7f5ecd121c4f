#pragma once
// The command line of both hosts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wp {

struct HostOptions {
    // Not given: the platform's per-user folder. Given, it must be usable (even when empty,
    // which is a mistake on the command line, not a request for the default).
    std::optional<std::string> dataDir;
    std::string content;  // empty: found beside the binary, in the build tree, installed
    int width = 1280, height = 720;
    std::optional<std::int64_t> clockTicks;  // start of the local clock (headless)
    std::string scene;                       // the start scene
    std::string renderer;                    // an SDL render driver by name; empty: chosen
    std::string services;                    // base address of the services (empty: the file's)
    std::string microphone;                  // a WAV file standing for the microphone (headless)
    bool headless = false;
    bool control = false;
    bool fullscreen = false;
    bool frameStats = false;
    bool help = false;
    bool version = false;

    // The start scene when --scene is not given. The game sets it once, from a static
    // initialiser next to its start scene's code.
    static std::string& defaultScene();

    // Parses argv; on a bad command line returns nullopt and sets `error`.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args,
                                            std::string& error);
    static std::string usage();
};

}  // namespace wp
