/*
 * Holds a request back until a year of birth in the accepted range is typed. A request message
 * stores the destination and sets pending_; checkYearBirth then judges the field. Approval looks
 * the destination up in a table and posts its answer, while a refusal posts the shake message that
 * this class itself listens to, and the end of that shake closes the panel. pending_ belongs to
 * one gate, but the run of refusals and the end of the rest are static, so they outlast a single
 * screen.
 */
#include "settings/ParentLock.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/Messages.h"
#include "app/PlaySettings.h"
#include "engine/audio/SoundSource.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/DecimalText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/ui/InputField.h"

namespace wp {

WP_COMPONENT(ParentLock, t) {
    t.field("popUpPanel", &ParentLock::popUpPanel)
        .field("textInput", &ParentLock::textInput)
        .field("oldestYear", &ParentLock::oldestYear)
        .field("validYear", &ParentLock::validYear)
        .field("AndroidParentGate", &ParentLock::AndroidParentGate)
        .field("ShakeTime", &ParentLock::ShakeTime)
        .field("vibration", &ParentLock::vibration)
        .field("positionVibrate", &ParentLock::positionVibrate)
        .op("checkYearBirth", &ParentLock::checkYearBirth)
        .op("closeTapped", &ParentLock::closeTapped);
}

namespace {

// Characters, not bytes: a letter typed on a keyboard is one character however it is encoded.
size_t characterCount(std::string_view s) {
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx and are skipped, so
    // a two-byte letter adds 1.
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

struct Destination {
    std::string_view token;
    std::string_view returned;  // empty: "OnGoToLink"
    const char* logLine;        // nullptr: none
};
// Searched from the top by parentGateApproved. A new destination needs a row here, or its approval
// closes the panel without an answer.
constexpr Destination kDestinations[] = {
    {msg::gate::MwSite, msg::gateReturn::MwSite, nullptr},
    {msg::gate::Rating, msg::gateReturn::RateMe, "opening rating"},
    {msg::gate::Privacy, msg::gateReturn::Privacy, "opening privacy"},
    {msg::gate::LikeUs, msg::gateReturn::LikeUs, "opening likeus"},
    {msg::gate::ContactUs, msg::gateReturn::ContactUs, "opening contactus"},
    {msg::gate::MoreGames, msg::gateReturn::MoreGames, "opening moregames"},
    {msg::gate::CrossPromo, {}, nullptr},
    {msg::gate::ParentArea, msg::gateReturn::ParentArea, "opening the grown-ups' area"},
};

}  // namespace

int ParentLock::refusedInARow_ = 0;
double ParentLock::restUntil_ = 0;

namespace {

// Without a world the time reads 0, which is not before a restUntil_ of 0, so resting is then
// false unless a rest was set.
double frameTime() {
    return World::exists() ? World::current().clock().time() : 0;
}

}  // namespace

// Two refusals give 0, the third 60 * 2^0 = 60 s, the fourth 120 s, the fifth 240 s.
double ParentLock::restSeconds(int refusals) {
    if (refusals < kRefusalsBeforeRest) return 0;
    // Doubling without end would overflow; a rest of 2^30 minutes is forever enough.
    return kFirstRestSeconds * std::pow(2.0, std::min(refusals - kRefusalsBeforeRest, 30));
}

bool ParentLock::resting() {
    return frameTime() < restUntil_;
}

void ParentLock::forgetRefusals() {
    refusedInARow_ = 0;
    restUntil_ = 0;
}

// Called for judged entries only, so tapping during a rest neither lengthens it nor adds to the
// run. The count survives the end of the rest: after the first 60 s, the next wrong entry is the
// fourth and brings 120 s.
void ParentLock::refused() {
    ++refusedInARow_;
    const double rest = restSeconds(refusedInARow_);
    if (rest <= 0) return;
    restUntil_ = frameTime() + rest;
    Log::write("ParentLock: " + std::to_string(refusedInARow_) +
               " wrong entries in a row; every entry is refused for " +
               std::to_string(static_cast<long long>(rest)) + " s");
}

// Both tests are needed: "19850" is a number but has five characters, and "19a5" has four but is
// no number. Something like "+198" passes here and is left to the range check.
bool ParentLock::looksLikeYear(const std::string& text) {
    return DecimalText::toInt32(text).has_value() && characterCount(text) == 4;
}

void ParentLock::awake() {
    const int year = LocalClock::yearOf(LocalClock::ticks());
    // A bound of 0 means the scene left it unset. With a clock year of 2025 the range becomes 1925
    // to 2007.
    if (oldestYear == 0) oldestYear = year - kOldestAge;
    if (validYear == 0) validYear = year - kAdultAge;
    if (!popUpPanel) Log::write("ParentLock on " + gameObject().path() + ": no popUpPanel");
    if (!field()) Log::write("ParentLock on " + gameObject().path() + ": no textInput field");
    // Hidden from the first frame, so a request made by another component's start is kept.
    setPanelShown(false);
}

void ParentLock::onEnable() {
    MessageBus::add(msg::ShakeParent, this, &ParentLock::OnShakeParent);
    MessageBus::add(msg::ParentGate, this, &ParentLock::OnShowParentGate);
    MessageBus::add(msg::ParentGateHide, this, &ParentLock::OnHideParentGate);
}

void ParentLock::start() {
    audioPlayer = gameObject().getComponent<SoundSource>();
}

void ParentLock::onDisable() {
    MessageBus::remove(msg::ShakeParent, this, &ParentLock::OnShakeParent);
    MessageBus::remove(msg::ParentGate, this, &ParentLock::OnShowParentGate);
    MessageBus::remove(msg::ParentGateHide, this, &ParentLock::OnHideParentGate);
}

InputField* ParentLock::field() const {
    return textInput ? textInput->getComponent<InputField>() : nullptr;
}

void ParentLock::setPanelShown(bool shown) {
    if (GameObject* panel = popUpPanel.get()) panel->setActive(shown);
}

// Puts the panel back where it stood before the shake, as a tween killed midway would leave it off
// its place. A shake that is no longer running only has its id cleared.
void ParentLock::stopShake() {
    if (shake_ == 0) return;
    if (Tweens::isRunning(shake_)) {
        Tweens::kill(shake_);
        if (GameObject* panel = popUpPanel.get()) panel->setLocalPosition(panelRest_);
    }
    shake_ = 0;
}

void ParentLock::OnShowParentGate(const std::string& destination) {
    InputField* input = field();
    if (input) input->setText({});
    // Stored before the branch below, because parentGateApproved picks the answer by goingTo.
    goingTo = destination;
    if (!AndroidParentGate) {
        pending_ = true;
        parentGateApproved();
        return;
    }
    stopShake();  // a panel still shaking from a refusal opens afresh
    setPanelShown(true);
    pending_ = true;
    // The pad comes up at once: the grown-up types straight away.
    if (input) input->focus();
}

// Drops the request without an answer: no return message is posted, and the run of refusals is
// left as it is.
void ParentLock::OnHideParentGate(std::int32_t) {
    pending_ = false;
    stopShake();
    setPanelShown(false);
}

void ParentLock::checkYearBirth() {
    if (!pending_) return;  // nothing asked, or already answered
    // Resting: the same answer as a wrong year, whatever was typed.
    if (resting()) {
        // Not passed through refused(), so this entry is not counted.
        MessageBus::post(this, msg::ShakeParent, std::int32_t{0});
        return;
    }
    InputField* input = field();
    const std::string text = input ? input->text : std::string();
    if (!looksLikeYear(text)) {
        refused();
        MessageBus::post(this, msg::ShakeParent, std::int32_t{0});
        return;
    }
    // The value is there to take: looksLikeYear has just converted the same text.
    const std::int32_t year = *DecimalText::toInt32(text);
    // Both bounds are themselves accepted years.
    if (year < oldestYear || year > validYear) {
        refused();
        MessageBus::post(this, msg::ShakeParent, std::int32_t{0});
        Log::write("Year Entered Wrong");
        return;
    }
    // Only the count needs clearing: a rest still running would have returned above.
    refusedInARow_ = 0;
    parentGateApproved();
    if (input) input->setText({});
}

void ParentLock::parentGateApproved() {
    // Cleared before anything is posted, so a confirm that arrives while the answer is handled
    // finds no request.
    pending_ = false;
    setPanelShown(false);
    for (const Destination& d : kDestinations) {
        if (goingTo != d.token) continue;
        if (d.logLine) Log::write(d.logLine);
        if (d.returned.empty())
            MessageBus::post(this, msg::GoToLink, std::int32_t{0});
        else
            MessageBus::post(this, msg::ParentGateReturn, std::string(d.returned));
        return;
    }
}

void ParentLock::OnShakeParent(std::int32_t) {
    pending_ = false;  // a refusal ends the request
    Log::write("shake");
    GameObject* panel = popUpPanel.get();
    if (!panel) return;
    stopShake();
    // Read only after stopShake has put the panel back; otherwise a position in mid-swing would be
    // kept as the resting place, and the panel would drift with repeated shakes.
    panelRest_ = panel->localPosition();
    TweenOptions options;
    // Holds a Ref and not a bare pointer, since the gate may be gone by the time the shake ends.
    // The id is cleared before closing, so a later stopShake has nothing to undo.
    options.onComplete = [self = Ref<ParentLock>(this)] {
        if (ParentLock* gate = self.get()) {
            gate->shake_ = 0;
            gate->closeParent();
        }
    };
    // Calm mode keeps the wait before the panel closes, without the shaking.
    const Vec3 strength = PlaySettings::calm() ? Vec3{} : positionVibrate;
    shake_ = Tweens::shakePosition(panel, ShakeTime, strength, vibration, options);
}

void ParentLock::closeParent() {
    setPanelShown(false);
}

void ParentLock::closeTapped() {
    // The confirm operation also runs when the field's edit ends; with the request dropped first,
    // an edit that ends as the panel hides is not judged.
    pending_ = false;
    if (SoundSource* s = audioPlayer.get()) s->play();
    stopShake();
    setPanelShown(false);
}

}  // namespace wp
