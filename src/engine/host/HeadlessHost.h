#pragma once
// The game without a display or sound device: a software renderer on an off-screen surface,
// sound recorded instead of played, virtual time in steps of 1/60 s, and the control
// protocol on standard input and output.
#include <cstdio>
#include <memory>

#include "engine/host/ControlTarget.h"
#include "engine/host/Host.h"
#include "engine/host/TraceRecorder.h"

namespace wp {

class HeadlessHost : public Host, public ControlTarget {
  public:
    explicit HeadlessHost(const HostOptions& options);
    ~HeadlessHost() override;

    // ControlTarget
    double advance(double seconds) override;
    void frame() override;
    void pointerDown(Vec2 world) override;
    void pointerMove(Vec2 world) override;
    void pointerUp() override;
    std::optional<ClickAim> aimClick(const std::string& name, std::string& error) override;
    nlohmann::ordered_json objects() override;
    nlohmann::ordered_json trace() override;
    bool screenshot(const std::string& file, std::string& error) override;

  protected:
    int loop() override;
    bool openVideo() override;
    void closeVideo() override;
    void openAudio() override;
    void worldCreated() override;
    void worldEnding() override;

  private:
    // Made first, so the start-up log is in the first trace.
    std::unique_ptr<TraceRecorder> recorder_;
    SDL_Surface* surface_ = nullptr;
    std::FILE* answers_ = nullptr;
};

}  // namespace wp
