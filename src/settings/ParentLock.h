#pragma once
// The parent gate. Everything that leaves the app (a web page, the store, a mail) waits
// behind it: a component posts "PARENTGATE" with a destination token, the gate shows its
// panel and asks for a year of birth typed on the number pad, and only a grown-up's year
// lets the request through, as a "PARENTGATERETURN" (or "OnGoToLink") that the owner of the
// destination acts on. A wrong entry shakes the panel and closes it; the request is over.
//
//   "PARENTGATE" "MWSITE"   -> panel shown, text cleared, goingTo = "MWSITE"
//   checkYearBirth          -> the text must read as a number and be exactly 4 characters
//                              long, then lie in [oldestYear, validYear]
//   approved                -> panel hidden, the token's return message posted
//   refused                 -> "OnShakeParent": log "shake", the panel shakes for ShakeTime
//                              seconds, then it closes
//
// Destination tokens, in the order they are compared, and what approval sends:
//   MWSITE    -> PARENTGATERETURN "mwsite"
//   RATING    -> PARENTGATERETURN "rateme"     log "opening rating"
//   PRIVACY   -> PARENTGATERETURN "privacy"    log "opening privacy"
//   LIKEUS    -> PARENTGATERETURN "likeus"     log "opening likeus"
//   CONTACTUS -> PARENTGATERETURN "contactus"  log "opening contactus"
//   MOREGAMES -> PARENTGATERETURN "moregames"  log "opening moregames"
//   CROSSPROMO -> OnGoToLink 0
//   PARENTAREA -> PARENTGATERETURN "parentarea" log "opening the grown-ups' area"
//   anything else: the panel closes and nothing is sent.
//
// A run of wrong entries rests the gate: after kRefusalsBeforeRest refused entries in a row,
// every entry for the next kFirstRestSeconds is answered with the same shake, unjudged, and
// each further refused entry doubles the rest; a right entry ends the run. Random presses
// then pass about never, while a grown-up who mistypes waits a minute at most. The run is
// the game's, not one screen's: every gate shares it (static, on the frame clock).
//
// One request is pending at a time: a new "PARENTGATE" replaces it. The confirm control only
// acts on a pending request, so a second tap after an approval or a refusal does nothing
// (one address opens, not two) and a refused request stays refused during its shake.
//
// The bounds: unless the scene sets them, validYear is 18 years before the local clock's
// year and oldestYear 100 years before it, so only a grown-up's year of birth passes.
//
// A screen with outside links puts the gate on with the prefab "prefabs/ParentGate" (a canvas
// above the screen's own panels, with the panel "ParentGatePanel", the field "YearInput", its
// "ParentGateOkBtn" and "ParentGateCloseBtn").
//
// Scene fields: "popUpPanel", "textInput" (an object with an InputField), "oldestYear",
// "validYear", "AndroidParentGate" (off: every request is approved at once), "ShakeTime",
// "vibration", "positionVibrate" (the shipped panel shakes 10 times by 18 canvas units: a
// hundred swings in half a second would be finer than the frames that draw them). The sound
// source on the gate's own object plays when the close control is tapped.
// Operations: checkYearBirth (the confirm control and the field's end of edit), closeTapped
// (the close control).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace wp {

class InputField;
class SoundSource;

class ParentLock : public Component {
  public:
    // The youngest and oldest age whose year of birth opens the gate.
    static constexpr int kAdultAge = 18;
    static constexpr int kOldestAge = 100;
    static constexpr int kRefusalsBeforeRest = 3;
    static constexpr double kFirstRestSeconds = 60;

    // Set in the scene.
    ObjectRef popUpPanel;
    ObjectRef textInput;
    std::int32_t oldestYear = 0;  // 0: from the local clock at creation
    std::int32_t validYear = 0;   // 0: from the local clock at creation
    bool AndroidParentGate = true;
    float ShakeTime = 0.5f;
    std::int32_t vibration = 100;
    Vec3 positionVibrate{1, 0, 0};

    // Set by the code.
    std::string goingTo;
    Ref<SoundSource> audioPlayer;

    void OnShowParentGate(const std::string& destination);
    void OnHideParentGate(std::int32_t);
    void OnShakeParent(std::int32_t);
    void checkYearBirth();
    void closeTapped();

    // A request waits for its year.
    bool pending() const { return pending_; }
    // The first test of a typed year: it reads as a signed 32-bit number (blanks around and a
    // sign allowed) and is exactly four characters long.
    static bool looksLikeYear(const std::string& text);
    // How long the gate rests after `refusals` refused entries in a row (0: not at all).
    static double restSeconds(int refusals);
    // Whether entries are answered with the shake unjudged now; forgets the run (tests).
    static bool resting();
    static void forgetRefusals();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    void parentGateApproved();
    void closeParent();
    void setPanelShown(bool shown);
    void stopShake();
    InputField* field() const;

    static void refused();

    // The run of refused entries, shared by every gate; the rest ends at this frame time.
    static int refusedInARow_;
    static double restUntil_;

    bool pending_ = false;
    TweenId shake_ = 0;
    Vec3 panelRest_{};
};

}  // namespace wp
