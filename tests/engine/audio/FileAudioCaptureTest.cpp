// The headless microphone reads a WAV file of any of the usual sample formats as mono floats
// at the file's rate: a table of formats, each a short file of known values.
#include "engine/audio/capture/FileAudioCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "support/TempFolder.h"

using namespace wp;

namespace {

struct Format {
    const char* name;
    std::uint16_t tag;  // 1 integer PCM, 3 floating point
    std::uint16_t bits;
    std::uint16_t channels;
    int rate;
};

// `frames` frames: the first channel at `left`, any other at `right` (both in -1..1).
std::string wavOf(const Format& f, int frames, double left, double right) {
    std::string out;
    auto put = [&](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    };
    const int bytesPerSample = f.bits / 8;
    const std::uint32_t data = std::uint32_t(frames * f.channels * bytesPerSample);
    out += "RIFF";
    put(36 + data, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(f.tag, 2);
    put(f.channels, 2);
    put(std::uint32_t(f.rate), 4);
    put(std::uint32_t(f.rate * f.channels * bytesPerSample), 4);
    put(std::uint16_t(f.channels * bytesPerSample), 2);
    put(f.bits, 2);
    out += "data";
    put(data, 4);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < f.channels; ++c) {
            const double v = c == 0 ? left : right;
            if (f.tag == 3) {
                const float x = float(v);
                std::uint32_t bits = 0;
                std::memcpy(&bits, &x, 4);
                put(bits, 4);
            } else if (f.bits == 8) {
                put(std::uint8_t(std::lround(128 + v * 127)), 1);
            } else {
                const double full = double(1ull << (f.bits - 1)) - 1;
                put(std::uint64_t(std::int64_t(std::llround(v * full))), bytesPerSample);
            }
        }
    }
    return out;
}

}  // namespace

TEST(FileAudioCaptureTest, EveryUsualWavFormatIsReadAsMonoAtItsRate) {
    const Format formats[] = {
        {"8-bit mono", 1, 8, 1, 11025},
        {"16-bit mono", 1, 16, 1, 22050},
        {"16-bit stereo", 1, 16, 2, 44100},
        {"24-bit mono", 1, 24, 1, 48000},
        {"32-bit integer stereo", 1, 32, 2, 22050},
        {"float stereo", 3, 32, 2, 48000},
        {"float six channels", 3, 32, 6, 48000},
    };
    test::TempFolder folder("filemic");
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        const auto file = folder.path() / "take.wav";
        std::ofstream(file, std::ios::binary) << wavOf(f, 1000, 0.5, 0.25);
        std::vector<float> samples;
        int rate = 0;
        std::string error;
        ASSERT_TRUE(FileAudioCapture::readWav(file, samples, rate, error)) << error;
        EXPECT_EQ(rate, f.rate);
        ASSERT_EQ(samples.size(), 1000u);
        // Mono is the channels' mean: 0.5 alone, (0.5 + 0.25) / 2 for two.
        const double expected = f.channels == 1 ? 0.5 : 0.375;
        EXPECT_NEAR(samples[500], expected, f.channels > 2 ? 0.2 : 0.01);
    }
}

TEST(FileAudioCaptureTest, AFileThatIsNotAWavIsNoMicrophone) {
    test::TempFolder folder("filemic");
    // Empty, cut off in its header, a header with no format, and text.
    const std::string broken[] = {"", "RIFF", "RIFF$" + std::string(3, '\0') + "WAVEfmt ",
                                  "not a sound at all"};
    for (const std::string& bytes : broken) {
        SCOPED_TRACE(bytes.size());
        const auto file = folder.path() / "take.wav";
        std::ofstream(file, std::ios::binary) << bytes;
        FileAudioCapture mic(file);
        std::string error;
        EXPECT_FALSE(mic.start(error));
        EXPECT_EQ(error, "No microphone was found.");
        EXPECT_TRUE(mic.stop().empty());
    }
}
