#include "engine/audio/AudioCapture.h"

namespace wp {

namespace {

// A device without a microphone.
class NoAudioCapture : public AudioCapture {
  public:
    std::string_view name() const override { return "none"; }
    bool start(std::string& error) override {
        error = std::string(kNoMicrophone);
        return false;
    }
    std::vector<float> stop() override { return {}; }
    bool capturing() const override { return false; }
    int rate() const override { return 22050; }
};

std::unique_ptr<AudioCapture>& installed() {
    static std::unique_ptr<AudioCapture> c;
    return c;
}

}  // namespace

AudioCapture& AudioCapture::current() {
    auto& c = installed();
    if (!c) c = std::make_unique<NoAudioCapture>();
    return *c;
}

void AudioCapture::install(std::unique_ptr<AudioCapture> capture) {
    // A running take is ended and its samples dropped before its capture is destroyed. References
    // from an earlier current() do not survive this call.
    if (auto& c = installed(); c && c->capturing()) c->stop();
    installed() = std::move(capture);
}

}  // namespace wp
