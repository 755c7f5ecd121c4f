#include "engine/audio/sdl_mixer/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Clip.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/core/Log.h"

namespace wp {

namespace {
constexpr int kRate = 44100;
constexpr int kFirstChannels = 16;

int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

bool SdlMixerAudioBackend::openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

std::unique_ptr<AudioBackend> SdlMixerAudioBackend::create() {
    std::unique_ptr<SdlMixerAudioBackend> b(new SdlMixerAudioBackend());
    if (!openMixer()) {
        Log::write(std::string("No sound device (") + SDL_GetError() +
                   "); the game goes on silent");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!openMixer()) {
            Log::write(std::string("The sound mixer could not open at all: ") + SDL_GetError());
            return std::make_unique<RecordingAudioBackend>();
        }
        b->silent_ = true;
    }
    Mix_Init(MIX_INIT_OGG);
    b->used_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), false);
    return b;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudioBackend::openChannel() {
    auto it = std::find(used_.begin(), used_.end(), false);
    if (it == used_.end()) {
        const int want = static_cast<int>(std::max<size_t>(kFirstChannels, used_.size() * 2));
        const int got = Mix_AllocateChannels(want);
        if (got <= static_cast<int>(used_.size())) {
            Log::write("No free sound channel");
            return -1;
        }
        const size_t old = used_.size();
        used_.resize(static_cast<size_t>(got), false);
        it = used_.begin() + static_cast<std::ptrdiff_t>(old);
    }
    *it = true;
    return static_cast<int>(it - used_.begin());
}

void SdlMixerAudioBackend::closeChannel(int channel) {
    if (channel < 0 || static_cast<size_t>(channel) >= used_.size()) return;
    Mix_HaltChannel(channel);
    used_[static_cast<size_t>(channel)] = false;
}

void SdlMixerAudioBackend::prepare(const Clip& clip) {
    if (clip.chunk || clip.empty()) return;
    clip.chunk = Mix_LoadWAV(clip.file.string().c_str());
    if (!clip.chunk) Log::write("Clip " + clip.path + " could not be decoded: " + Mix_GetError());
}

void SdlMixerAudioBackend::play(int channel, const Clip& clip, float volume, bool loop) {
    if (channel < 0 || static_cast<size_t>(channel) >= used_.size()) return;
    Mix_HaltChannel(channel);
    prepare(clip);
    if (!clip.chunk) return;
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, clip.chunk, loop ? -1 : 0) < 0)
        Log::write("Clip " + clip.path + " could not be played: " + Mix_GetError());
}

void SdlMixerAudioBackend::stop(int channel) {
    if (channel >= 0 && static_cast<size_t>(channel) < used_.size()) Mix_HaltChannel(channel);
}

void SdlMixerAudioBackend::setVolume(int channel, float volume) {
    if (channel >= 0 && static_cast<size_t>(channel) < used_.size())
        Mix_Volume(channel, mixVolume(volume));
}

bool SdlMixerAudioBackend::isPlaying(int channel) const {
    if (channel < 0 || static_cast<size_t>(channel) >= used_.size()) return false;
    return Mix_Playing(channel) != 0;
}

}  // namespace wp
