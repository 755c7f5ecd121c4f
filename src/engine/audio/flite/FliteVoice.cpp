#include <dlfcn.h>
#include <flite/flite.h>

#include <mutex>

#include "engine/audio/SpeechVoice.h"

namespace wp {

namespace {

// flite and its voice (with the lexicon and language libraries under it) are loaded when a
// word is first said, not at start: most sessions never need the device's voice, and the
// four libraries would be mapped for nothing. The header gives the types only.
struct Flite {
    void (*init)() = nullptr;
    cst_voice* (*registerVoice)(const char* voxdir) = nullptr;
    cst_wave* (*textToWave)(const char* text, cst_voice* voice) = nullptr;
    void (*deleteWave)(cst_wave* wave) = nullptr;
    cst_voice* voice = nullptr;
};

// flite keeps global state (its lexicon, the voice), so one caller at a time.
std::mutex& fliteLock() {
    static std::mutex m;
    return m;
}

// The library and its voice, loaded on the first call; voice null when it cannot be (the
// caller then has no samples and says so).
const Flite& flite() {
    static const Flite f = [] {
        Flite out;
        void* lib = dlopen(WORDPETS_FLITE_VOICE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!lib) return out;
        // The voice's library brings flite's own in with it; dlsym looks through both.
        out.init = reinterpret_cast<void (*)()>(dlsym(lib, "flite_init"));
        out.registerVoice =
            reinterpret_cast<cst_voice* (*)(const char*)>(dlsym(lib, "register_cmu_us_slt"));
        out.textToWave = reinterpret_cast<cst_wave* (*)(const char*, cst_voice*)>(
            dlsym(lib, "flite_text_to_wave"));
        out.deleteWave = reinterpret_cast<void (*)(cst_wave*)>(dlsym(lib, "delete_wave"));
        if (!out.init || !out.registerVoice || !out.textToWave || !out.deleteWave) return out;
        out.init();
        out.voice = out.registerVoice(nullptr);
        return out;
    }();
    return f;
}

}  // namespace

bool SpeechVoice::makesSamples() {
    return true;
}

std::vector<std::int16_t> SpeechVoice::say(const std::string& text, int& rate) {
    std::lock_guard<std::mutex> lock(fliteLock());
    rate = 0;
    const Flite& f = flite();
    if (!f.voice || text.empty()) return {};
    cst_wave* wave = f.textToWave(text.c_str(), f.voice);
    if (!wave) return {};
    std::vector<std::int16_t> samples;
    const int channels = wave->num_channels > 0 ? wave->num_channels : 1;
    const int frames = wave->num_samples;
    samples.reserve(std::size_t(frames > 0 ? frames : 0));
    for (int i = 0; i < frames; ++i) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += wave->samples[i * channels + c];
        samples.push_back(std::int16_t(sum / channels));
    }
    rate = wave->sample_rate;
    f.deleteWave(wave);
    return samples;
}

void SpeechVoice::speakAloud(const std::string&, float) {}

}  // namespace wp
