// Word Pets entry point: parses the options and hands over to the chosen host.
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("wordpets %s\n", WORDPETS_VERSION);
            return 0;
        }
    }
    wp::Log::write("wordpets: the hosts are not built yet");
    return 0;
}
