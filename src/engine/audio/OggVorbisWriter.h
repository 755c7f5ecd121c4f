#pragma once
// Mono samples (-1..1) to an Ogg Vorbis file in memory, at the quality of the built clips.
#include <optional>
#include <string>
#include <vector>

namespace wp {

class OggVorbisWriter {
  public:
    // The bytes of the file; nullopt with `error` set when the encoder refuses the rate.
    static std::optional<std::string> encode(const std::vector<float>& mono, int rate,
                                             std::string& error);
};

}  // namespace wp
