#pragma once
// Clips of words the game has no clip for (the family's own words), said by the on-device
// voice (SpeechVoice). The game names the clip paths that may be needed, each with its text;
// each is made ahead on the worker (BackgroundJobs) and kept as a WAV file under the data
// folder's "speech" folder, so a later start finds it made. The content loader asks here
// last, after a recording and a built clip; a clip asked for before the worker got to it is
// made there and then.
//
// Where the platform speaks aloud instead (the browser), a clip has no file: it carries its
// text (Clip::spoken) and an estimated length, and the audio backend has the text said when
// the clip is played.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/Clip.h"
#include "engine/core/BackgroundJobs.h"

namespace wp {

class SpeechSynth {
  public:
    static SpeechSynth& instance();

    // The content paths that may be said, each with the text to say; replaces the earlier
    // set and starts making the clips not made yet. Paths a recording could not be kept
    // under (Recordings::validPath) are left out, with a log line.
    void setSayable(const std::map<std::string, std::string>& pathToText);
    bool sayable(std::string_view path) const;
    // Deletes the clip made for `path`, if any (the word is gone from the family's list).
    void forget(std::string_view path);

    // The clip of `path` in the voice; null when the path is not sayable or the voice could
    // not say it (logged).
    std::shared_ptr<const Clip> clip(std::string_view path);

    // Where made clips are kept; until set, "speech" in the data folder.
    std::filesystem::path folder() const;
    void setFolder(std::filesystem::path folder);

    // How long a word takes to say, for a clip without samples: 0.5 s and a tenth a letter.
    static double estimatedSeconds(std::string_view text);
    // A WAV file (16-bit mono PCM) of `samples` at `rate`.
    static std::string wavBytes(const std::vector<std::int16_t>& samples, int rate);

  private:
    SpeechSynth() = default;
    std::filesystem::path fileOf(std::string_view path) const;
    std::shared_ptr<const Clip> fromFile(std::string_view path, const std::string& text) const;
    void makeAhead(const std::string& path, const std::string& text);

    std::filesystem::path folder_;
    std::map<std::string, std::string, std::less<>> sayable_;
    std::map<std::string, std::shared_ptr<BackgroundJobs::Job>, std::less<>> jobs_;
};

}  // namespace wp
