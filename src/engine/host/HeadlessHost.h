#pragma once
// The game without a display or sound device: a software renderer on an off-screen surface,
// sound recorded instead of played, virtual time in steps of 1/60 s, and the control
// protocol on standard input and output.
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
    void openAudio() override;
    void worldCreated() override { control_.worldCreated(); }
    void worldEnding() override { control_.worldEnding(); }

  private:
    HostControl control_{*this};
    SDL_Surface* surface_ = nullptr;
    std::FILE* answers_ = nullptr;
};

}  // namespace wp
