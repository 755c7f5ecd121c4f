#include "engine/audio/VoiceTake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/capture/FileAudioCapture.h"
#include "support/TakeFixtures.h"

using namespace wp;
using namespace wp::test;

namespace {

double rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

struct Case {
    const char* name;
    double before, word, after, amplitude;
    VoiceTake::Verdict verdict;
};

// The word of 0.6 s, kept with 0.05 s of air at each end: 0.7 s whatever came around it.
const Case kCases[] = {
    {"leading silence", 1.5, 0.6, 0.1, 0.4, VoiceTake::Verdict::Kept},
    {"trailing silence", 0.1, 0.6, 2.0, 0.4, VoiceTake::Verdict::Kept},
    {"quiet", 0.5, 0.6, 0.5, 0.03, VoiceTake::Verdict::Kept},
    {"loud but whole", 0.3, 0.6, 0.3, 0.95, VoiceTake::Verdict::Kept},
    {"clipped", 0.3, 0.6, 0.3, 1.8, VoiceTake::Verdict::Clipped},
    {"too long", 0.2, 5.0, 0.2, 0.4, VoiceTake::Verdict::TooLong},
    {"silent", 2.0, 0.0, 0.0, 0.0, VoiceTake::Verdict::Silent},
};

// What every kept take shows, a made sound or a voice: trimmed to `seconds` (the word with
// 0.05 s of air at each end, within 0.1 s), nothing near full scale, the middle at the game
// voice's level unless the peak would pass the ceiling, and silence where it was cut.
void expectShaped(const VoiceTake::Result& r, double seconds) {
    // The swell and fade of the word are partly below the voice threshold.
    EXPECT_NEAR(r.seconds, seconds, 0.1);
    EXPECT_EQ(r.samples.size(), size_t(std::lround(r.seconds * kTakeRate)));
    float peak = 0;
    for (float s : r.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 0.9f);
    const size_t mid = r.samples.size() / 2, span = kTakeRate / 10;
    const double level = rms(r.samples, mid - span, mid + span);
    if (peak < 0.88f) {
        EXPECT_NEAR(level, 0.16, 0.04);
    }
    EXPECT_LT(rms(r.samples, 0, kTakeRate / 100), level / 5);
    EXPECT_LT(rms(r.samples, r.samples.size() - kTakeRate / 100, r.samples.size()), level / 5);
}

void expectRefused(const VoiceTake::Result& r) {
    EXPECT_TRUE(r.samples.empty());
    EXPECT_FALSE(VoiceTake::message(r.verdict).empty());
}

}  // namespace

TEST(VoiceTakeTest, TakesAreTrimmedNormalisedOrRefused) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<float> take;
        addSilence(take, c.before);
        addWord(take, c.word, c.amplitude);
        addSilence(take, c.after);
        const auto r = VoiceTake::shape(take, kTakeRate);
        ASSERT_EQ(r.verdict, c.verdict);
        if (c.verdict == VoiceTake::Verdict::Kept) {
            expectShaped(r, 0.7);
        } else {
            expectRefused(r);
        }
    }
}

namespace {

// Takes of one spoken word ("apple", about 0.4 s), made when the tests are built; word.wav
// is the word alone, cut close.
struct SpeechCase {
    const char* file;
    VoiceTake::Verdict verdict;
};

const SpeechCase kSpeechCases[] = {
    {"leading-silence.wav", VoiceTake::Verdict::Kept},   // 1.5 s before, 0.1 s after
    {"trailing-silence.wav", VoiceTake::Verdict::Kept},  // 0.1 s before, 2 s after
    {"quiet.wav", VoiceTake::Verdict::Kept},             // peak at -30 dBFS
    {"loud.wav", VoiceTake::Verdict::Kept},              // peak at -0.5 dBFS
    {"clipped.wav", VoiceTake::Verdict::Clipped},        // 12 dB past full scale
    {"long.wav", VoiceTake::Verdict::TooLong},           // the word again and again for 5 s
    {"silent.wav", VoiceTake::Verdict::Silent},          // 2 s of nothing
};

std::vector<float> readTake(const std::string& name, int& rate) {
    std::vector<float> samples;
    std::string error;
    EXPECT_TRUE(FileAudioCapture::readWav(std::string(WORDPETS_SPEECH_TAKES) + "/" + name, samples,
                                          rate, error))
        << name << ": " << error;
    return samples;
}

}  // namespace

TEST(VoiceTakeTest, SpokenTakesAreTrimmedNormalisedOrRefused) {
    int rate = 0;
    const std::vector<float> word = readTake("word.wav", rate);
    ASSERT_EQ(rate, kTakeRate);
    const double wordSeconds = double(word.size()) / kTakeRate;
    ASSERT_GT(wordSeconds, 0.25);
    ASSERT_LT(wordSeconds, 0.8);
    for (const SpeechCase& c : kSpeechCases) {
        SCOPED_TRACE(c.file);
        const auto r = VoiceTake::shape(readTake(c.file, rate), rate);
        ASSERT_EQ(r.verdict, c.verdict);
        if (c.verdict == VoiceTake::Verdict::Kept) {
            expectShaped(r, wordSeconds + 0.1);
        } else {
            expectRefused(r);
        }
    }
}

TEST(VoiceTakeTest, NothingAtAllIsSilent) {
    EXPECT_EQ(VoiceTake::shape({}, kTakeRate).verdict, VoiceTake::Verdict::Silent);
    EXPECT_EQ(VoiceTake::shape(std::vector<float>(1000, 0.0f), kTakeRate).verdict,
              VoiceTake::Verdict::Silent);
}

// Values no microphone gives, as a broken float file might hold them, in the middle of a
// word: the word is kept as if they were silence or full scale, and every sample kept is a
// number within range.
TEST(VoiceTakeTest, SamplesNoMicrophoneGivesDoNotSpoilTheTake) {
    const float bad[] = {std::nanf(""), INFINITY, -INFINITY, 1e30f};
    for (float b : bad) {
        SCOPED_TRACE(b);
        std::vector<float> take;
        addSilence(take, 0.5);
        addWord(take, 0.6, 0.4);
        addSilence(take, 0.5);
        take[take.size() / 2] = b;
        const auto r = VoiceTake::shape(take, kTakeRate);
        ASSERT_EQ(r.verdict, VoiceTake::Verdict::Kept);
        EXPECT_NEAR(r.seconds, 0.7, 0.1);
        for (float s : r.samples) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 0.9f) << s;
    }
}
