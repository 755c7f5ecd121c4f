#pragma once
// Counts what the player does: every finger or mouse press and every key. Something that
// waits for the player (the nudge when a child stops playing) keeps the count it last saw and
// knows that anything happened since when the count has moved on.
#include <cstdint>

namespace wp {

class InputActivity {
  public:
    static void note() { ++count_; }
    static std::uint64_t count() { return count_; }

  private:
    static inline std::uint64_t count_ = 0;
};

}  // namespace wp
