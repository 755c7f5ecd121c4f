#include "engine/audio/VoiceTake.h"

#include <algorithm>
#include <cmath>

namespace wp {

namespace {

constexpr double kSilentRms = 0.01;     // -40 dBFS
constexpr double kVoiceFloor = 0.003;   // -50 dBFS: above the hiss of a quiet room
constexpr double kVoiceFraction = 0.1;  // a window holds voice above -20 dB of the loudest
constexpr float kFullScale = 0.99f;
constexpr double kClippedFraction = 0.001;
constexpr int kClippedAtLeast = 8;
constexpr double kWindowSeconds = 0.01;
constexpr double kAirSeconds = 0.05;  // kept before and after the voice
constexpr double kMaxGain = 30;       // about 30 dB: a quiet take, not a noise floor

}  // namespace

VoiceTake::Result VoiceTake::shape(const std::vector<float>& taken, int rate) {
    Result r;
    if (taken.empty() || rate <= 0) return r;
    // Floats from a file (or a browser) may hold what no microphone gives: not a number is
    // taken as silence, anything past full scale as full scale. Left in, one such sample
    // would turn the whole recording into noise, or be all that is kept of it.
    std::vector<float> samples(taken.size());
    std::transform(taken.begin(), taken.end(), samples.begin(),
                   [](float s) { return std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f); });

    size_t full = 0;
    for (float s : samples)
        if (std::fabs(s) >= kFullScale) ++full;
    if (full >= size_t(kClippedAtLeast) &&
        double(full) > kClippedFraction * double(samples.size())) {
        r.verdict = Verdict::Clipped;
        return r;
    }

    const size_t window = std::max<size_t>(1, size_t(kWindowSeconds * rate));
    const size_t windows = (samples.size() + window - 1) / window;
    std::vector<double> rms(windows);
    double loudest = 0;
    for (size_t w = 0; w < windows; ++w) {
        const size_t from = w * window, to = std::min(samples.size(), from + window);
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += double(samples[i]) * double(samples[i]);
        rms[w] = std::sqrt(sum / double(to - from));
        loudest = std::max(loudest, rms[w]);
    }
    if (loudest < kSilentRms) return r;  // Silent

    const double voice = std::max(kVoiceFloor, loudest * kVoiceFraction);
    size_t first = windows, last = 0;
    double voicedSum = 0;
    size_t voicedCount = 0;
    for (size_t w = 0; w < windows; ++w) {
        if (rms[w] < voice) continue;
        first = std::min(first, w);
        last = w;
        voicedSum += rms[w] * rms[w];
        ++voicedCount;
    }
    const size_t air = size_t(kAirSeconds * rate);
    const size_t from = first * window > air ? first * window - air : 0;
    const size_t to = std::min(samples.size(), (last + 1) * window + air);
    const double seconds = double(to - from) / double(rate);
    // The air is not the parent's doing: only the voice counts against the limit.
    const double voiceSeconds =
        double(std::min(samples.size(), (last + 1) * window) - first * window) / double(rate);
    if (voiceSeconds > kMaxSeconds) {
        r.verdict = Verdict::TooLong;
        return r;
    }

    float peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(samples[i]));
    const double level = std::sqrt(voicedSum / double(voicedCount));
    double gain = kTargetRms / level;
    gain = std::min({gain, kMaxGain, kPeakCeiling / double(peak)});

    r.samples.reserve(to - from);
    for (size_t i = from; i < to; ++i) r.samples.push_back(float(samples[i] * gain));
    r.verdict = Verdict::Kept;
    r.seconds = seconds;
    r.gain = gain;
    return r;
}

std::string_view VoiceTake::message(Verdict v) {
    switch (v) {
        case Verdict::Kept:
            return "";
        case Verdict::Silent:
            return "Nothing was heard. Try again, a little closer to the microphone.";
        case Verdict::Clipped:
            return "That was too loud. Try again, a little further from the microphone.";
        case Verdict::TooLong:
            return "That was longer than 3 seconds. Say just the word.";
    }
    return "";
}

}  // namespace wp
