#pragma once
// The parent gate as the game ships it (its prefab), in the app test world, on a day whose
// year is fixed: 1 June 2026, so a grown-up's year of birth is 1926 to 2008. Addresses handed
// to the system are only recorded.
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/Messages.h"
#include "app/TouchButton.h"
#include "engine/bus/MessageBus.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/ui/Button.h"
#include "engine/render/ui/InputField.h"
#include "settings/ParentLock.h"

namespace wp::test {

class GateFixture : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        LocalClock::fix(LocalClock::fromDate(2026, 6, 1, 10, 30));
        ParentLock::forgetRefusals();
        Platform::setAddressHandler([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    void TearDown() override {
        AppFixture::TearDown();
        Platform::setAddressHandler(nullptr);
        LocalClock::useSystem();
    }

    // The main menu as it ships, with the process-wide sound objects, after its first frame.
    void openMenu() {
        openScene("Start");
        addServices();
        load("MainMenu");
        frames(1);
        gateObject = obj("ParentGate");
    }

    // A screen with the gate on it, after its first frame.
    void openGateScreen(const std::string& scene = "MainMenu") {
        openScene(scene);
        gateObject = Prefab::instantiate("prefabs/ParentGate", active());
        ASSERT_NE(gateObject, nullptr);
        frames(1);
    }
    ParentLock& gate() const { return *gateObject->getComponent<ParentLock>(); }
    bool panelShown() const { return shown("ParentGatePanel"); }
    static InputField& yearField() { return *obj("YearInput")->getComponent<InputField>(); }
    // Taps a UI button the way a finger does (only when it is on screen).
    static void tapButton(const std::string& name) {
        GameObject* o = obj(name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on screen";
        o->getComponent<Button>()->click();
    }
    // Types a year on the number pad, key by key, and confirms it with the pad's OK.
    static void typeOnPad(const std::string& digits) {
        for (char d : digits) tapButton(std::string("PadKey") + d);
        tapButton("PadKeyOK");
    }
    static void ask(std::string_view destination) {
        MessageBus::post(nullptr, msg::ParentGate, std::string(destination));
    }
    // The data of every message of that type since the last clearEvents().
    std::vector<nlohmann::json> sent(std::string_view type) const {
        std::vector<nlohmann::json> out;
        for (auto& m : messages(type)) out.push_back(m["data"]);
        return out;
    }
    std::vector<std::string> returns() const {
        std::vector<std::string> out;
        for (auto& d : sent(msg::ParentGateReturn)) out.push_back(d.get<std::string>());
        return out;
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }

    GameObject* gateObject = nullptr;
    // Every address handed to the system.
    std::vector<std::string> opened;
};

}  // namespace wp::test
