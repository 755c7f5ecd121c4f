#pragma once
// The game without a display or sound device: a software renderer drawing off screen,
// sound recorded instead of played, virtual time in steps of 1/60 s, and the control
// protocol on standard input and output. Nothing is drawn but screenshots, so the frame
// they are drawn on (the screen's size, RGBA32) exists only while one is made; in between
// the renderer holds a surface of one pixel.
#include <cstdio>

#include "engine/host/Host.h"
#include "engine/host/HostControl.h"

namespace wp {

class HeadlessHost : public Host {
  public:
    explicit HeadlessHost(const HostOptions& options);
    ~HeadlessHost() override;

  protected:
    int loop() override;
    bool openVideo() override;
    void closeVideo() override;
    bool makeFrameSurface() override;
    void dropFrameSurface() override;
    void openAudio() override;
    void worldCreated() override { control_.worldCreated(); }
    void worldEnding() override { control_.worldEnding(); }

  private:
    HostControl control_{*this};
    SDL_Surface* surface_ = nullptr;  // the renderer's own: one pixel, never drawn on
    SDL_Texture* frame_ = nullptr;    // the full-size frame, only while a screenshot is made
    std::FILE* answers_ = nullptr;
};

}  // namespace wp
