#pragma once
// Playing through the control host with keys or with one switch: where the focus ring is,
// Tab until it is on a thing, the grown-ups' area opened by keys, and a Hand that touches a
// thing the way a child with a keyboard or with one switch does.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"

namespace wp::e2e {

// The names of the focused objects (one at most).
inline std::vector<std::string> focused(ControlClient& game) {
    std::vector<std::string> out;
    for (const nlohmann::json& o : game.objects())
        if (o.value("focused", false)) out.push_back(o["name"]);
    return out;
}

inline bool focusedOnOneOf(ControlClient& game, const std::vector<std::string>& names) {
    const auto f = focused(game);
    return f.size() == 1 && std::find(names.begin(), names.end(), f[0]) != names.end();
}

inline void key(ControlClient& game, const std::string& name) {
    game.expectOk("key " + name);
}

// Presses Tab until the focus is on one of `names`; false when it never gets there.
inline bool tabTo(ControlClient& game, const std::vector<std::string>& names) {
    for (int i = 0; i < 30; ++i) {
        if (focusedOnOneOf(game, names)) return true;
        key(game, "Tab");
    }
    return false;
}

// From the main menu into game `number` by keys.
inline bool intoGameByKeys(ControlClient& game, int number, const std::string& ready) {
    game.advance(2.0);
    if (!tabTo(game, {"PlayBtn"})) return false;
    key(game, "Return");
    game.advance(2.0);
    if (!tabTo(game, {"GameBtn" + std::to_string(number)})) return false;
    key(game, "space");
    return game.advanceUntil([&](ControlClient& g) { return g.object(ready).is_object(); }, 10.0);
}

// From the main menu through the parent gate by keys (a grown-up's year on the number keys)
// onto the grown-ups' Play tab.
inline bool intoPlayTabByKeys(ControlClient& game) {
    game.advance(2.0);
    if (!tabTo(game, {"GrownUpsBtn"})) return false;
    key(game, "Return");
    game.advance(0.5);
    for (const char* k : {"1", "9", "8", "4"}) key(game, k);
    if (!tabTo(game, {"PadKeyOK"})) return false;
    key(game, "Return");
    if (!game.advanceUntil([](ControlClient& g) { return g.object("PlayTab").is_object(); }, 10))
        return false;
    if (!tabTo(game, {"PlayTab"})) return false;
    key(game, "Return");
    game.advance(0.5);
    return game.object("ScanToggle").is_object();
}

// Back from the grown-ups' area to the main menu by keys.
inline bool homeByKeys(ControlClient& game) {
    if (!tabTo(game, {"HomeBtn"})) return false;
    key(game, "Return");
    return game.advanceUntil([](ControlClient& g) { return g.object("PlayBtn").is_object(); },
                             10.0);
}

// How a child touches things on the screen.
class Hand {
  public:
    virtual ~Hand() = default;
    // Brings the focus onto one of `names` and touches it; returns the name touched, or ""
    // when the focus never got there.
    std::string touch(ControlClient& game, const std::vector<std::string>& names) {
        if (!reach(game, names)) return "";
        const std::string at = focused(game)[0];
        key(game, press_);
        return at;
    }
    // Moves the focus on by one.
    virtual void step(ControlClient& game) = 0;

  protected:
    explicit Hand(std::string press) : press_(std::move(press)) {}
    virtual bool reach(ControlClient& game, const std::vector<std::string>& names) = 0;

  private:
    std::string press_;
};

// The keyboard: Tab to the thing, Enter.
class KeyboardHand : public Hand {
  public:
    KeyboardHand() : Hand("Return") {}
    void step(ControlClient& game) override { key(game, "Tab"); }

  protected:
    bool reach(ControlClient& game, const std::vector<std::string>& names) override {
        return tabTo(game, names);
    }
};

// One switch: the scan moves the focus every `interval` seconds; the switch (any key)
// is pressed once it is on the thing.
class SwitchHand : public Hand {
  public:
    explicit SwitchHand(double interval) : Hand("a"), interval_(interval) {}
    void step(ControlClient& game) override { game.advance(interval_); }

  protected:
    bool reach(ControlClient& game, const std::vector<std::string>& names) override {
        for (int step = 0; step < 40; ++step) {
            if (focusedOnOneOf(game, names)) return true;
            game.advance(interval_);
        }
        return false;
    }

  private:
    double interval_;
};

}  // namespace wp::e2e
