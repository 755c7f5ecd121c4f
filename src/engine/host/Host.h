#pragma once
// The frame loop shared by both hosts: SDL and its libraries, the data folder and stores,
// the content root and scene source, the World, drawing, sound and the pointer. Each frame
// runs input, downloads, finished background jobs, World::step, then drawing, in that order.
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/host/FrameStats.h"
#include "engine/host/HostOptions.h"

namespace wp {

class Scene;
class World;
class ContentSceneSource;
class Graphics;

class Host {
  public:
    // Runs the host the options ask for until it ends; returns the exit status.
    static int run(const HostOptions& options);

    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    World& world() { return *world_; }
    const HostOptions& options() const { return options_; }

  protected:
    // The control protocol steps, draws and reads the host it drives.
    friend class HostControl;

    explicit Host(const HostOptions& options);

    virtual int loop() = 0;
    // The renderer to draw into, made by the concrete host (window or off-screen surface).
    virtual bool openVideo() = 0;
    virtual void closeVideo() {}
    // Around a screenshot: a host that keeps no full-size frame between screenshots makes
    // one before the screenshot's drawing (false after a log line when it cannot) and lets
    // it go after.
    virtual bool makeFrameSurface() { return true; }
    virtual void dropFrameSurface() {}
    virtual void openAudio() = 0;
    // Around the World's life: after it is made (before the start scene loads) and before
    // it goes.
    virtual void worldCreated() {}
    virtual void worldEnding() {}

    // Everything but the video and sound; false after a log line when the host cannot run.
    bool start();
    void stop();
    // Sets the data folder the options name, if any; false when it cannot be used.
    static bool useDataFolder(const HostOptions& options);

    // The pointer, in screen pixels of the drawing surface.
    void pointerDownAt(Vec2 screen);
    void pointerMoveTo(Vec2 screen);
    void pointerRelease();
    // A key press, the window's or the control's `key`, as DesktopKeys.h tables them; false
    // when it asks to quit.
    bool keyDown(SDL_Keycode key, Uint16 modifiers, bool repeat);
    // Full screen: the window's own; the headless host only remembers it.
    virtual bool fullscreen() const { return fullscreen_; }
    virtual void setFullscreen(bool on);

    // The drawable size changed (a resized window); cameras and the platform follow.
    void setScreenSize(int width, int height);

    // Input for the frame is in; runs the pointer's drag, downloads and the World for dt
    // seconds.
    void stepFrame(double dt);
    // Draws the current state into the renderer (not presented).
    void draw();
    // Draws it only when it differs from what the renderer was last given (or `force`);
    // returns whether it drew.
    bool drawChanged(bool force);

    // Frame timing for --frame-stats.
    void beginFrameTiming();
    void endFrameTiming();
    FrameStats& stats() { return stats_; }
    // Logs when the first frame went out (for the start-up benchmark).
    void markFirstFrame();
    // After a frame (in the window, one presented): the first frame of each new active scene
    // is logged with its time, and the frame figures of the scene before it (--frame-stats).
    void markSceneFrame();
    // The frame figures so far: of the scene shown, of the loading frames, of all frames.
    void logFrameStats();

    HostOptions options_;
    // How long a frame may wait for the network while downloads are in flight.
    int netWaitMs_ = 0;
    // Whether a frame waits for the background jobs given so far (their results then come
    // in the next frame, always), instead of taking what has finished.
    bool finishJobsEachFrame_ = false;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_ = "software";  // reported by --frame-stats
    int width_ = 1280, height_ = 720;
    std::size_t presentedFrames_ = 0;  // the window's presents, for --frame-stats

  private:
    void loadStartScene();
    // "frame-stats: scene change to NAME worst_ms=...", once per change.
    void logSceneChange();

    std::unique_ptr<World> world_;
    std::unique_ptr<ContentSceneSource> sceneSource_;
    std::unique_ptr<Graphics> graphics_;
    FrameStats stats_;
    FrameStats sceneStats_;  // frames of the active scene so far, but for loading ones
    FrameStats loadStats_;   // frames while a scene was being built, all together
    std::string presentedScene_;
    const Scene* drawnScene_ = nullptr;  // the active scene of the last frame drawn
    int framesInScene_ = 0;
    static constexpr int kSettleFrames = 30;
    static constexpr double kLongFrameMs = 50;  // logged one by one with --frame-stats
    const Scene* timedScene_ = nullptr;         // the active scene of the last frame timed
    std::size_t framesTimedInScene_ = 0;
    double lastFrameMs_ = 0;
    std::string changeTo_;  // the scene a change went to, while its worst frame is followed
    double changeWorstMs_ = 0;
    int changeFramesLeft_ = 0;
    std::chrono::steady_clock::time_point frameStart_;
    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
    bool sdlStarted_ = false;
    bool fullscreen_ = false;
};

}  // namespace wp
