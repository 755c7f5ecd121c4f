/*
 * Simulates a short-lived spray of pieces and turns the live ones into draw items. Enabling the
 * component calls restart(), which picks a seed, loads the pictures and emits the first pieces;
 * update() then runs advance(), which moves, ages and removes pieces before it emits those that
 * have fallen due. collect() reads the same piece list without moving it. Random values come from
 * rng_ through draw(), so the order of those calls decides what a given seed looks like.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/content/ContentLoader.h"
#include "engine/content/Picture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SortingLayers.h"

namespace wp {

namespace {
// A [min, max] pair, or one number for both.
bool assignRange(ParticleBurst::Range& r, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_number()) {
        r.min = r.max = j.get<float>();
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        r.min = j[0].get<float>();
        r.max = j[1].get<float>();
        // A pair written the wrong way round is accepted and put in order: [5, 2] reads as 2 to 5.
        if (r.min > r.max) std::swap(r.min, r.max);
        return true;
    }
    ctx.error = "a range is [min, max] or one number";
    return false;
}

std::uint32_t nameHash(const std::string& s) {
    // Taking the characters as unsigned keeps the hash of a non-ASCII name the same whether or not
    // plain char is signed.
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}
}  // namespace

std::uint32_t ParticleBurst::burstsStarted_ = 0;

WP_COMPONENT(ParticleBurst, t) {
    // Binds one Range member to assignRange, so speed, lifetime, size and spin share a single
    // parser.
    auto range = [](ParticleBurst::Range ParticleBurst::*m) {
        return std::function<bool(ParticleBurst&, const nlohmann::json&, FieldContext&)>(
            [m](ParticleBurst& b, const nlohmann::json& j, FieldContext& ctx) {
                return assignRange(b.*m, j, ctx);
            });
    };
    t.field("count", &ParticleBurst::count)
        .field("duration", &ParticleBurst::duration)
        .field("pictures", &ParticleBurst::pictures)
        .field("colors", &ParticleBurst::colors)
        .field("speed", range(&ParticleBurst::speed))
        .field("direction", &ParticleBurst::direction)
        .field("spread", &ParticleBurst::spread)
        .field("gravity", &ParticleBurst::gravity)
        .field("lifetime", range(&ParticleBurst::lifetime))
        .field("size", range(&ParticleBurst::size))
        .field("spin", range(&ParticleBurst::spin))
        .field("fade", &ParticleBurst::fade)
        .field("layer",
               [](ParticleBurst& r, const nlohmann::json& j, FieldContext& ctx) {
                   return SortingLayers::assignField(r.layer, j, ctx);
               })
        .field("order", &ParticleBurst::order)
        .field("seed", &ParticleBurst::seed);
}

// Takes one 32-bit number from rng_ per call, even when min equals max. The cast of u to float can
// round up to 1, so the result can equal r.max.
float ParticleBurst::draw(Range r) {
    const double u = double(rng_()) / 4294967296.0;  // [0, 1), the same on every platform
    return r.min + float(u) * (r.max - r.min);
}

void ParticleBurst::onEnable() {
    restart();
}

void ParticleBurst::onDisable() {
    pieces_.clear();
    // With started_ false, advance() does nothing and finished() stays false until the next
    // restart().
    started_ = false;
}

void ParticleBurst::restart() {
    // Each burst draws from a sequence of its own: the scene's seed if given, else one made
    // from its name and how many bursts went before it, so runs repeat exactly.
    seedUsed_ = seed != 0 ? std::uint32_t(seed)
                          : nameHash(gameObject().name()) ^ (++burstsStarted_ * 0x9E3779B9u);
    rng_.seed(seedUsed_);
    // Pieces hold indices into loaded_, so it is rebuilt together with clearing pieces_; an index
    // kept from before could point past the end.
    loaded_.clear();
    for (auto& p : pictures) loaded_.push_back(ContentLoader::instance().picture(p));
    pieces_.clear();
    emitted_ = 0;
    elapsed_ = 0;
    started_ = true;
    if (count < 0) count = 0;
    // With a duration, one piece leaves at once and advance() emits the rest; without one, the
    // whole count leaves here.
    emitUpTo(duration > 0 ? std::min(count, 1) : count);
}

// Emits until emitted_ reaches target, a running total rather than a number to add. Pieces take
// the object's position at this moment and don't follow it afterwards. Reordering or adding draws
// changes the look of every seeded burst.
void ParticleBurst::emitUpTo(int target) {
    const Vec3 origin = gameObject().position();
    const float pi = std::numbers::pi_v<float>;
    for (; emitted_ < target; ++emitted_) {
        Piece p;
        p.position = origin.xy();
        p.z = origin.z;
        // The spread lies half to each side: direction 90 with spread 60 gives 60 to 120 degrees.
        const float angle = (direction + draw({-spread * 0.5f, spread * 0.5f})) * pi / 180.f;
        const float v = draw(speed);
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        // A life above zero keeps the fade in collect() from dividing by zero.
        p.life = std::max(0.001f, draw(lifetime));
        p.size = draw(size);
        p.rotation = draw({0, 360});
        p.spin = draw(spin);
        // The index is held to the last entry because draw() can return the upper end: with 3
        // colours, 2.4 picks index 2, and a full 3 is brought back to 2.
        if (!colors.empty())
            p.color = colors[std::min(colors.size() - 1, size_t(draw({0, float(colors.size())})))];
        if (!loaded_.empty())
            p.picture = int(std::min(loaded_.size() - 1, size_t(draw({0, float(loaded_.size())}))));
        pieces_.push_back(p);
    }
}

void ParticleBurst::update(float dt) {
    advance(dt);
}

void ParticleBurst::advance(float dt) {
    if (!started_) return;
    // Existing pieces move before new ones are emitted, so a new piece is first shown at its
    // origin with age 0.
    for (auto& p : pieces_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(pieces_, [](const Piece& p) { return p.age >= p.life; });
    elapsed_ += dt;
    if (emitted_ < count) {
        // Counts the pieces due by now, including the one from restart(): count 20 over 2 seconds
        // gives floor(20 * 0.5 / 2) + 1 = 6 after half a second. The min below caps it at count.
        const int due = duration > 0 ? int(std::floor(count * elapsed_ / duration)) + 1 : count;
        emitUpTo(std::min(count, due));
    }
}

int ParticleBurst::layerIndex() {
    // Resolved again only when the name changes, so an unknown layer is logged once and not every
    // frame.
    if (!layerResolved_ || resolvedLayer_ != layer) {
        resolvedLayer_ = layer;
        layerResolved_ = true;
        layerIndex_ = SortingLayers::resolve(layer, "ParticleBurst on " + gameObject().path());
    }
    return layerIndex_;
}

void ParticleBurst::collect(std::vector<DrawItem>& out, std::uint32_t& seq) {
    if (pieces_.empty() || !isActiveAndEnabled()) return;
    const int layerAt = layerIndex();
    for (const Piece& p : pieces_) {
        DrawItem item;
        float w = p.size, h = p.size;
        if (p.picture >= 0) {
            const auto& pic = loaded_[p.picture];
            if (pic->empty()) continue;  // a missing picture shows nothing
            item.kind = DrawItem::Kind::Picture;
            item.picture = pic;
            // The larger side is the piece's size.
            if (pic->width >= pic->height)
                h = p.size * float(pic->height) / float(pic->width);
            else
                w = p.size * float(pic->width) / float(pic->height);
        } else {
            item.kind = DrawItem::Kind::Solid;
        }
        if (w <= 0 || h <= 0) continue;
        // seq advances only for pieces that are really added; the skips above use up no number.
        item.key = {layerAt, order, p.z, seq++};
        item.center = p.position;
        item.size = {w, h};
        item.rotation = p.rotation;
        item.tint = p.color;
        if (fade) {
            const float left = p.life - p.age;
            // For a life of 1.5 the fade spans the last 0.5 seconds: with 0.25 left, alpha is
            // halved. Earlier the ratio is above 1 and is clamped.
            item.tint.a *= std::clamp(left / (p.life / 3.f), 0.f, 1.f);
        }
        out.push_back(std::move(item));
    }
}

}  // namespace wp
