#pragma once
// The device's microphone through SDL's audio capture. The device is open only while a take
// runs; SDL converts whatever the microphone gives to mono floats at kRate. A take stops
// growing at kMaxSeconds, well past the longest take that is kept.
//
// In the browser SDL asks the page for the microphone as the device opens and, refused,
// goes on giving silence. So there the page asks first (host.js): the take waits for the
// answer, the device opens once it is yes (poll), and a refusal is trouble(). The browser
// then asks the person once.
#include <SDL.h>

#include <mutex>

#include "engine/audio/AudioCapture.h"

namespace wp {

class SdlAudioCapture : public AudioCapture {
  public:
    static constexpr int kRate = 22050;
    static constexpr int kMaxSeconds = 10;

    ~SdlAudioCapture() override;

    std::string_view name() const override { return "sdl"; }
    bool start(std::string& error) override;
    std::vector<float> stop() override;
    // A take that waits for the browser, or whose device then failed, runs until stopped.
    bool capturing() const override { return device_ != 0 || waiting_ || !failed_.empty(); }
    int rate() const override { return kRate; }
    std::string_view trouble() const override;
    void poll() override;

  private:
    static void SDLCALL heard(void* self, Uint8* stream, int len);
    bool open(std::string& error);

    SDL_AudioDeviceID device_ = 0;
    bool waiting_ = false;     // for the browser's answer
    std::string_view failed_;  // the device did not open after it
    std::mutex lock_;
    std::vector<float> take_;
};

}  // namespace wp
