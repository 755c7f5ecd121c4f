#pragma once
// Reads how long a sound file is, exactly, from the file itself: WAV through SDL's own
// reader, Ogg (Vorbis or Opus) from the stream headers and the last page's granule
// position. The mixer resamples to the device rate, so its decoded buffer is not an exact
// measure; the file is.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wp {

class ClipReader {
  public:
    struct Info {
        std::int64_t frames = 0;
        int rate = 0;
        int channels = 0;
        double seconds() const { return rate > 0 ? double(frames) / double(rate) : 0.0; }
    };

    // nullopt with `error` set when the file cannot be read or is not a sound we know.
    static std::optional<Info> read(const std::filesystem::path& file, std::string& error);
    static std::optional<Info> readWav(const std::vector<unsigned char>& bytes, std::string& error);
    static std::optional<Info> readOgg(const std::vector<unsigned char>& bytes, std::string& error);
};

}  // namespace wp
