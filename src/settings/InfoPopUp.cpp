/*
 * Moves an information panel in and out of view and opens the app's web, store and mail addresses.
 * The addresses come from a settings file read in awake, so they are filled before a reply from
 * the parent gate can use them. A link button opens nothing itself: it posts a request token to
 * the gate, and the gate's answer comes back over the message bus to OnParentGateReturn, which
 * picks the address. Replies are heard between onEnable and onDisable.
 */
#include "settings/InfoPopUp.h"

#include <map>

#include "app/AudioManager.h"
#include "app/Messages.h"
#include "engine/bus/MessageBus.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/ui/Text.h"

namespace wp {

WP_COMPONENT(InfoPopUp, t) {
    t.field("links", &InfoPopUp::links)
        .field("vertext", &InfoPopUp::vertext)
        .op("dropDownInfo", &InfoPopUp::dropDownInfo)
        .op("closeDropDownInfo", &InfoPopUp::closeDropDownInfo)
        .op("OpenLink", &InfoPopUp::OpenLink)
        .op("OpenPrivacy", &InfoPopUp::OpenPrivacy)
        .op("OpenContact", &InfoPopUp::OpenContact)
        .op("showRateUs", &InfoPopUp::showRateUs);
}

namespace {
GameObject* findPanel() {
    GameObject* panel = GameObject::find(InfoPopUp::kPanelName);
    if (!panel) Log::write(std::string("InfoPopUp: no object ") + InfoPopUp::kPanelName);
    return panel;
}
}  // namespace

void InfoPopUp::readLinks() {
    const auto settings = ContentLoader::instance().settings(links);
    if (!settings) return;  // the loader said why; every link stays closed
    // Pairs each settings key with the member it fills, so a new link needs a row here as well as
    // its member.
    const std::pair<const char*, std::string*> keys[] = {
        {"titleApp", &titleApp},
        {"GplayBundleId", &GplayBundleId},
        {"websiteAddress", &websiteAddress},
        {"privacyAddress", &privacyAddress},
        {"socialAddress", &socialAddress},
        {"developerPageAddress", &developerPageAddress},
        {"appDetailsAddress", &appDetailsAddress},
        {"supportMailbox", &supportMailbox},
    };
    for (const auto& [key, value] : keys) {
        // A missing key is logged and leaves its member as it was; the remaining keys are still
        // read.
        if (auto it = settings->find(key); it != settings->end())
            *value = it->second;
        else
            Log::write("InfoPopUp: " + links + " has no " + key);
    }
}

void InfoPopUp::awake() {
    info = findPanel();
    readLinks();
}

void InfoPopUp::onEnable() {
    MessageBus::add(msg::ParentGateReturn, this, &InfoPopUp::OnParentGateReturn);
}

void InfoPopUp::onDisable() {
    MessageBus::remove(msg::ParentGateReturn, this, &InfoPopUp::OnParentGateReturn);
}

void InfoPopUp::start() {
    // Looks the panel up again before hiding it; the zero duration puts it out of view without a
    // visible slide.
    info = findPanel();
    movePanelTo(kHiddenHeight, 0);
    if (GameObject* v = vertext.get()) {
        if (auto* text = v->getComponent<Text>()) text->text = Platform::version();
    }
}

void InfoPopUp::movePanelTo(float height, float duration) {
    GameObject* panel = info.get();
    if (!panel) return;
    // Ends the move still running, so that a quick open and close does not leave two tweens
    // pulling the panel to different heights.
    Tweens::kill(move_);
    move_ = Tweens::localMoveY(panel, height, duration);
}

void InfoPopUp::dropDownInfo() {
    AudioManager::playPopButton();
    movePanelTo(0, kMoveTime);
}

void InfoPopUp::closeDropDownInfo() {
    AudioManager::playPopButton();
    movePanelTo(kHiddenHeight, kMoveTime);
}

void InfoPopUp::OpenLink() {
    AudioManager::playPopButton();
    MessageBus::post(this, msg::ParentGate, std::string(msg::gate::MwSite));
}

void InfoPopUp::OpenPrivacy() {
    AudioManager::playPopButton();
    MessageBus::post(this, msg::ParentGate, std::string(msg::gate::Privacy));
}

void InfoPopUp::OpenContact() {
    AudioManager::playPopButton();
    MessageBus::post(this, msg::ParentGate, std::string(msg::gate::ContactUs));
}

void InfoPopUp::showRateUs() {
    AudioManager::playPopButton();
    // The prompt stands alone: the panel goes up at once rather than showing round its edges.
    movePanelTo(kHiddenHeight, 0);
    MessageBus::post(this, msg::RateUsPopup);
}

// Compares the reply with the gateReturn tokens, a separate set from the gate tokens the buttons
// post. It also answers LikeUs, MoreGames and RateMe, which no button method here requests. An
// unknown token opens nothing.
void InfoPopUp::OnParentGateReturn(const std::string& token) {
    Log::write("fired PGreturn");
    namespace r = msg::gateReturn;
    if (token == r::LikeUs)
        Platform::openAddress(socialAddress);
    else if (token == r::MoreGames)
        Platform::openAddress(developerPageAddress);
    else if (token == r::Privacy)
        Platform::openAddress(privacyAddress);
    else if (token == r::ContactUs)
        Platform::openAddress(feedbackMail());
    else if (token == r::RateMe)
        Platform::openAddress(appDetailsAddress + GplayBundleId);
    else if (token == r::MwSite)
        Platform::openAddress(websiteAddress);
}

// Subject and body are escaped separately, so the "?", "&" and "=" that divide the address keep
// their meaning. With titleApp "My App" the subject becomes "Feedback%20for%20My%20App%20Gplay".
std::string InfoPopUp::feedbackMail() const {
    const std::string subject = "Feedback for " + titleApp + " Gplay";
    const std::string body = "Your Message:";
    return "mailto:" + supportMailbox + "?subject=" + escapeURL(subject) +
           "&body=" + escapeURL(body);
}

std::string InfoPopUp::escapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Where char is signed, a byte above 127 would be negative and index outside kHex below.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += ch;
        } else {
            // Writes the byte as two hex digits, high half first: a space (0x20) gives "%20". A
            // UTF-8 letter is escaped byte by byte, so "é" gives "%C3%A9".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace wp
