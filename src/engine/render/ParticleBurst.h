#pragma once
// A one-off burst of small pieces (confetti, stars): when its object becomes active it emits
// `count` pieces over `duration` seconds from the object's position, then stops. Each piece
// flies off at a random speed and angle, falls with gravity, spins, optionally fades over
// the last third of its life and is removed when its life is over. The pieces belong to the
// burst and vanish with it.
//
// Scene fields: "count", "duration", "pictures" (content paths; none: plain squares),
// "colors" (tints, drawn at random), "speed", "lifetime", "size" (world units, the larger
// side of a piece), "spin" (degrees per second) as [min, max]; "direction" and "spread" in
// degrees (90 is up, a spread of 360 goes all round), "gravity" (world units per second
// squared along y), "fade", "layer", "order", "seed" (0: a seed of its own per burst).
//
// The draws use the burst's own generator, never the game's shared Random, so a burst
// cannot shift the game's sequence of draws.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace wp {

struct Picture;

class ParticleBurst : public Component {
  public:
    struct Range {
        float min = 0, max = 0;
    };
    struct Piece {
        Vec2 position, velocity;
        float z = 0;
        float age = 0, life = 1;
        float size = 0.1f;
        float rotation = 0, spin = 0;
        Color color;
        int picture = -1;  // index into the burst's pictures; -1: a plain square
    };

    int count = 20;
    float duration = 0;
    std::vector<std::string> pictures;
    std::vector<Color> colors;
    Range speed{2, 5};
    float direction = 90;
    float spread = 360;
    float gravity = 0;
    Range lifetime{1, 1.5f};
    Range size{0.1f, 0.2f};
    Range spin{0, 0};
    bool fade = true;
    std::string layer = "Particles";
    int order = 0;
    int seed = 0;

    // Starts the burst over (onEnable does this).
    void restart();
    // Runs the pieces on by dt seconds (update does this every frame).
    void advance(float dt);

    const std::vector<Piece>& pieces() const { return pieces_; }
    int emitted() const { return emitted_; }
    // Every piece has been emitted and has gone.
    bool finished() const { return started_ && emitted_ >= count && pieces_.empty(); }
    std::uint32_t seedUsed() const { return seedUsed_; }

    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;

    void collect(std::vector<DrawItem>& out, std::uint32_t& seq);

  private:
    float draw(Range r);
    void emitUpTo(int target);
    int layerIndex();

    std::mt19937 rng_;
    std::vector<std::shared_ptr<const Picture>> loaded_;
    std::vector<Piece> pieces_;
    int emitted_ = 0;
    float elapsed_ = 0;
    bool started_ = false;
    std::uint32_t seedUsed_ = 0;
    std::string resolvedLayer_;
    int layerIndex_ = 3;
    bool layerResolved_ = false;
    static std::uint32_t burstsStarted_;
};

}  // namespace wp
