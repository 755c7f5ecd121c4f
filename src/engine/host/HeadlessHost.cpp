#include "engine/host/HeadlessHost.h"

#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCapture.h"
#include "engine/audio/capture/FileAudioCapture.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/host/ControlSession.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"

namespace wp {

HeadlessHost::HeadlessHost(const HostOptions& options) : Host(options) {
    // Virtual frames take microseconds; without a short wait a download would span
    // hundreds of them and a test could not tell when to look. Idle frames never wait.
    netWaitMs_ = 2;
    // Virtual time stays exact: work handed to the background in one frame is back in the
    // next, however long it took.
    finishJobsEachFrame_ = true;
    // The answers get a descriptor of their own and standard output becomes standard error,
    // so a stray print from any library can never corrupt the protocol.
    const int fd = ::dup(STDOUT_FILENO);
    answers_ = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!answers_)
        answers_ = stdout;
    else
        ::dup2(STDERR_FILENO, STDOUT_FILENO);

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // No event loop reads SDL's quit event here, so a signal keeps its plain meaning and
    // ends the program (the stores have written every change already).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Platform::setAddressHandler([](const std::string& address) {
        Trace::emit({{"kind", "url"}, {"address", address}});
        return true;
    });
    LocalClock::followWorld(options.clockTicks.value_or(LocalClock::systemTicks()));
}

HeadlessHost::~HeadlessHost() {
    stop();
    closeVideo();
    LocalClock::useSystem();
    Platform::setAddressHandler(nullptr);
    if (answers_ && answers_ != stdout) std::fclose(answers_);
}

bool HeadlessHost::openVideo() {
    if (!options_.renderer.empty() && options_.renderer != "software")
        Log::write("Host: the headless host always draws in software; --renderer " +
                   options_.renderer + " ignored");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::write(std::string("Host: cannot make an off-screen surface: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::write(std::string("Host: cannot make a software renderer: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool HeadlessHost::makeFrameSurface() {
    if (!renderer_) return true;  // Graphics::screenshot says there is no renderer
    dropFrameSurface();
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_,
                               height_);
    if (!frame_ || SDL_SetRenderTarget(renderer_, frame_) != 0) {
        Log::write(std::string("Host: cannot make an off-screen frame: ") + SDL_GetError());
        dropFrameSurface();
        return false;
    }
    return true;
}

void HeadlessHost::dropFrameSurface() {
    if (!frame_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(frame_);
    frame_ = nullptr;
}

void HeadlessHost::closeVideo() {
    dropFrameSurface();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void HeadlessHost::openAudio() {
    AudioBackend::install(std::make_unique<RecordingAudioBackend>());
    if (options().microphone.empty())
        AudioCapture::install(nullptr);
    else
        AudioCapture::install(std::make_unique<FileAudioCapture>(options().microphone));
}

int HeadlessHost::loop() {
    ControlSession session(control_);
    std::string line;
    // The end of the input ends the program like quit does.
    while (std::getline(std::cin, line)) {
        const std::string answer = session.reply(line);
        std::fputs(answer.c_str(), answers_);
        std::fputc('\n', answers_);
        std::fflush(answers_);
        if (session.quitRequested()) break;
    }
    return 0;
}

}  // namespace wp
