#pragma once
// A sound clip from the content tree. Its length is exact to the sample (frames / rate of
// the file itself, before any resampling), because the game waits a clip's length before it
// plays the next one. A missing file is an empty clip of length 0 that plays nothing.
#include <cstdint>
#include <filesystem>
#include <string>

struct Mix_Chunk;

namespace wp {

struct Clip {
    std::string path;            // content path without extension, e.g. "audio/fx/popbutton"
    std::filesystem::path file;  // the file it came from; empty for a missing clip
    double length = 0;           // seconds
    std::int64_t frames = 0;     // sample frames in the file
    int rate = 0;                // frames per second of the file
    int channels = 0;

    // Decoded for the mixer, in the device's format; made on demand by the mixer backend.
    mutable Mix_Chunk* chunk = nullptr;

    Clip() = default;
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    ~Clip();

    bool empty() const { return file.empty() || frames <= 0; }
};

}  // namespace wp
