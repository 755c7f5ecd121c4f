/*
 * Turns the text of sayable words into clips, kept as WAV files named after their content paths. A
 * file comes about in one of two ways: setSayable() starts a background job for it, or clip()
 * makes it on the spot when it is asked for first. The map of sayable texts decides what clip()
 * answers for, and the map of jobs lets either way cancel or skip work. Where the voice makes no
 * samples there are no jobs or files, just clips that carry their text.
 */
#include "engine/audio/SpeechSynth.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/ClipReader.h"
#include "engine/audio/Recordings.h"
#include "engine/audio/SpeechVoice.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/AtomicFile.h"

namespace wp {

namespace fs = std::filesystem;

SpeechSynth& SpeechSynth::instance() {
    static SpeechSynth s;
    return s;
}

fs::path SpeechSynth::folder() const {
    if (!folder_.empty()) return folder_;
    return fs::path(Platform::dataFolder()) / "speech";
}

void SpeechSynth::setFolder(fs::path folder) {
    folder_ = std::move(folder);
    ContentLoader::instance().forgetClips();
}

// The path goes into the name as it is, so callers pass one that is sayable or has passed
// validPath().
fs::path SpeechSynth::fileOf(std::string_view path) const {
    return folder() / (std::string(path) + ".wav");
}

// Counts bytes: "cat" gives 0.8 s, and a letter that takes two bytes in UTF-8 adds 0.2 s.
double SpeechSynth::estimatedSeconds(std::string_view text) {
    return 0.5 + 0.1 * double(text.size());
}

std::string SpeechSynth::wavBytes(const std::vector<std::int16_t>& samples, int rate) {
    std::string out;
    const auto put = [&out](std::uint32_t v, int bytes) {
        // Lowest byte first, as WAV wants it, whatever the byte order of the machine.
        for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    };
    const auto data = std::uint32_t(samples.size() * 2);
    out += "RIFF";
    // The size of all that follows this field: 36 bytes of header and the samples. 8000 samples
    // make 16000 bytes of data, 16036 here and a file of 16044.
    put(36 + data, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(std::uint32_t(rate), 4);
    // Bytes a second, then bytes a sample, then bits a sample; all three follow from one channel
    // of 16 bits and must change together.
    put(std::uint32_t(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(data, 4);
    for (std::int16_t s : samples) put(std::uint16_t(s), 2);
    return out;
}

void SpeechSynth::setSayable(const std::map<std::string, std::string>& pathToText) {
    sayable_.clear();
    for (const auto& [path, text] : pathToText) {
        if (!Recordings::validPath(path) || text.empty()) {
            Log::write("Speech: no clip can be kept for \"" + path + "\"; it is not said");
            continue;
        }
        sayable_.emplace(path, text);
    }
    // Cancels work for words no longer sayable. Finished jobs may stay in the map, as makeAhead()
    // replaces them when it needs the entry.
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (sayable_.contains(it->first) || !it->second || it->second->finished()) {
            ++it;
            continue;
        }
        it->second->cancel();
        it = jobs_.erase(it);
    }
    // Clips looked up before a word became sayable were kept as missing.
    ContentLoader::instance().forgetClips();
    if (!SpeechVoice::makesSamples()) return;
    for (const auto& [path, text] : sayable_) makeAhead(path, text);
}

bool SpeechSynth::sayable(std::string_view path) const {
    return sayable_.find(path) != sayable_.end();
}

// The job has to go as well as the file, or its result would write the file again. The path stays
// sayable until setSayable() leaves it out, so clip() can still make it anew.
void SpeechSynth::forget(std::string_view path) {
    if (!Recordings::validPath(path)) return;
    if (auto job = jobs_.find(path); job != jobs_.end()) {
        if (job->second) job->second->cancel();
        jobs_.erase(job);
    }
    std::error_code ec;
    fs::remove(fileOf(path), ec);
}

void SpeechSynth::makeAhead(const std::string& path, const std::string& text) {
    std::error_code ec;
    // The file is looked for by path, not by text: a new text for the same path is not said until
    // forget() has removed the old file.
    if (fs::exists(fileOf(path), ec)) return;
    // A finished job without a file is one that failed, so the word is tried again.
    if (auto it = jobs_.find(path); it != jobs_.end() && it->second && !it->second->finished())
        return;
    const fs::path file = fileOf(path);
    // Both functions hold copies, so a later setSayable() can replace the texts while the job
    // runs. The file name is fixed here too: a job already started keeps to the folder it began
    // with.
    jobs_[path] = BackgroundJobs::run<std::string>(
        [text] {
            int rate = 0;
            const auto samples = SpeechVoice::say(text, rate);
            return samples.empty() || rate <= 0 ? std::string() : wavBytes(samples, rate);
        },
        [file, path](std::string wav) {
            if (wav.empty()) {
                Log::write("Speech: the voice could not say " + path);
                return;
            }
            std::error_code e;
            // clip() may have made the file in the meantime; that one is kept.
            if (!fs::exists(file, e)) AtomicFile::write(file, wav);
        });
}

std::shared_ptr<const Clip> SpeechSynth::fromFile(std::string_view path,
                                                  const std::string& text) const {
    const fs::path file = fileOf(path);
    std::error_code ec;
    if (!fs::exists(file, ec)) return nullptr;
    std::string error;
    const auto info = ClipReader::read(file, error);
    if (!info) {
        // Moved out of the way so that clip(), which gets null here, can make the word afresh
        // under the same name.
        AtomicFile::setAside(file, "a spoken clip that cannot be read (" + error + ")");
        return nullptr;
    }
    auto c = std::make_shared<Clip>();
    c->path = std::string(path);
    c->setFile(file, *info);
    c->spoken = text;
    return c;
}

std::shared_ptr<const Clip> SpeechSynth::clip(std::string_view path) {
    const auto it = sayable_.find(path);
    if (it == sayable_.end()) return nullptr;
    const std::string& text = it->second;
    if (!SpeechVoice::makesSamples()) {
        auto c = std::make_shared<Clip>();
        c->path = std::string(path);
        c->spoken = text;
        // There are no samples to measure, so the length is an estimate from the text.
        c->length = estimatedSeconds(text);
        return c;
    }
    if (auto made = fromFile(path, text)) return made;
    // Not made yet (or set aside): made now, and the worker's copy is not needed.
    if (auto job = jobs_.find(path); job != jobs_.end()) {
        if (job->second) job->second->cancel();
        jobs_.erase(job);
    }
    int rate = 0;
    // Runs on the caller's thread, which waits until the whole word is made.
    const auto samples = SpeechVoice::say(text, rate);
    if (samples.empty() || rate <= 0) {
        Log::write("Speech: the voice could not say " + std::string(path));
        return nullptr;
    }
    // The clip is read back from the file, so it is the same as one made ahead. If the write fails
    // the result is null, even though the voice did speak.
    if (!AtomicFile::write(fileOf(path), wavBytes(samples, rate))) return nullptr;
    return fromFile(path, text);
}

}  // namespace wp
