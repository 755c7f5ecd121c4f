#pragma once
// The frame clock. The headless host steps it by a fixed 1/60 s; the window host feeds it
// real frame times, clamped so that a stall (a debugger, a slow disk) does not teleport
// pieces across the screen.
#include <cstdint>

namespace wp {

class Clock {
  public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    static constexpr double kMaxStep = 0.1;

    // Advances by dt seconds (clamped to [0, kMaxStep]) and counts a frame.
    void advance(double dt);

    double time() const { return time_; }  // seconds since the world began
    float deltaTime() const { return static_cast<float>(delta_); }
    std::uint64_t frameCount() const { return frames_; }

  private:
    double time_ = 0;
    double delta_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace wp
