/*
 * Keeps one object focused for play by keys or a single switch, and turns presses into touches
 * sent through PointerInput. A key enters at press, which steps a slider, moves the focus or
 * touches the focused object; frame then repairs the focus once a frame and runs the scan clock.
 * Both draw on focusables, which lists the screen's touchable things in reading order, or just the
 * drop targets while a piece is carried. A carry is one long pointer touch: pickUp puts it down,
 * focus moves it and letGo ends it. Distances between things are measured in screen pixels, while
 * touches are sent in world units.
 */
#include "engine/input/KeyFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/InputActivity.h"
#include "engine/input/Physics2D.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TouchAim.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/ui/Canvas.h"
#include "engine/render/ui/Slider.h"
#include "engine/render/ui/UIElement.h"

namespace wp {

namespace {

// KeyCarry is not a Component, so the cast goes across from the component to the interface it also
// implements. The first enabled one wins.
KeyCarry* carryOf(GameObject& obj) {
    for (const auto& c : obj.components())
        if (c->enabled())
            if (auto* k = dynamic_cast<KeyCarry*>(c.get())) return k;
    return nullptr;
}

bool controlsTouch(const GameObject& obj) {
    for (const auto& c : obj.components())
        if (auto* e = dynamic_cast<const UIElement*>(c.get());
            e && e->enabled() && e->handlesPointer())
            return true;
    return false;
}

// Lists parents before their children. An inactive or destroyed object ends the walk there, so
// nothing beneath it is listed.
void gather(GameObject& obj, std::vector<GameObject*>& out) {
    if (obj.isDestroyed() || !obj.activeInHierarchy()) return;
    out.push_back(&obj);
    for (const auto& ch : obj.children()) gather(*ch, out);
}

Vec2 worldToScreen(Vec2 p) {
    const Camera* cam = Camera::main();
    return cam ? cam->worldToScreen(p) : p;
}

// Where a press aims at an object that takes touches, and what a touch there reaches: the
// middle of a control, or of a world piece's collider (a balloon takes touches on its round
// part, above its middle).
std::optional<TouchAim> aimOf(GameObject& obj) {
    std::string why;
    const auto* box = obj.getComponent<BoxCollider2D>();
    // Canvas objects and pieces without an enabled collider are left to TouchAim; the reason it
    // gives for failing is dropped, as a thing that cannot be aimed at is simply no place for the
    // focus.
    if (UIElement::hasElement(obj) || !box || !box->enabled()) return TouchAim::at(obj, why);
    if (!obj.activeInHierarchy() || obj.isDestroyed()) return std::nullopt;
    const Vec2 point = box->worldCenter();
    // The taker may be another object lying over this one. It is handed back as found, and
    // takesTouch compares it with the object to tell whether that is covered.
    GameObject* taker = PointerInput::instance().objectAt(point);
    if (!taker) return std::nullopt;
    return TouchAim{point, taker};
}

std::optional<Vec2> aimAt(GameObject& obj) {
    if (auto aim = aimOf(obj)) return aim->point;
    return std::nullopt;
}

}  // namespace

KeyFocus& KeyFocus::instance() {
    static KeyFocus focus;
    return focus;
}

// Scanning goes too: it is off again and its interval is back at the default, so a caller that
// wants it must call setScanning after this.
void KeyFocus::reset() {
    *this = KeyFocus();
}

GameObject* KeyFocus::focused() const {
    return shown_ ? focused_.get() : nullptr;
}

bool KeyFocus::takesTouch(GameObject& obj) {
    const bool ui = UIElement::hasElement(obj);
    if (ui ? !controlsTouch(obj) : !Physics2D::isTouchable(obj)) return false;
    // A piece whose picture is hidden (the flash cards' arrow at the end of the deck) is
    // nothing a child can see to touch.
    if (const auto* sprite = obj.getComponent<SpriteRenderer>();
        !ui && sprite && (!sprite->visible || !sprite->enabled()))
        return false;
    auto aim = aimOf(obj);
    return aim && aim->taker == &obj;
}

std::vector<GameObject*> KeyFocus::focusables() const {
    std::vector<GameObject*> found;
    // During a carry the drop targets are the whole list, in the order the piece gave them. They
    // need not take touches themselves, so only vanished and inactive ones are left out.
    if (carried_) {
        for (const auto& t : targets_)
            if (GameObject* g = t.get(); g && g->activeInHierarchy()) found.push_back(g);
        return found;
    }
    if (!World::exists()) return found;
    std::vector<GameObject*> all;
    for (Scene* s : World::current().scenes().loadedScenes())
        for (const auto& root : s->roots()) gather(*root, all);
    struct Place {
        GameObject* obj;
        Box box;
    };
    std::vector<Place> places;
    // A panel waiting off the screen (the info panel's close button) is no place to go.
    const float w = float(Camera::defaultScreenWidth()), h = float(Camera::defaultScreenHeight());
    for (GameObject* g : all)
        if (takesTouch(*g))
            if (auto b = boxOf(*g)) {
                const Vec2 c = b->center();
                if (c.x >= 0 && c.y >= 0 && c.x <= w && c.y <= h) places.push_back({g, *b});
            }
    // Reading order: by the middle's height, then rows (those that share at least half the
    // smaller height with the row's first), each from the left.
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.box.center().y < b.box.center().y;
    });
    const auto sameRow = [](const Box& a, const Box& b) {
        // Negative when the boxes do not overlap in height. A box from 0 to 100 and one from 60 to
        // 120 share 40, and half the smaller height is 30, so they are in one row.
        const float shared = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
        return shared >= 0.5f * std::min(a.h, b.h);
    };
    // Each pass takes one row, the run from i up to j, and sorts it by x. Members are compared
    // with the row's first box, not with their neighbour, so a slowly descending line of boxes
    // cannot chain into one long row.
    for (size_t i = 0; i < places.size();) {
        size_t j = i + 1;
        while (j < places.size() && sameRow(places[i].box, places[j].box)) ++j;
        std::stable_sort(
            places.begin() + i, places.begin() + j,
            [](const Place& a, const Place& b) { return a.box.center().x < b.box.center().x; });
        i = j;
    }
    for (const Place& p : places) found.push_back(p.obj);
    return found;
}

std::optional<KeyFocus::Box> KeyFocus::boxOf(const GameObject& obj) {
    if (UIElement::hasElement(obj)) {
        const Canvas* canvas = Canvas::canvasOf(obj);
        const auto rect = Canvas::rectOf(obj);
        if (!canvas || !rect) return std::nullopt;
        // Two opposite corners are converted and then put in order, so the box has its top-left
        // corner and a positive size whichever way the canvas axes run.
        const Vec2 a = canvas->canvasToScreen(rect->toCanvas(rect->localMin));
        const Vec2 b = canvas->canvasToScreen(rect->toCanvas(rect->localMin + rect->localSize));
        return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                   std::fabs(b.y - a.y)};
    }
    Vec2 lo, hi;
    if (const auto* box = obj.getComponent<BoxCollider2D>(); box && box->enabled()) {
        const Vec2 c = box->worldCenter();
        const Vec3 s = obj.worldScale();
        // The absolute value keeps the half sizes positive for a piece mirrored by a negative
        // scale.
        const Vec2 half{std::fabs(box->size.x * s.x) / 2, std::fabs(box->size.y * s.y) / 2};
        lo = {c.x - half.x, c.y - half.y};
        hi = {c.x + half.x, c.y + half.y};
    } else {
        Bounds b;
        if (auto* sprite = obj.getComponent<SpriteRenderer>())
            b = sprite->bounds();
        else if (auto* text = obj.getComponent<TextRenderer>())
            b = text->bounds();
        if (b.empty()) {
            // A place drawn only while a piece is carried to it (the open mouth): a unit
            // square round it.
            const Vec2 p = obj.position().xy();
            b = Bounds{p, {1, 1}};
        }
        lo = b.min();
        hi = b.max();
    }
    const Vec2 a = worldToScreen(lo), b = worldToScreen(hi);
    return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

std::optional<KeyFocus::Box> KeyFocus::ring() const {
    GameObject* f = focused();
    if (!f || !f->activeInHierarchy()) return std::nullopt;
    return boxOf(*f);
}

void KeyFocus::focus(GameObject* obj) {
    focused_ = obj;
    standIn_ = false;
    if (obj)
        if (auto b = boxOf(*obj)) lastAt_ = b->center();
    if (carried_ && obj) {
        // The carried piece hovers over the place the focus is on.
        const Vec3 p = obj->position();
        PointerInput::instance().moveWorld(p.xy());
    }
}

bool KeyFocus::press(FocusKey key) {
    InputActivity::note();
    standIn_ = false;  // the child takes the focus where it is
    // With scanning on, each key but Back is the switch, so arrows and Tab touch instead of
    // moving.
    if (scanning_ && key != FocusKey::Back) key = FocusKey::Touch;
    // Read before shown_ is set, since both the touch and the slider step below depend on whether
    // the ring was showing before this key.
    const bool wasShown = shown_;
    shown_ = true;
    // The scan waits a full interval after a press before it moves on.
    scanClock_ = 0;
    switch (key) {
        case FocusKey::Back:
            if (!carried_) return false;
            letGo(carriedFrom_);
            return true;
        case FocusKey::Touch:
            // The first key a child presses shows where the focus is before it touches.
            if (!wasShown || !focused_) {
                if (!focused_) move(FocusKey::Next);
                return true;
            }
            return touch();
        default:
            // When the slider reports no step, the arrow falls through and moves the focus. Tab
            // gets there too, because slide answers false for Next and Previous.
            if (wasShown && slide(key)) return true;
            move(key);
            return true;
    }
}

bool KeyFocus::slide(FocusKey key) {
    GameObject* obj = focused_.get();
    Slider* slider = obj ? obj->getComponent<Slider>() : nullptr;
    if (!slider) return false;
    if (key == FocusKey::Right || key == FocusKey::Up) return slider->stepBy(1);
    if (key == FocusKey::Left || key == FocusKey::Down) return slider->stepBy(-1);
    return false;
}

void KeyFocus::move(FocusKey key) {
    const std::vector<GameObject*> list = focusables();
    if (list.empty()) {
        focus(nullptr);
        return;
    }
    GameObject* now = focused_.get();
    const auto at = std::find(list.begin(), list.end(), now);
    // Nothing focused, or the focused thing is no longer in the list: start at the end the key
    // comes from.
    if (at == list.end()) {
        focus(key == FocusKey::Previous ? list.back() : list.front());
        return;
    }
    const size_t i = size_t(at - list.begin());
    if (key == FocusKey::Next) {
        focus(list[(i + 1) % list.size()]);
        return;
    }
    if (key == FocusKey::Previous) {
        // The size is added before the 1 is taken off, as the index is unsigned: from 0 in a list
        // of 3, (0 + 3 - 1) % 3 gives 2, the last.
        focus(list[(i + list.size() - 1) % list.size()]);
        return;
    }
    // The nearest one that way; one far off to the side counts as further.
    const auto from = boxOf(*now);
    if (!from) return;
    const Vec2 c = from->center();
    // Screen y grows downwards, so Up is -1.
    Vec2 d{0, 0};
    if (key == FocusKey::Left) d = {-1, 0};
    if (key == FocusKey::Right) d = {1, 0};
    if (key == FocusKey::Up) d = {0, -1};
    if (key == FocusKey::Down) d = {0, 1};
    GameObject* best = nullptr;
    float bestScore = 0;
    for (GameObject* g : list) {
        if (g == now) continue;
        const auto b = boxOf(*g);
        if (!b) continue;
        const Vec2 o = b->center() - c;
        const float along = o.x * d.x + o.y * d.y;
        // Things behind, or no more than a pixel ahead, do not count as lying that way. If none is
        // left, the focus stays where it is.
        if (along <= 1) continue;
        const float aside = std::fabs(o.x * d.y - o.y * d.x);
        // Going Right from (100, 100), a thing at (200, 100) scores 100 and one at (160, 140)
        // scores 60 + 2 * 40 = 140, so the straight one wins though the other is closer. On a tie
        // the earlier in the list stays.
        const float score = along + 2 * aside;
        if (!best || score < bestScore) {
            best = g;
            bestScore = score;
        }
    }
    if (best) focus(best);
}

bool KeyFocus::touch() {
    GameObject* obj = focused_.get();
    if (!obj) return false;
    auto& pointer = PointerInput::instance();
    // Must come before the held test below: a carry keeps the pointer held, so the second press
    // would otherwise be refused.
    if (carried_) {
        letGo(obj->position().xy());
        return true;
    }
    if (pointer.held()) return false;
    const auto point = aimAt(*obj);
    if (!point) return false;
    if (KeyCarry* carry = carryOf(*obj)) {
        pickUp(*obj, *carry);
        return true;
    }
    pointer.downWorld(*point);
    pointer.up();
    return true;
}

void KeyFocus::pickUp(GameObject& piece, KeyCarry& carry) {
    auto& pointer = PointerInput::instance();
    const auto point = aimAt(piece);
    if (!point) return;
    // Asked for before the down, so the answer does not depend on what the piece's handlers do
    // when touched. With no places, the down is followed by an up at once: a plain tap.
    std::vector<GameObject*> places = carry.dropTargets();
    pointer.downWorld(*point);
    if (places.empty()) {
        pointer.up();
        return;
    }
    // Set before focusables is called, which then lists the targets, and before focus, which then
    // moves the pointer to the first of them.
    carried_ = &piece;
    carriedFrom_ = *point;
    targets_.clear();
    for (GameObject* g : places) targets_.emplace_back(g);
    const std::vector<GameObject*> list = focusables();
    focus(list.empty() ? nullptr : list.front());
}

void KeyFocus::letGo(Vec2 at) {
    auto& pointer = PointerInput::instance();
    GameObject* piece = carried_.get();
    // Cleared before the search for a new focus at the end, so that focusables lists the screen
    // again and not the drop targets.
    carried_ = nullptr;
    targets_.clear();
    if (pointer.held()) {
        pointer.moveWorld(at);
        // One drag at the place, so the piece is there when it is let go.
        pointer.frame();
        pointer.up();
    }
    // The focus stays on the piece if it can be touched again, else goes to the nearest.
    focused_ = piece;
    if (!piece || !takesTouch(*piece)) focused_ = nearest();
}

GameObject* KeyFocus::nearestTo(Vec2 at, const std::vector<GameObject*>& among,
                                const std::vector<Ref<GameObject>>* except) {
    GameObject* best = nullptr;
    float bestDist = 0;
    for (GameObject* g : among) {
        if (except && std::any_of(except->begin(), except->end(),
                                  [&](const Ref<GameObject>& r) { return r.get() == g; }))
            continue;
        const auto b = boxOf(*g);
        if (!b) continue;
        // Squared distance is enough for comparing. On a tie the earlier in `among` stays, which
        // refocus relies on.
        const Vec2 o = b->center() - at;
        const float d = o.x * o.x + o.y * o.y;
        if (!best || d < bestDist) {
            best = g;
            bestDist = d;
        }
    }
    return best;
}

GameObject* KeyFocus::nearest() const {
    return nearestTo(lastAt_, focusables(), nullptr);
}

void KeyFocus::refocus(double dt) {
    GameObject* f = focused_.get();
    const bool gone = !f || !takesTouch(*f);
    standingFor_ += dt;
    if (standIn_ && standingFor_ > kStandInSeconds) standIn_ = false;
    if (!gone && !standIn_) return;
    const std::vector<GameObject*> list = focusables();
    if (gone && !standIn_) {
        standIn_ = true;
        standingFor_ = 0;
        leftFrom_ = lastAt_;
        thereWhenLeft_.clear();
        for (GameObject* g : list) thereWhenLeft_.emplace_back(g);
    }
    // What stands in now, unless something new has come nearer the place the focus left.
    GameObject* stay = gone ? nearestTo(leftFrom_, list, nullptr) : f;
    GameObject* come = nearestTo(leftFrom_, list, &thereWhenLeft_);
    if (come && stay && nearestTo(leftFrom_, {stay, come}, nullptr) == come) stay = come;
    focused_ = stay ? stay : come;
}

bool KeyFocus::pointerDown() {
    InputActivity::note();
    if (!scanning_) {
        // Only the ring goes. The focused object is remembered, so the next key can start from it.
        shown_ = false;
        return false;
    }
    tookTouch_ = true;
    press(FocusKey::Touch);
    return true;
}

void KeyFocus::frame(double dt) {
    if (carried_) {
        // A piece taken away under the carry (the question ended) is let go of.
        GameObject* piece = carried_.get();
        if (!piece || !piece->activeInHierarchy() || !PointerInput::instance().held()) {
            carried_ = nullptr;
            targets_.clear();
            focused_ = nullptr;
        }
    }
    if (!shown_ && !scanning_) return;
    // Skipped during a carry, where the focus is on a drop target that need not take touches and
    // would count as gone.
    if (!carried_) refocus(dt);
    // Followed each frame, so that when a moving thing vanishes, lastAt_ holds where it last
    // stood.
    if (GameObject* f = focused_.get())
        if (auto b = boxOf(*f)) lastAt_ = b->center();
    if (!scanning_) return;
    shown_ = true;
    scanClock_ += dt;
    // The sum of frame steps falls a hair short of a whole interval.
    if (scanClock_ + 1e-6 >= scanInterval_) {
        scanClock_ = 0;
        move(FocusKey::Next);
    }
}

void KeyFocus::setScanning(bool on, double intervalSeconds) {
    scanning_ = on;
    // Held to 1 to 4 seconds: 0.5 becomes 1, and 10 becomes 4.
    scanInterval_ = std::clamp(intervalSeconds, 1.0, 4.0);
    scanClock_ = 0;
    if (!on) tookTouch_ = false;
}

}  // namespace wp
