#include <emscripten.h>

#include "engine/audio/SpeechVoice.h"

namespace wp {

namespace {

// The browser's own voice (American English, a little slow for a child); a browser without
// speech synthesis stays quiet. (No === here: the macro would split it.)
EM_JS(void, browserSpeak, (const char* text, float volume), {
    if (!("speechSynthesis" in globalThis) || !("SpeechSynthesisUtterance" in globalThis)) return;
    const u = new SpeechSynthesisUtterance(UTF8ToString(text));
    u.lang = "en-US";
    u.rate = 0.85;
    u.volume = Math.max(0, Math.min(1, volume));
    speechSynthesis.cancel();
    speechSynthesis.speak(u);
});

}  // namespace

bool SpeechVoice::makesSamples() {
    return false;
}

std::vector<std::int16_t> SpeechVoice::say(const std::string&, int& rate) {
    rate = 0;
    return {};
}

void SpeechVoice::speakAloud(const std::string& text, float volume) {
    browserSpeak(text.c_str(), volume);
}

}  // namespace wp
