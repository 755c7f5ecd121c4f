#include "engine/host/WindowHost.h"

#include <SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCapture.h"
#include "engine/audio/capture/SdlAudioCapture.h"
#include "engine/audio/sdl_mixer/SdlMixerAudioBackend.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/RendererChoice.h"
#include "engine/net/Http.h"
#include "engine/render/ui/InputField.h"
#include "engine/tween/Tweens.h"

namespace wp {

namespace {
// Without a real vsync (software renderers, some drivers) presenting returns at once; the
// loop then sleeps the rest of a 60 Hz frame instead of spinning a core.
constexpr double kFrameSeconds = 1.0 / 60.0;
// Small enough for any screen, large enough that the words stay readable.
constexpr int kMinWidth = 640, kMinHeight = 480;

// SDL's drivers that open no window anyone sees: taken only when asked for by name.
bool invisibleDriver(const char* name) {
    return name && (SDL_strcmp(name, "offscreen") == 0 || SDL_strcmp(name, "dummy") == 0);
}
// A screen that has drawn nothing new for half a second is still: it is stepped when a
// routine is due, an event comes in, or a tenth of a second has passed (for what counts its
// own time in an update), whichever is first. Loading, tweens and downloads keep 60 Hz.
constexpr int kStillFrames = 30;
constexpr double kStillStepSeconds = 0.1;
// A frame goes on building the next scene for up to this long (a slice may run over).
constexpr double kLoadBudgetSeconds = 0.006;
}  // namespace

WindowHost::WindowHost(const HostOptions& options) : Host(options) {
    if (options.clockTicks)
        Log::write("Host: --clock sets the virtual clock of the headless host; ignored here");
    // The desktop pairs a window with its menu entry (its name, its icon in the task bar)
    // by the window's class on X11 and its app id on Wayland; SDL reads both from the
    // environment when it starts. A class the user set is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", WORDPETS_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", WORDPETS_APP_ID, 0);
}

WindowHost::~WindowHost() {
    finishAudio(true);
    closeVideo();
}

bool WindowHost::openVideo() {
    // Without a display SDL falls back to a driver that draws where no one sees it, and the
    // game would run on invisibly.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (invisibleDriver(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        Log::write(std::string("Host: there is no display to open a window on (SDL found only "
                               "its '") +
                   driver + "' video driver); to play without one, run with --headless --control");
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // One pointer: touches arrive as touch events, so SDL's mouse copies of them are noise.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto makeWindow = [&] {
        return SDL_CreateWindow("Word Pets", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options_.width, options_.height, flags);
    };
    window_ = makeWindow();
    if (!window_) {
        Log::write(std::string("Host: cannot open a window: ") + SDL_GetError() +
                   " (without a display, run with --headless --control)");
        return false;
    }
    RendererChoice::Result chosen = RendererChoice::open(window_, options_.renderer, makeWindow);
    renderer_ = chosen.renderer;
    if (!renderer_) {
        Log::write(std::string("Host: cannot draw into the window: ") + SDL_GetError());
        return false;
    }
    rendererName_ = chosen.name;
    Log::write("Host: renderer " + chosen.name + " (" + chosen.why + ")");
    SDL_SetWindowMinimumSize(window_, std::min(options_.width, kMinWidth),
                             std::min(options_.height, kMinHeight));
    setIcon();
    refreshSize();
    return true;
}

// The app icon in the title bar and the task switcher, from the content's own drawing.
void WindowHost::setIcon() {
    auto file = ContentLoader::instance().resolve("pictures/icon/app@1x", ".png");
    if (!file) file = ContentLoader::instance().resolve("pictures/icon/app", ".png");
    if (!file) {
        Log::write("Host: the content has no app icon (pictures/icon/app); the window has none");
        return;
    }
    SDL_Surface* icon = IMG_Load(file->string().c_str());
    if (!icon) {
        Log::write("Host: cannot read the app icon " + file->string() + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

bool WindowHost::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowHost::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::write(std::string("Host: cannot ") + (on ? "enter" : "leave") +
                   " full screen: " + SDL_GetError());
    else
        Log::write(on ? "Host: full screen" : "Host: in a window");
}

void WindowHost::closeVideo() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

// Opening the sound device can take a tenth of a second (longer where there is none and the
// mixer falls back to no device), so it waits until the first frame is on the screen and
// then happens on a thread of its own while the next scene loads; nothing sounds before it
// is open, and the sound sources made meanwhile move to it.
void WindowHost::openAudio() {
    // The microphone opens only while a take runs (in the browser, the page asks for it
    // then).
    AudioCapture::install(std::make_unique<SdlAudioCapture>());
}

void WindowHost::startAudio() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    AudioBackend::install(SdlMixerAudioBackend::create());
#else
    audioOpening_ = std::thread([this] {
        audioOpened_ = SdlMixerAudioBackend::openDevice();
        SDL_TLSCleanup();  // SDL's error text of this thread, which SDL did not make
        audioReady_ = true;
    });
#endif
}

void WindowHost::finishAudio(bool wait) {
    if (!audioOpening_.joinable() || (!wait && !audioReady_)) return;
    audioOpening_.join();
    AudioBackend::install(SdlMixerAudioBackend::create(audioOpened_));
}

void WindowHost::worldCreated() {
    world().scenes().setLoadBudget(kLoadBudgetSeconds);
}

void WindowHost::refreshSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
    setScreenSize(width_, height_);
}

// Mouse positions come in window points; on a high-density screen the drawable has more
// pixels than that.
Vec2 WindowHost::windowToPixels(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? float(width_) / float(ww) : 1.f;
    const float sy = wh > 0 ? float(height_) / float(wh) : 1.f;
    return {float(x) * sx, float(y) * sy};
}

void WindowHost::handle(const SDL_Event& e, bool& running) {
    switch (e.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshSize();
            // What the window showed may be gone (uncovered, resized, shown again).
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                redraw_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ignorePointer_) break;
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (fingerDown_) break;
            mouseDown_ = true;
            pointerDownAt(windowToPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            pointerMoveTo(windowToPixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseDown_) break;
            mouseDown_ = false;
            pointerMoveTo(windowToPixels(e.button.x, e.button.y));
            pointerRelease();
            break;
        // Touch: the first finger down is the pointer until it lifts; others are ignored.
        case SDL_FINGERDOWN:
            if (ignorePointer_) break;
            if (fingerDown_ || mouseDown_) break;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            pointerDownAt({e.tfinger.x * float(width_), e.tfinger.y * float(height_)});
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            pointerMoveTo({e.tfinger.x * float(width_), e.tfinger.y * float(height_)});
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            pointerMoveTo({e.tfinger.x * float(width_), e.tfinger.y * float(height_)});
            pointerRelease();
            break;
        // The physical keyboard types into the focused text field (the year of the parent gate).
        case SDL_TEXTINPUT:
            if (InputField* f = InputField::focused()) f->typeText(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (!keyDown(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0)) running = false;
            break;
        default:
            break;
    }
}

bool WindowHost::stillWorld() {
    return !world().scenes().loading() && Tweens::runningCount() == 0 && Http::pending() == 0;
}

int WindowHost::loop() {
    using clock = std::chrono::steady_clock;
    for (;;) {
        const auto frameStart = clock::now();
        if (!runFrame()) break;
        const auto spent = std::chrono::duration<double>(clock::now() - frameStart).count();
        if (stillFrames_ >= kStillFrames && stillWorld()) {
            const double due = world().routines().nextResume() - world().clock().time();
            const double wait = std::clamp(due, kFrameSeconds, kStillStepSeconds) - spent;
            if (wait > 0) SDL_WaitEventTimeout(nullptr, int(std::ceil(wait * 1000)));
        } else if (spent < kFrameSeconds * 0.9 &&
                   (!world().scenes().loading() || world().scenes().loadWaiting())) {
            // (While a scene is built the loop does not wait, so the loading goes at full
            // speed, unless it waits for the worker.)
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - spent));
        }
    }
    finishAudio(true);  // before the host's teardown quits SDL
    return 0;
}

bool WindowHost::runFrame(bool stepWorld) {
    using clock = std::chrono::steady_clock;
    const auto frameStart = clock::now();
    beginFrameTiming();
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, running);
    if (!running) return false;
    finishAudio(false);
    const double dt = std::chrono::duration<double>(frameStart - lastFrame_).count();
    lastFrame_ = frameStart;
    if (stepWorld) stepFrame(firstFrame_ ? 0.0 : dt);
    // A frame that would show what the window shows already is neither drawn nor
    // presented: a still screen costs the step alone.
    const bool drew = drawChanged(firstFrame_ || redraw_);
    redraw_ = false;
    endFrameTiming();
    if (drew) SDL_RenderPresent(renderer_);
    if (firstFrame_) {
        firstFrame_ = false;
        if (options_.frameStats) markFirstFrame();
        markSceneFrame();
        startAudio();
    } else if (drew) {
        markSceneFrame();
    }
    if (drew) ++presentedFrames_;
    stillFrames_ = drew ? 0 : stillFrames_ + 1;
    return true;
}

}  // namespace wp
