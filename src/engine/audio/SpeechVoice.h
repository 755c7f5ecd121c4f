#pragma once
// The on-device voice that says a word no clip was made for: flite natively (audio/flite/),
// the browser's own speech synthesis in the browser build (audio/web/).
#include <cstdint>
#include <string>
#include <vector>

namespace wp {

class SpeechVoice {
  public:
    // True where say() makes samples (flite). False where the platform speaks a clip aloud
    // at the moment it is played (the browser), so no samples exist beforehand.
    static bool makesSamples();
    // `text` spoken, as 16-bit mono samples at `rate`; empty when it could not be said.
    // Safe to call from the worker and the main loop at once.
    static std::vector<std::int16_t> say(const std::string& text, int& rate);
    // Speaks `text` at once at `volume` (0..1), where the platform's voice speaks.
    static void speakAloud(const std::string& text, float volume);
};

}  // namespace wp
