/*
 * Records from SDL's capture device into take_, which SDL's audio thread fills through heard() and
 * stop() hands over. Outside the browser start() opens the device at once; in the browser it only
 * asks, and poll() must be called until the answer lets it open.
 */
#include "engine/audio/capture/SdlAudioCapture.h"

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
extern "C" {
// host.js: asks the browser for the microphone; then 1 while it is asked, 2 allowed,
// 3 refused, 4 there is none.
void wp_microphone_ask();
int wp_microphone_state();
}
#endif

namespace wp {

SdlAudioCapture::~SdlAudioCapture() {
    stop();
}

void SDLCALL SdlAudioCapture::heard(void* self, Uint8* stream, int len) {
    auto* me = static_cast<SdlAudioCapture*>(self);
    const auto* samples = reinterpret_cast<const float*>(stream);
    const size_t n = size_t(len) / sizeof(float);
    // SDL calls this on its own audio thread, so take_ is touched only under the lock while the
    // device runs.
    std::lock_guard<std::mutex> hold(me->lock_);
    // The cap is 22050 * 10 = 220500 samples: with 220000 held, 500 of a 1024-sample block are
    // added and the rest dropped. The inner min keeps the unsigned subtraction from wrapping.
    const size_t room =
        size_t(kRate) * kMaxSeconds - std::min(me->take_.size(), size_t(kRate) * kMaxSeconds);
    me->take_.insert(me->take_.end(), samples, samples + std::min(n, room));
}

bool SdlAudioCapture::start(std::string& error) {
    // Ends any earlier take first, dropping its samples and clearing an old failure.
    stop();
#ifdef __EMSCRIPTEN__
    (void)error;  // the answer comes later: trouble()
    wp_microphone_ask();
    waiting_ = true;
    poll();
    return true;
#else
    return open(error);
#endif
}

void SdlAudioCapture::poll() {
#ifdef __EMSCRIPTEN__
    if (!waiting_ || wp_microphone_state() != 2) return;
    waiting_ = false;
    std::string error;
    if (!open(error)) failed_ = kNoMicrophone;
#endif
}

bool SdlAudioCapture::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Log::write(std::string("Microphone: no sound system: ") + SDL_GetError());
        error = std::string(kNoMicrophone);
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioCapture::heard;
    want.userdata = this;
    SDL_AudioSpec have{};
    {
        std::lock_guard<std::mutex> hold(lock_);
        take_.clear();
    }
    // Allowing no changes (the last 0) makes SDL convert to the wanted format, which heard()
    // relies on when it casts the bytes to floats.
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (device_ == 0) {
        Log::write(std::string("Microphone: cannot open one: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        error = std::string(kNoMicrophone);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

std::string_view SdlAudioCapture::trouble() const {
    // Checked first because poll() has already cleared waiting_ when the open fails.
    if (!failed_.empty()) return failed_;
#ifdef __EMSCRIPTEN__
    if (!waiting_) return {};
    switch (wp_microphone_state()) {
        case 3:
            return kRefused;
        case 4:
            return kNoMicrophone;
        default:
            break;
    }
#endif
    return {};
}

std::vector<float> SdlAudioCapture::stop() {
    // Cleared even when no device is open, so a late yes from the browser opens nothing.
    waiting_ = false;
    failed_ = {};
    if (device_ == 0) return {};
    SDL_CloseAudioDevice(device_);  // no callback runs after this returns
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard<std::mutex> hold(lock_);
    return std::move(take_);
}

}  // namespace wp
