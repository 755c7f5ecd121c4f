#include "engine/host/Host.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCapture.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/host/DesktopKeys.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/WindowHost.h"
#ifdef __EMSCRIPTEN__
#include "engine/host/web/BrowserHost.h"
#endif
#include "engine/input/BackControl.h"
#include "engine/input/InputActivity.h"
#include "engine/input/KeyFocus.h"
#include "engine/input/PointerInput.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddresses.h"
#include "engine/platform/MemoryUse.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ui/InputField.h"
#include "engine/render/ui/NumberPad.h"
#include "engine/store/Stores.h"

namespace wp {

int Host::run(const HostOptions& options) {
#ifdef __EMSCRIPTEN__
    // In a page the browser drives the frames; the host lives on after this returns.
    return BrowserHost::run(options);
#endif
    // Saves must never land somewhere the user did not ask for: a folder named on the
    // command line that cannot be used stops the program before anything is written.
    if (!useDataFolder(options)) {
        std::fprintf(stderr, "wordpets: cannot use the data folder '%s' given with --data-dir\n",
                     options.dataDir->c_str());
        return 2;
    }
    // Content named on the command line is what the user wants played; another tree found
    // elsewhere would play something else without a word.
    if (!options.content.empty() && !ContentLoader::holdsContent(options.content)) {
        std::fprintf(stderr,
                     "wordpets: '%s' given with --content is not a built content folder "
                     "(it has no scenes folder)\n",
                     options.content.c_str());
        return 2;
    }
    std::unique_ptr<Host> host;
    if (options.headless)
        host = std::make_unique<HeadlessHost>(options);
    else
        host = std::make_unique<WindowHost>(options);
    if (!host->start()) {
        host->stop();
        return 1;
    }
    const int status = host->loop();
    host->stop();
    if (options.frameStats) host->logFrameStats();
    return status;
}

void Host::logFrameStats() {
    logSceneChange();
    if (!presentedScene_.empty()) Log::write(sceneStats_.line() + " scene=" + presentedScene_);
    if (loadStats_.count() > 0) Log::write(loadStats_.line() + " scene=loading");
    Log::write(stats().line() + " renderer=" + rendererName_);
    if (presentedFrames_ > 0)
        Log::write("frame-stats: presented=" + std::to_string(presentedFrames_) + " of " +
                   std::to_string(stats().count()) + " frames");
}

bool Host::useDataFolder(const HostOptions& options) {
    return !options.dataDir || Platform::setDataFolder(*options.dataDir);
}

Host::Host(const HostOptions& options)
    : options_(options), width_(options.width), height_(options.height) {}

Host::~Host() {
    stop();
}

bool Host::start() {
    MemoryUse::handBackPromptly();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::write(std::string("Host: SDL_Init failed: ") + SDL_GetError() +
                   (options_.headless
                        ? ""
                        : " (to play without a display, run with --headless --control)"));
        return false;
    }
    sdlStarted_ = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::write(std::string("Host: PNG support missing: ") + IMG_GetError());
    if (TTF_Init() != 0) Log::write(std::string("Host: TTF_Init failed: ") + TTF_GetError());

    if (!useDataFolder(options_)) return false;
    Stores::init(Platform::dataFolder());
    Stores::openStartProfile();

    auto& content = ContentLoader::instance();
    // A scene's pictures are not decoded while it is built: that held them beside the
    // textures of the scene before, and decoded the pictures of hidden panels and of games
    // not being played too. Where frames are drawn only when they change, they are decoded
    // on the worker when first drawn, while the screen keeps showing what it shows (Graphics).
    content.setDecodeOnPreload(false);
    if (!options_.content.empty())
        content.setRoot(options_.content);
    else
        content.locateRoot();
    ServiceAddresses::reload();
    if (!options_.services.empty()) ServiceAddresses::setBase(options_.services);

    if (!openVideo()) return false;
    graphics_ = std::make_unique<Graphics>(renderer_);
    setScreenSize(width_, height_);
    openAudio();

    PointerInput::instance().reset();
    KeyFocus::instance().reset();
    world_ = std::make_unique<World>();
    sceneSource_ = std::make_unique<ContentSceneSource>(world_->scenes());
    worldCreated();
    loadStartScene();
    return true;
}

void Host::loadStartScene() {
    // A missing start scene is a content mistake, not a reason to die: the host shows an
    // empty world and the log says why.
    if (!world_->scenes().loadScene(options_.scene))
        Log::write("Host: no scene '" + options_.scene + "'; showing an empty world");
}

void Host::stop() {
    // Tear the game down the way a normal exit does, so components save what they keep.
    if (world_) worldEnding();
    sceneSource_.reset();
    world_.reset();
    PointerInput::instance().reset();
    KeyFocus::instance().reset();
    BackgroundJobs::shutdown();
    Http::shutdown();
    AudioBackend::install(nullptr);
    AudioCapture::install(nullptr);
    graphics_.reset();  // its textures belong to the renderer
    closeVideo();
    if (sdlStarted_) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        sdlStarted_ = false;
    }
}

void Host::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
    Camera::setDefaultScreenSize(width, height);
    Platform::setScreenSize(width, height);
    // Pictures at 1x (100 px a world unit) up to about 900 px high, 2x above.
    ContentLoader::instance().setDensity(height > 900 ? 2 : 1);
}

// With scanning on, a touch anywhere is the switch: the focus takes it whole.
void Host::pointerDownAt(Vec2 screen) {
    if (KeyFocus::instance().pointerDown()) return;
    PointerInput::instance().down(screen);
}
void Host::pointerMoveTo(Vec2 screen) {
    if (KeyFocus::instance().tookTouch()) return;
    PointerInput::instance().move(screen);
}
void Host::pointerRelease() {
    auto& focus = KeyFocus::instance();
    if (focus.tookTouch()) {
        focus.pointerUp();
        return;
    }
    PointerInput::instance().up();
}

void Host::setFullscreen(bool on) {
    fullscreen_ = on;
    Log::write(on ? "Host: full screen" : "Host: in a window");
}

bool Host::keyDown(SDL_Keycode key, Uint16 modifiers, bool repeat) {
    InputActivity::note();
    InputField* field = InputField::focused();
    auto& focus = KeyFocus::instance();
    const KeyAction action = DesktopKeys::action(key, modifiers, repeat, fullscreen(),
                                                 field != nullptr, focus.scanning());
    // A number key presses its key on a number pad that shows (the parent gate's), which
    // then asks its question as it does for a finger.
    if (key >= SDLK_0 && key <= SDLK_9 && !field && !focus.scanning() && !repeat)
        if (GameObject* o = GameObject::find(NumberPad::kObjectName); o && o->activeInHierarchy())
            if (auto* pad = o->getComponent<NumberPad>()) pad->press(std::string(1, char(key)));
    std::string why;
    switch (action) {
        case KeyAction::ToggleFullscreen:
            setFullscreen(!fullscreen());
            break;
        case KeyAction::LeaveFullscreen:
            setFullscreen(false);
            break;
        case KeyAction::Back:
            // A carried piece goes back first; then the screen's own way back.
            if (focus.press(FocusKey::Back)) break;
            if (!BackControl::press(why)) Log::write("Host: no way back: " + why);
            break;
        case KeyAction::Quit:
            return false;
        case KeyAction::Erase:
            field->keyBackspace();
            break;
        case KeyAction::EndEdit:
            field->keyEnter();
            break;
        case KeyAction::FocusLeft:
            focus.press(FocusKey::Left);
            break;
        case KeyAction::FocusRight:
            focus.press(FocusKey::Right);
            break;
        case KeyAction::FocusUp:
            focus.press(FocusKey::Up);
            break;
        case KeyAction::FocusDown:
            focus.press(FocusKey::Down);
            break;
        case KeyAction::FocusNext:
            focus.press(FocusKey::Next);
            break;
        case KeyAction::FocusPrevious:
            focus.press(FocusKey::Previous);
            break;
        case KeyAction::Touch:
            focus.press(FocusKey::Touch);
            break;
        case KeyAction::None:
            break;
    }
    return true;
}

void Host::stepFrame(double dt) {
    KeyFocus::instance().frame(dt);
    PointerInput::instance().frame();
    Http::poll(netWaitMs_);
    if (finishJobsEachFrame_)
        BackgroundJobs::finishAll();
    else
        BackgroundJobs::poll();
    world_->step(dt);
}

void Host::draw() {
    drawChanged(true);
}

bool Host::drawChanged(bool force) {
    if (!graphics_) return false;
    // A new scene: the old one is gone; its textures go too, and the pages all of it held
    // go back to the system before the new scene's pictures are made.
    const Scene* active = world_ ? world_->scenes().activeScene() : nullptr;
    if (active != drawnScene_) {
        drawnScene_ = active;
        framesInScene_ = 0;
        graphics_->releaseGone();
        MemoryUse::giveBackFreed();
    }
    const bool drew = graphics_->drawChanged(force);
    // Half a second in, what the scene has shown is on the graphics side; pixels decoded
    // for anything it has not shown (a game not being played) are let go.
    if (++framesInScene_ == kSettleFrames && ContentLoader::instance().releaseUndrawnPixels() > 0)
        MemoryUse::giveBackFreed();
    // SDL batches drawing until the present; flushing here puts the drawing itself inside
    // the frame's measured time, and leaves only the wait for vsync outside it.
    if (drew) SDL_RenderFlush(renderer_);
    return drew;
}

void Host::markFirstFrame() {
    using namespace std::chrono;
    const double ms = duration<double, std::milli>(steady_clock::now() - created_).count();
    const auto unixUs = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "frame-stats: first frame after %.1f ms (unix_us=%lld) renderer=%s", ms,
                  static_cast<long long>(unixUs.count()), rendererName_.c_str());
    Log::write(buf);
}

void Host::markSceneFrame() {
    if (!options_.frameStats || !world_) return;
    const Scene* active = world_->scenes().activeScene();
    const std::string name = active ? active->name() : "";
    if (name == presentedScene_) return;
    if (!presentedScene_.empty()) Log::write(sceneStats_.line() + " scene=" + presentedScene_);
    // The change's worst frame: of those that built the scene, the one that showed it first
    // and the ones that followed while it settled.
    logSceneChange();
    changeTo_ = name;
    changeWorstMs_ = std::max(changeWorstMs_, lastFrameMs_);
    changeFramesLeft_ = kSettleFrames - 1;
    sceneStats_ = FrameStats();
    presentedScene_ = name;
    using namespace std::chrono;
    const double ms = duration<double, std::milli>(steady_clock::now() - created_).count();
    const auto unixUs = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    char buf[200];
    std::snprintf(buf, sizeof buf, "frame-stats: scene %s first frame after %.1f ms (unix_us=%lld)",
                  name.c_str(), ms, static_cast<long long>(unixUs.count()));
    Log::write(buf);
}

void Host::beginFrameTiming() {
    frameStart_ = std::chrono::steady_clock::now();
}

void Host::endFrameTiming() {
    if (!options_.frameStats) return;
    const auto d = std::chrono::steady_clock::now() - frameStart_;
    const double ms = std::chrono::duration<double, std::milli>(d).count();
    stats_.add(ms);
    // Frames while the next scene is built belong to the loading, not to the scene shown.
    const bool loading = world_ && world_->scenes().loading();
    (loading ? loadStats_ : sceneStats_).add(ms);
    const Scene* active = world_ ? world_->scenes().activeScene() : nullptr;
    if (active != timedScene_) {
        timedScene_ = active;
        framesTimedInScene_ = 0;
    }
    ++framesTimedInScene_;
    // A long frame is named as it happens, with its place in its scene, so a benchmark can
    // tell a scene's first frame from a stall later on.
    if (ms > kLongFrameMs) {
        char buf[200];
        std::snprintf(buf, sizeof buf, "frame-stats: long frame %.1f ms, frame %zu of scene=%s%s",
                      ms, framesTimedInScene_, active ? active->name().c_str() : "",
                      loading ? " (loading the next)" : "");
        Log::write(buf);
    }
    lastFrameMs_ = ms;
    if (loading) changeWorstMs_ = std::max(changeWorstMs_, ms);
    if (changeFramesLeft_ > 0) {
        changeWorstMs_ = std::max(changeWorstMs_, ms);
        if (--changeFramesLeft_ == 0) logSceneChange();
    }
}

void Host::logSceneChange() {
    if (changeTo_.empty()) return;
    char buf[200];
    std::snprintf(buf, sizeof buf, "frame-stats: scene change to %s worst_ms=%.3f",
                  changeTo_.c_str(), changeWorstMs_);
    Log::write(buf);
    changeTo_.clear();
    changeWorstMs_ = 0;
    changeFramesLeft_ = 0;
}

}  // namespace wp
