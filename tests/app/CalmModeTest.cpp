// Calm mode, effect by effect: each row measures one thing on the screen with the grown-ups'
// switch off and then on. The motion goes (half the confetti, no stars for the high five, a
// refused gate that does not shake, a main menu backdrop that stands still); the times the
// child waits stay as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/PlaySettings.h"
#include "cycle/ParticleManager.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleBurst.h"
#include "settings/GateFixture.h"

namespace wp::test {
namespace {

struct Owner : Component {};

class CalmModeTest : public GateFixture {
  public:
    // The pieces a burst for `game` puts on the screen at once.
    int burstPieces(const std::string& game) {
        startBurst(game);
        int pieces = 0;
        for (const auto& root : active().roots())
            for (auto* burst : root->getComponentsInChildren<ParticleBurst>())
                pieces += burst->count;
        return pieces;
    }
    // How long a burst for `game` holds its pieces, to the frame.
    double burstSeconds(const std::string& game) {
        const RoutineHandle burst = startBurst(game);
        return secondsWhile([&] { return owner_->isRoutineRunning(burst); });
    }

    // The gate on the main menu refuses a child's year: how far its panel swings from where
    // it rests (canvas units), and after how many seconds it has closed.
    double refusedGateSwing() {
        refuse();
        GameObject* panel = obj("ParentGatePanel");
        const Vec3 rest = panel->localPosition();
        double swing = 0;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            swing = std::max(swing, double(std::fabs(panel->localPosition().x - rest.x)));
        }
        return swing;
    }
    double refusedGateSeconds() {
        refuse();
        return secondsWhile([&] { return panelShown(); });
    }

    // How far the main menu's backdrop moves in one second (canvas units).
    double backdropDrift() {
        openMenu();
        GameObject* bg = obj("Bg1");
        const float from = bg->localPosition().x;
        seconds(1);
        return std::fabs(bg->localPosition().x - from);
    }

  private:
    // Frames run while `holds` (at most ten seconds), in seconds.
    double secondsWhile(const std::function<bool()>& holds) {
        int n = 0;
        for (; holds() && n < 600; ++n) frames(1);
        return n / 60.0;
    }
    RoutineHandle startBurst(const std::string& game) {
        openScene("GameScene");
        owner_ = active().createObject("GameManager")->addComponent<Owner>();
        return owner_->startRoutine(ParticleManager::playParticle(game, {3, 3, 0}));
    }
    void refuse() {
        ParentLock::forgetRefusals();
        openMenu();
        ask("MWSITE");
        frames(1);
        typeOnPad("2020");
    }

    Owner* owner_ = nullptr;
};

TEST_F(CalmModeTest, EachEffectWithTheSwitchOffAndOn) {
    struct Effect {
        const char* what;
        std::function<double(CalmModeTest&)> measure;
        double off, on;
        double tolerance = 0;
    };
    const Effect effects[] = {
        {"confetti of a right balloon (pink and blue, 40 each)",
         [](CalmModeTest& t) { return t.burstPieces("popBalloon"); }, 80, 40},
        {"confetti of a spelled word (blue)",
         [](CalmModeTest& t) { return t.burstPieces("spelling"); }, 40, 20},
        {"the high five's flashing stars (16 at each corner)",
         [](CalmModeTest& t) { return t.burstPieces("dropdown"); }, 64, 0},
        {"seconds the high five's burst lasts",
         [](CalmModeTest& t) { return t.burstSeconds("dropdown"); }, 1.5, 1.5, 1.0 / 60},
        {"seconds a right balloon's confetti lasts",
         [](CalmModeTest& t) { return t.burstSeconds("popBalloon"); }, 1, 1, 1.0 / 60},
        {"the refused gate's swing, canvas units",
         [](CalmModeTest& t) { return t.refusedGateSwing(); }, 18, 0, 6},
        {"seconds before the refused gate closes",
         [](CalmModeTest& t) { return t.refusedGateSeconds(); }, 0.5, 0.5, 2.0 / 60},
        {"the menu backdrop's drift in a second, canvas units",
         [](CalmModeTest& t) { return t.backdropDrift(); }, 40, 0, 1},
    };
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.what);
        PlaySettings::setCalm(false);
        EXPECT_NEAR(e.measure(*this), e.off, e.tolerance) << "calm mode off";
        PlaySettings::setCalm(true);
        EXPECT_NEAR(e.measure(*this), e.on, e.tolerance) << "calm mode on";
    }
}

}  // namespace
}  // namespace wp::test
