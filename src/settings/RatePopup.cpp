/*
 * Keeps the rating panel closed until a bus message opens it, and holds the last star number in
 * rateNum. Touching a star changes only the pictures and that number; a request goes to the parent
 * gate when RateBtn runs, and rateNum decides which one.
 */
#include "settings/RatePopup.h"

#include "app/Messages.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ui/Image.h"

namespace wp {

WP_COMPONENT(RatePopup, t) {
    t.field("RateUsPanel", &RatePopup::RateUsPanel)
        .field("stars", &RatePopup::stars)
        .field("fillStar", &RatePopup::fillStar)
        .field("emptyStar", &RatePopup::emptyStar)
        .op("goRateStar", &RatePopup::goRateStar)
        .op("RateBtn", &RatePopup::RateBtn)
        .op("hideRatePopup", &RatePopup::hideRatePopup);
}

void RatePopup::awake() {
    if (!RateUsPanel) Log::write("RatePopup on " + gameObject().path() + ": no RateUsPanel");
    // Only logged: a shorter list still works, because showStar checks each index against the real
    // size.
    if (stars.size() != kStars)
        Log::write("RatePopup on " + gameObject().path() + ": " + std::to_string(stars.size()) +
                   " stars instead of 5");
    hideRatePopup();
}

void RatePopup::onEnable() {
    MessageBus::add(msg::RateUsPopup, this, &RatePopup::OnShowRatePopup);
}

void RatePopup::onDisable() {
    MessageBus::remove(msg::RateUsPopup, this, &RatePopup::OnShowRatePopup);
}

void RatePopup::OnShowRatePopup() {
    if (GameObject* panel = RateUsPanel.get()) panel->setActive(true);
    MessageBus::post(this, msg::ParentGateHide, std::int32_t{0});
}

void RatePopup::showStar(int index, bool lit) {
    // Callers pass 0 to kStars - 1, so only the upper end is checked; an empty reference is
    // skipped too.
    if (index >= int(stars.size()) || !stars[index]) return;
    if (auto* image = stars[index]->getComponent<Image>())
        image->picture = lit ? fillStar : emptyStar;
}

void RatePopup::goRateStar(int numStar) {
    if (numStar >= 0 && numStar < kStars) {
        // Star 0 lights for each accepted number. With numStar 2 the loop then lights 1 and 2 and
        // empties 3 and 4.
        showStar(0, true);
        for (int i = 1; i < kStars; ++i) showStar(i, i <= numStar);
    }
    rateNum = numStar;
}

void RatePopup::RateBtn() {
    // Numbers count from 0, so 2 means three stars. A number outside 0 to 4 matches neither branch
    // and sends nothing.
    if (rateNum >= 0 && rateNum <= 2)
        MessageBus::post(this, msg::ParentGate, std::string(msg::gate::ContactUs));
    else if (rateNum >= 3 && rateNum <= 4)
        MessageBus::post(this, msg::ParentGate, std::string(msg::gate::Rating));
}

void RatePopup::hideRatePopup() {
    if (GameObject* panel = RateUsPanel.get()) panel->setActive(false);
}

}  // namespace wp
