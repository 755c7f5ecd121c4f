/*
 * Sets up one scene whose voice object plays real WAV files while sounds and messages are logged
 * against the same world clock. Building a stage installs the sound backend, writes the clips,
 * hooks the trace recorder and then makes the scene; a test steps `world` and reads `spoken` and
 * `messages->posted`. The backend and the recorder are global, so the destructor takes both away
 * again.
 */
#pragma once
// A hand-built "GameScene" for the question-cycle tests: a content root of its own with
// every question clip as a WAV of a known length, the voice channel, the recording sound
// backend, and a log of what was spoken and posted, each with the world time it happened.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "cycle/QuestionAnswerAudio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/bus/MessageBus.h"
#include "engine/content/TempContent.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace wp::test {

// Clip lengths are whole frames of 1/60 s, so each wait ends exactly on a frame boundary.
struct VoiceClip {
    // Without an ending: writeClip adds ".wav", and the trace events compared with it name the
    // clip the same way.
    const char* path;
    double seconds;
};
inline const VoiceClip kVoiceClips[] = {
    {"audio/questions/flashcards", 0.5},
    {"audio/questions/flashcards-instructions", 0.75},
    {"audio/questions/memory-game", 1.0},
    {"audio/questions/pop-balloon", 1.25},
    {"audio/questions/pop-balloon-with-the-word", 1.5},
    {"audio/questions/bingo", 1.75},
    {"audio/questions/bingo-instructions", 2.0},
    {"audio/questions/spelling", 2.25},
    {"audio/questions/spelling-instructions", 2.5},
    {"audio/questions/first-words-instructions", 2.75},
    {"audio/questions/find-the-word", 0.25},
    {"audio/dolch/cat", 0.5},
    {"audio/dolch/dog", 0.5},
    {"audio/win-fx", 1.0},
    {"audio/letters/c", 0.25},
};

// Knows the table above and nothing else: the praise and encouragement clips last 0.25 s on disk
// but give 0 here.
inline double voiceLength(const std::string& path) {
    for (const VoiceClip& c : kVoiceClips)
        if (path == c.path) return c.seconds;
    return 0;
}

// Equality is exact on the time as well as the clip, so an expected time must be the very double
// the clock reaches.
struct Spoken {
    double t;
    std::string clip;
    bool operator==(const Spoken&) const = default;
};

struct Posted {
    double t;
    std::string type;
};

// Records the end-of-question messages with their times.
struct MessageLog : Component {
    std::vector<Posted> posted;
    void awake() override {
        MessageBus::add(msg::HighFiveDropDown, this, &MessageLog::onDrop);
        MessageBus::add(msg::HideHighFive, this, &MessageLog::onHide);
        MessageBus::add(msg::QuestionOver, this, &MessageLog::onOver);
    }
    // Mirrors awake one for one: a handler left on the bus would be called on a destroyed
    // component.
    void onDestroy() override {
        MessageBus::remove(msg::HighFiveDropDown, this, &MessageLog::onDrop);
        MessageBus::remove(msg::HideHighFive, this, &MessageLog::onHide);
        MessageBus::remove(msg::QuestionOver, this, &MessageLog::onOver);
    }
    // The payloads are dropped, but the parameter types still have to match the messages: two
    // carry an integer, QuestionOver a float.
    void onDrop(std::int32_t) { note(msg::HighFiveDropDown); }
    void onHide(std::int32_t) { note(msg::HideHighFive); }
    void onOver(float) { note(msg::QuestionOver); }
    void note(std::string_view type) {
        posted.push_back({World::current().clock().time(), std::string(type)});
    }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (auto& p : posted) out.push_back(p.type);
        return out;
    }
};

class CycleStage {
  public:
    // Declared before `world`, so the clip files outlive the world that plays them.
    TempContent content;
    World world;
    Scene* scene = nullptr;
    GameObject* voice = nullptr;
    MessageLog* messages = nullptr;
    std::vector<Spoken> spoken;

    CycleStage() {
        AudioBackend::install(std::make_unique<RecordingAudioBackend>());
        for (const VoiceClip& c : kVoiceClips) writeClip(c.path, c.seconds);
        for (int n = 1; n <= 23; ++n) writeClip(QuestionAnswerAudio::praisePath(n), 0.25);
        for (int n = 1; n <= 11; ++n) writeClip(QuestionAnswerAudio::encouragementPath(n), 0.25);
        // Sound events alone are kept, stamped with the world time at which they are traced. The
        // lambda holds `this`, so the stage must stay where it was built.
        Trace::setRecorder([this](nlohmann::json e) {
            if (e["kind"] == "audio")
                spoken.push_back({world.clock().time(), e["clip"].get<std::string>()});
        });
        scene = world.scenes().activate(std::make_unique<Scene>("GameScene"));
        voice = scene->createObject("Voice");
        voice->addComponent<SoundSource>();
        voice->addComponent<QuestionAnswerAudio>();
        messages = scene->createObject("Messages")->addComponent<MessageLog>();
    }
    // Runs before the members go. `spoken` is declared after `world` and so dies first; a sound
    // traced while the world is torn down would otherwise be written into a dead vector.
    ~CycleStage() {
        Trace::setRecorder({});
        AudioBackend::install(nullptr);
    }
    CycleStage(const CycleStage&) = delete;
    CycleStage& operator=(const CycleStage&) = delete;

    void writeClip(const std::string& path, double seconds) {
        constexpr std::uint32_t kRate = 8000;
        // Rounds to the nearest sample instead of cutting off: 0.25 s at 8000 samples a second
        // gives 2000.
        content.writeWav(path + ".wav", static_cast<std::uint32_t>(std::lround(seconds * kRate)),
                         kRate);
    }
    double now() { return world.clock().time(); }
    std::vector<std::string> clips() const {
        std::vector<std::string> out;
        for (auto& s : spoken) out.push_back(s.clip);
        return out;
    }
};

}  // namespace wp::test
