/*
 * Plays the part of a microphone by loading a whole WAV file into take_ when a take starts and
 * handing it over when the take stops. SDL decodes the file and turns it into mono floats, while
 * the file's own sample rate is kept and reported through rate_.
 */
#include "engine/audio/capture/FileAudioCapture.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace wp {

bool FileAudioCapture::readWav(const std::filesystem::path& file, std::vector<float>& out,
                               int& rate, std::string& error) {
    SDL_AudioSpec format{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &buf, &len)) {
        error = "cannot read " + file.string() + ": " + SDL_GetError();
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1,
                          format.freq) < 0) {
        error = std::string("cannot convert ") + file.string() + ": " + SDL_GetError();
        SDL_FreeWAV(buf);
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest stage: 1000 bytes of 8-bit mono
    // grow to 4000 bytes as floats.
    std::vector<Uint8> work(size_t(len) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = int(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("cannot convert ") + file.string() + ": " + SDL_GetError();
        return false;
    }
    const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(len);
    out.resize(bytes / sizeof(float));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
    rate = format.freq;
    return true;
}

bool FileAudioCapture::start(std::string& error) {
    take_.clear();
    std::string why;
    if (!readWav(file_, take_, rate_, why)) {
        Log::write("Microphone file: " + why);
        error = std::string(kNoMicrophone);
        return false;
    }
    capturing_ = true;
    return true;
}

std::vector<float> FileAudioCapture::stop() {
    // A stop without a running take gives an empty vector, so a second stop is harmless.
    if (!capturing_) return {};
    capturing_ = false;
    return std::move(take_);
}

}  // namespace wp
