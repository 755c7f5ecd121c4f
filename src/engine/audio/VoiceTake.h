#pragma once
// What a parent's take becomes before it is kept: the silence before and after the word
// cut off (a little air left at each end), its loudness brought to that of the game's own
// voice, and a take that would not serve refused with the reason.
//
//   silent    nothing louder than a whisper far from the microphone (-40 dBFS in every
//             10 ms window)
//   clipped   the microphone ran out of range: more than a few samples at full scale
//   too long  the word itself, trimmed, lasts more than 3 s
//
// Loudness is the RMS of the windows that hold the voice, brought to kTargetRms (the level
// of the built word clips, 0.13 to 0.16 over a whole clip), the peak kept under kPeakCeiling.
#include <string>
#include <string_view>
#include <vector>

namespace wp {

class VoiceTake {
  public:
    enum class Verdict { Kept, Silent, Clipped, TooLong };

    struct Result {
        Verdict verdict = Verdict::Silent;
        std::vector<float> samples;  // the shaped take, when kept
        double seconds = 0;          // its length, when kept
        double gain = 1;             // what it was multiplied by
    };

    static constexpr double kMaxSeconds = 3.0;
    static constexpr double kTargetRms = 0.15;
    static constexpr double kPeakCeiling = 0.89;

    static Result shape(const std::vector<float>& samples, int rate);

    // The sentence shown and spoken for a refused take; empty for a kept one.
    static std::string_view message(Verdict v);
};

}  // namespace wp
