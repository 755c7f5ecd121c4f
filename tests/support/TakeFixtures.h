#pragma once
// Takes a parent might make, generated: a voiced sound (a 180 Hz buzz with its overtones,
// swelling and fading like a spoken syllable) with silence or room noise around it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace wp::test {

constexpr int kTakeRate = 22050;

inline void addSilence(std::vector<float>& out, double seconds, float noise = 0.0005f) {
    std::uint32_t seed = 12345u + std::uint32_t(out.size());
    for (int i = 0; i < int(seconds * kTakeRate); ++i) {
        seed = seed * 1664525u + 1013904223u;
        out.push_back(noise * (float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f));
    }
}

// `amplitude` is the peak the word reaches; above 1 it is cut at full scale, as a
// microphone driven too hard cuts it.
inline void addWord(std::vector<float>& out, double seconds, double amplitude) {
    const int n = int(seconds * kTakeRate);
    const double pi = 3.14159265358979;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kTakeRate;
        const double envelope = std::sin(pi * double(i) / double(n));
        double v = 0;
        for (int h = 1; h <= 4; ++h) v += std::sin(2 * pi * 180 * h * t) / h;
        v = amplitude * envelope * v / 1.6;
        out.push_back(float(std::clamp(v, -1.0, 1.0)));
    }
}

// A 16-bit stereo WAV of `take` on both channels.
inline std::string wavOf(const std::vector<float>& take) {
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(char(v & 0xff));
        out.push_back(char(v >> 8));
    };
    const std::uint32_t bytes = std::uint32_t(take.size()) * 4;
    out += "RIFF";
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(kTakeRate);
    u32(kTakeRate * 4);
    u16(4);
    u16(16);
    out += "data";
    u32(bytes);
    for (float s : take) {
        const auto v = std::uint16_t(std::int16_t(std::lround(s * 32767)));
        u16(v);
        u16(v);
    }
    return out;
}

}  // namespace wp::test
