#include "engine/host/HeadlessHost.h"

#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/host/ControlSession.h"
#include "engine/host/ObjectListing.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TouchAim.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderInfo.h"
#include "engine/render/ui/UIElement.h"

namespace wp {

HeadlessHost::HeadlessHost(const HostOptions& options)
    : Host(options), recorder_(std::make_unique<TraceRecorder>()) {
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
    recorder_.reset();
    if (answers_ && answers_ != stdout) std::fclose(answers_);
}

bool HeadlessHost::openVideo() {
    if (!options_.renderer.empty() && options_.renderer != "software")
        Log::write("Host: the headless host always draws in software; --renderer " +
                   options_.renderer + " ignored");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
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

void HeadlessHost::closeVideo() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void HeadlessHost::openAudio() {
    AudioBackend::install(std::make_unique<RecordingAudioBackend>());
}

void HeadlessHost::worldCreated() {
    recorder_->watchScenes(world().scenes());
}

void HeadlessHost::worldEnding() {
    recorder_->stopWatchingScenes();
}

int HeadlessHost::loop() {
    ControlSession session(*this);
    std::string line;
    // The end of the input ends the program like quit does.
    while (std::getline(std::cin, line)) {
        std::string answer;
        try {
            answer = session.handle(line);
        } catch (const std::exception& e) {
            // A fault inside the game while running a command is reported, not fatal, so a
            // test sees it in the answer and the log.
            Log::write(std::string("Host: command '") + line + "' failed: " + e.what());
            nlohmann::ordered_json j;
            j["ok"] = false;
            j["error"] = std::string("internal error: ") + e.what();
            answer = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        std::fputs(answer.c_str(), answers_);
        std::fputc('\n', answers_);
        std::fflush(answers_);
        if (session.quitRequested()) break;
    }
    return 0;
}

double HeadlessHost::advance(double seconds) {
    // Whole frames until at least `seconds` have passed; the tolerance keeps 1.0 s at 60
    // frames despite the rounding of 1/60.
    const auto frames = static_cast<long long>(std::ceil(seconds / Clock::kFixedStep - 1e-6));
    for (long long i = 0; i < frames; ++i) frame();
    return TraceRecorder::now();
}

void HeadlessHost::frame() {
    beginFrameTiming();
    stepFrame(Clock::kFixedStep);
    endFrameTiming();
    markSceneFrame();
}

void HeadlessHost::pointerDown(Vec2 world) {
    PointerInput::instance().downWorld(world);
}
void HeadlessHost::pointerMove(Vec2 world) {
    PointerInput::instance().moveWorld(world);
}
void HeadlessHost::pointerUp() {
    PointerInput::instance().up();
}

std::optional<ControlTarget::ClickAim> HeadlessHost::aimClick(const std::string& name,
                                                              std::string& error) {
    GameObject* obj = nullptr;
    if (name.find('/') != std::string::npos) {
        for (Scene* s : world().scenes().loadedScenes())
            if ((obj = s->findPath(name)) && obj->activeInHierarchy()) break;
    } else {
        obj = GameObject::find(name);
    }
    if (!obj || !obj->activeInHierarchy() || obj->isDestroyed()) {
        error = "no live object named '" + name + "'";
        return std::nullopt;
    }
    // A finger on that spot touches whatever is on top there: a click that would land on
    // another object is refused rather than reported as a click on this one.
    auto aim = TouchAim::at(*obj, error);
    if (!aim) return std::nullopt;
    return ClickAim{aim->point, aim->taker->path()};
}

nlohmann::ordered_json HeadlessHost::objects() {
    return ObjectListing::rows(world());
}

nlohmann::ordered_json HeadlessHost::trace() {
    return recorder_->take();
}

bool HeadlessHost::screenshot(const std::string& file, std::string& error) {
    draw();
    if (!Graphics::screenshot(renderer_, file)) {
        error = "cannot write " + file + " (the log says why)";
        return false;
    }
    return true;
}

}  // namespace wp
