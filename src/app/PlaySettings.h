#pragma once
// How the child plays, as a grown-up sets it in the grown-ups' area, kept in the preference
// store and applied at once and at every start:
//   - switch scanning: the focus ring moves by itself every 1.5 s (1 to 4 s) and any key or
//     a tap anywhere touches what it is on, so one switch plays every screen (KeyFocus);
//   - calm mode: less motion on the screen (Calm), the games' rules unchanged.
namespace wp {

class PlaySettings {
  public:
    static constexpr double kScanSeconds = 1.5;  // the pace when none is kept
    static constexpr double kSlowestScan = 4.0, kFastestScan = 1.0;

    static bool scanning();
    static void setScanning(bool on);
    // The kept pace in seconds, brought into 1..4.
    static double scanSeconds();
    static void setScanSeconds(double seconds);
    static bool calm();
    static void setCalm(bool on);
    // Applies what is kept (at start, and when the grown-ups leave their area).
    static void applyKept();
    // Scanning waits while the grown-ups set things up: their taps stay taps.
    static void pauseScanning();
};

}  // namespace wp
