#pragma once
// A sound clip from the content tree. Its length is exact to the sample (frames / rate of
// the file itself, before any resampling), because the game waits a clip's length before it
// plays the next one. A missing file is an empty clip of length 0 that plays nothing. The
// sound itself is decoded (or streamed) by the audio backend when the clip is played.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/audio/ClipReader.h"

namespace wp {

struct Clip {
    std::string path;            // content path without extension, e.g. "audio/fx/popbutton"
    std::filesystem::path file;  // the file it came from; empty for a missing clip
    double length = 0;           // seconds
    std::int64_t frames = 0;     // sample frames in the file
    int rate = 0;                // frames per second of the file
    int channels = 0;
    bool recorded = false;  // one of the family's recordings (Recordings), not the content's
    // The text the on-device voice says in this clip (SpeechSynth); empty for a recorded or
    // built clip. Where the platform speaks aloud (the browser) the clip has no file and its
    // length is an estimate.
    std::string spoken;

    Clip() = default;
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    ~Clip() = default;

    // Takes the file and its exact measure as ClipReader read it.
    void setFile(std::filesystem::path from, const ClipReader::Info& info) {
        file = std::move(from);
        frames = info.frames;
        rate = info.rate;
        channels = info.channels;
        length = info.seconds();
    }

    bool empty() const { return spoken.empty() && (file.empty() || frames <= 0); }
};

}  // namespace wp
