#pragma once
// The grown-ups' switch for the family's recordings ("UseMyVoiceToggle"), kept in the
// family's preferences: on (the default), a word the family recorded is heard in the family's
// voice wherever the game says it; off, the game's own voice says every word again and the
// recordings stay where they are.
namespace wp {

class MyVoiceSwitch {
  public:
    static bool on();
    static void set(bool on);
    // Hands the kept state to the recordings (at start).
    static void applyKept();
};

}  // namespace wp
