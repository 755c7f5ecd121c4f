#include <flite/flite.h>

#include <mutex>

#include "engine/audio/SpeechVoice.h"

// The voice library registers itself through this one function; it has no header of its own.
extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

namespace wp {

namespace {

// flite keeps global state (its lexicon, the voice), so one caller at a time.
std::mutex& fliteLock() {
    static std::mutex m;
    return m;
}

cst_voice* voice() {
    static cst_voice* v = [] {
        flite_init();
        return register_cmu_us_slt(nullptr);
    }();
    return v;
}

}  // namespace

bool SpeechVoice::makesSamples() {
    return true;
}

std::vector<std::int16_t> SpeechVoice::say(const std::string& text, int& rate) {
    std::lock_guard<std::mutex> lock(fliteLock());
    rate = 0;
    cst_voice* v = voice();
    if (!v || text.empty()) return {};
    cst_wave* wave = flite_text_to_wave(text.c_str(), v);
    if (!wave) return {};
    std::vector<std::int16_t> samples;
    const int channels = wave->num_channels > 0 ? wave->num_channels : 1;
    const int frames = wave->num_samples;
    samples.reserve(std::size_t(frames > 0 ? frames : 0));
    for (int f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += wave->samples[f * channels + c];
        samples.push_back(std::int16_t(sum / channels));
    }
    rate = wave->sample_rate;
    delete_wave(wave);
    return samples;
}

void SpeechVoice::speakAloud(const std::string&, float) {}

}  // namespace wp
