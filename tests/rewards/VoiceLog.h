#pragma once
// The game's voice channel for tests: a "Voice" object with QuestionAnswerAudio, and every
// clip a sound source starts written into a call log as "clip PATH", so tests can check
// what was spoken and in which order with the other calls they log.
#include <string>
#include <vector>

#include "cycle/QuestionAnswerAudio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"

namespace wp::test {

class VoiceLog {
  public:
    VoiceLog(Scene& scene, std::vector<std::string>& log) {
        Trace::setRecorder([&log](nlohmann::json event) {
            if (event["kind"] == "audio") log.push_back("clip " + event["clip"].get<std::string>());
        });
        GameObject* voice = scene.createObject("Voice");
        voice->addComponent<SoundSource>();
        voice->addComponent<QuestionAnswerAudio>();
    }
    ~VoiceLog() { Trace::setRecorder({}); }
    VoiceLog(const VoiceLog&) = delete;
    VoiceLog& operator=(const VoiceLog&) = delete;
};

}  // namespace wp::test
