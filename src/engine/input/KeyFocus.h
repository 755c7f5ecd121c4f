#pragma once
// Play with keys or one switch. The focus is on one of the things a finger could touch now:
// a control on a canvas or a world piece with an enabled collider, that a touch at its
// middle would reach (nothing covers it). They come in reading order: rows from the top,
// each from the left. The arrow keys move the focus to the nearest one that way, Tab to
// the next in order (Shift+Tab back), and Enter or Space touches the focused one as a
// finger does, through the pointer. On a slider the arrows move its value instead: Right and
// Up one step up, Left and Down one step down; Tab leaves it.
//
// A piece with a KeyCarry component is carried instead: the first press picks it up (a
// finger goes down on it and stays), the focus then goes round the places it names and the
// piece hovers over the focused one, and the second press lets it go there; Escape puts it
// back where it was picked up. The game hears a drag and a release like any other.
//
// When the focused thing goes away (hidden, covered, gone), the focus goes to the nearest
// thing left. For kStandInSeconds, or until a key or the scan moves it, that is a stand-in:
// something that comes onto the screen nearer the place the focus left takes it over (the
// next flash card sliding in where the hidden arrow was), so a press never lands on a thing
// the screen was leaving.
//
// The focus ring shows once a key has moved the focus and goes when a finger touches the
// screen. With scanning on, the focus moves by itself every interval and any key or a tap
// anywhere touches the focused thing, so one switch plays every screen.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace wp {

class GameObject;

// Implemented by a component of a piece that is dragged rather than tapped.
class KeyCarry {
  public:
    virtual ~KeyCarry() = default;
    // Where the piece may be let go now, in the order the focus visits them; none makes a
    // press a plain tap.
    virtual std::vector<GameObject*> dropTargets() = 0;
};

enum class FocusKey { Left, Right, Up, Down, Next, Previous, Touch, Back };

class KeyFocus {
  public:
    // A rectangle in screen pixels from the top-left corner.
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
        Vec2 center() const { return {x + w / 2, y + h / 2}; }
    };

    static KeyFocus& instance();

    // How long a screen takes to settle after the focused thing went away (a flash card
    // slides in for 1.5 s).
    static constexpr double kStandInSeconds = 3.0;

    // A key meant for the focus; false when it had nothing to do (Back with no piece carried:
    // the screen's own way back then goes).
    bool press(FocusKey key);
    // Once a frame, before the World steps: follows a focused thing that went away or got
    // covered, and moves the scan on.
    void frame(double dt);

    // A finger or the mouse went down on the screen. True when the focus takes it as the
    // switch (scanning): the touch then goes no further.
    bool pointerDown();
    // Whether the focus took the touch under way (its release goes no further either).
    bool tookTouch() const { return tookTouch_; }
    void pointerUp() { tookTouch_ = false; }

    // The focused object while the ring shows, else nullptr.
    GameObject* focused() const;
    // The carried piece, if any.
    GameObject* carried() const { return carried_.get(); }
    // Where the ring goes round the focused object, in screen pixels.
    std::optional<Box> ring() const;

    // What the focus can go to now, in its order.
    std::vector<GameObject*> focusables() const;

    void setScanning(bool on, double intervalSeconds);
    bool scanning() const { return scanning_; }
    double scanInterval() const { return scanInterval_; }

    // Forgets the focus (a new world, tests).
    void reset();

  private:
    KeyFocus() = default;
    bool touch();
    void pickUp(GameObject& piece, KeyCarry& carry);
    void letGo(Vec2 at);
    void move(FocusKey key);
    // An arrow on a focused slider steps its value; false when the focus is on no slider.
    bool slide(FocusKey key);
    void focus(GameObject* obj);
    // The focusable thing nearest to where the focus last was.
    GameObject* nearest() const;
    // The one of `among`, leaving out those of `except`, nearest to `at` (screen pixels).
    static GameObject* nearestTo(Vec2 at, const std::vector<GameObject*>& among,
                                 const std::vector<Ref<GameObject>>* except);
    // Keeps the focus on something there: see the stand-in above.
    void refocus(double dt);
    static bool takesTouch(GameObject& obj);
    static std::optional<Box> boxOf(const GameObject& obj);

    Ref<GameObject> focused_;
    Ref<GameObject> carried_;
    Vec2 carriedFrom_{};
    Vec2 lastAt_{};  // the middle of the focused thing, in screen pixels
    std::vector<Ref<GameObject>> targets_;
    // The focus stands in for a thing that went away from `leftFrom_`; what could take the
    // focus at that moment.
    bool standIn_ = false;
    double standingFor_ = 0;
    Vec2 leftFrom_{};
    std::vector<Ref<GameObject>> thereWhenLeft_;
    bool shown_ = false;
    bool tookTouch_ = false;
    bool scanning_ = false;
    double scanInterval_ = 1.5;
    double scanClock_ = 0;
};

}  // namespace wp
