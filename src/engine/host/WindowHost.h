#pragma once
// The game in a window: real time, real sound, mouse and touch as one pointer.
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/audio/sdl_mixer/SdlMixerAudioBackend.h"
#include "engine/host/Host.h"

namespace wp {

class WindowHost : public Host {
  public:
    explicit WindowHost(const HostOptions& options);
    ~WindowHost() override;

  protected:
    int loop() override;
    bool openVideo() override;
    void closeVideo() override;
    void openAudio() override;
    void worldCreated() override;
    bool fullscreen() const override;
    void setFullscreen(bool on) override;

    // One frame: the events, then (when `stepWorld`) the World for the real time since the
    // last frame, drawing and the present. False once the window is closed.
    bool runFrame(bool stepWorld = true);
    // Pointer events are dropped (the browser page under control takes no touches).
    void ignorePointer(bool ignore) { ignorePointer_ = ignore; }

  private:
    void handle(const SDL_Event& e, bool& running);
    void setIcon();
    Vec2 windowToPixels(int x, int y) const;
    void refreshSize();
    // The sound device opens on a thread of its own; once it has, the backend is installed
    // on the main loop (`wait`: waits for it first).
    void startAudio();
    void finishAudio(bool wait);
    // Nothing is loading, tweening or downloading.
    bool stillWorld();

    SDL_Window* window_ = nullptr;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    bool mouseDown_ = false;
    bool redraw_ = false;  // the next frame is drawn and presented whatever it shows
    bool ignorePointer_ = false;
    bool firstFrame_ = true;
    int stillFrames_ = 0;
    std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
    std::thread audioOpening_;
    SdlMixerAudioBackend::Opened audioOpened_;  // written by that thread before audioReady_
    std::atomic<bool> audioReady_ = false;
};

}  // namespace wp
