#include "cycle/ParticleManager.h"

#include <algorithm>
#include <vector>

#include "app/PlaySettings.h"
#include "cycle/GameRules.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleBurst.h"

namespace wp {

namespace {

// The pieces of one burst. They go when the burst's wait is over, and also when the routine
// is stopped early with its owner, so no piece is ever left behind.
class BurstPieces {
  public:
    BurstPieces() = default;
    BurstPieces(const BurstPieces&) = delete;
    BurstPieces& operator=(const BurstPieces&) = delete;
    ~BurstPieces() {
        for (auto& piece : pieces_) GameObject::destroy(piece.get());
    }

    void place(const char* prefab, Vec3 at, int order = -1) {
        GameObject* piece = Prefab::instantiate(prefab, nullptr, at);
        if (!piece) return;  // the loader has said why
        piece->setLocalRotation(0);
        const bool calm = PlaySettings::calm();
        for (auto* burst : piece->getComponentsInChildren<ParticleBurst>()) {
            if (order >= 0) burst->order = order;
            // Calm mode: half the pieces.
            if (calm) burst->count = std::max(1, (burst->count + 1) / 2);
        }
        pieces_.emplace_back(piece);
    }

  private:
    std::vector<Ref<GameObject>> pieces_;
};

// The four corners of the play area where the end-of-question stars go off.
constexpr Vec3 kStarPlaces[] = {{8.83f, 6, ParticleManager::kDepth},
                                {8.83f, 1, ParticleManager::kDepth},
                                {0.86f, 1, ParticleManager::kDepth},
                                {0.86f, 6, ParticleManager::kDepth}};
constexpr int kStarOrder = 8;

}  // namespace

Routine ParticleManager::playParticle(std::string game, Vec3 position) {
    const Vec3 at{position.x, position.y, kDepth};
    BurstPieces pieces;
    double lasts = 0;
    const GameRules* rules = game == kDropDown ? nullptr : GameRules::find(game);
    const GameRules::Burst burst = rules ? rules->burst : GameRules::Burst::None;
    if (game == kDropDown) {
        // The high five's stars flash at the corners: calm mode leaves them out.
        if (!PlaySettings::calm())
            for (Vec3 place : kStarPlaces) pieces.place(kYellowStars, place, kStarOrder);
        lasts = 1.5;
    } else if (burst == GameRules::Burst::Confetti) {
        pieces.place(kPinkConfetti, at);
        pieces.place(kBlueConfetti, at);
        lasts = 1;
    } else if (burst == GameRules::Burst::BlueConfetti) {
        pieces.place(kBlueConfetti, at);
        lasts = 0.75;
    } else {
        co_return;
    }
    co_await wait(lasts);
}

}  // namespace wp
