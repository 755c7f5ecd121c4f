/*
 * Holds the one installed backend and a counter that tells holders of a channel when its number
 * has gone stale.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/recording/RecordingAudioBackend.h"

namespace wp {

namespace {
std::unique_ptr<AudioBackend>& installed() {
    static std::unique_ptr<AudioBackend> b;
    return b;
}
unsigned g_generation = 1;
}  // namespace

AudioBackend& AudioBackend::current() {
    auto& b = installed();
    if (!b) b = std::make_unique<RecordingAudioBackend>();
    return *b;
}

void AudioBackend::install(std::unique_ptr<AudioBackend> backend) {
    // The old backend, if any, is destroyed here with its channels; the new count makes sources
    // open fresh ones.
    installed() = std::move(backend);
    ++g_generation;
}

unsigned AudioBackend::generation() {
    return g_generation;
}

}  // namespace wp
