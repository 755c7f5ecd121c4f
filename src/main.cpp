// Word Pets entry point: parses the options and hands over to the chosen host. The game's
// components register themselves from their own files, so nothing else is needed here.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "engine/host/HostOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = wp::HostOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "wordpets: %s\n%s", error.c_str(), wp::HostOptions::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(wp::HostOptions::usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("wordpets %s\n", WORDPETS_VERSION);
        return 0;
    }
    return wp::Host::run(*options);
}
