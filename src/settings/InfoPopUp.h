#pragma once
// The information panel, and the one place that opens outside addresses.
//
// The panel "InfoBackground" waits above the screen (local height 1600) and drops over the
// menu when the info button is tapped:
//   dropDownInfo        pop sound; the panel moves to local height 0 in 1 s (ease-out quad)
//   closeDropDownInfo   pop sound; back up to 1600 in 1 s
//   OpenLink            pop sound; "PARENTGATE" "MWSITE" (the site button)
//   OpenPrivacy         pop sound; "PARENTGATE" "PRIVACY" (the "Privacy" button)
//   OpenContact         pop sound; "PARENTGATE" "CONTACTUS" (the "Contact us" button)
//   showRateUs          pop sound; the panel goes up at once; "RATEUSPOPUP" (the "Rate us"
//                       button)
// A tap during a move starts the new move from where the panel is.
//
// Once the parent gate has let a grown-up through it posts "PARENTGATERETURN"; the panel
// writes "fired PGreturn" and opens the address of the return token (letter case counts):
//   likeus     the maker's social page            moregames  the store's developer page
//   privacy    the privacy page                   contactus  a feedback mail to the support mailbox
//   rateme     the store's app-details address followed by GplayBundleId
//   mwsite     the maker's website
// The listener is registered whenever the panel's object is active, so links work again
// after the menu hides and shows it.
//
// The addresses, the mailbox, titleApp and GplayBundleId come from one settings file
// (scene field "links", default "config/links"), so a publisher changes that file only.
// Scene fields: "links", "vertext" (an object with a Text: the version string).
// Operations: dropDownInfo, closeDropDownInfo, OpenLink, OpenPrivacy, OpenContact, showRateUs.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace wp {

class InfoPopUp : public Component {
  public:
    static constexpr const char* kPanelName = "InfoBackground";
    static constexpr float kHiddenHeight = 1600;
    static constexpr float kMoveTime = 1;

    // Set in the scene.
    std::string links = "config/links";
    ObjectRef vertext;

    // From the links file.
    std::string titleApp;
    std::string GplayBundleId;
    std::string websiteAddress;
    std::string privacyAddress;
    std::string socialAddress;
    std::string developerPageAddress;
    std::string appDetailsAddress;
    std::string supportMailbox;

    // Found by name.
    Ref<GameObject> info;

    void dropDownInfo();
    void closeDropDownInfo();
    void OpenLink();
    void OpenPrivacy();
    void OpenContact();
    void showRateUs();
    void OnParentGateReturn(const std::string& token);

    // The feedback mail: mailto:, the mailbox, ?subject=, the escaped subject, &body=, the
    // escaped body.
    std::string feedbackMail() const;
    // Query escaping with every blank as "%20" (never "+"): UTF-8 bytes, letters, digits and
    // - _ . ~ as they are, everything else as %XX.
    static std::string escapeURL(std::string_view text);

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    void readLinks();
    void movePanelTo(float height, float duration);

    TweenId move_ = 0;
};

}  // namespace wp
