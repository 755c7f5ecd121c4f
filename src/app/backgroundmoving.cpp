#include "app/backgroundmoving.h"

#include <string>

#include "app/PlaySettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ui/Canvas.h"
#include "engine/render/ui/UIElement.h"

namespace wp {

namespace {
// How far a panel is tucked under the one before it, so no seam shows between them.
constexpr float kOverlap = 5;
// Local x at which a panel has scrolled out on the left.
constexpr float kRecycleX = -930;
}  // namespace

WP_COMPONENT(backgroundmoving, t) {
    t.field("BgObjects", &backgroundmoving::BgObjects)
        .field("Speed_", &backgroundmoving::Speed_)
        .field("numBg", &backgroundmoving::numBg);
}

float backgroundmoving::widthOf(const GameObject& panel) {
    // On a live canvas the rectangle includes any stretch of its anchors.
    if (auto rect = Canvas::rectOf(panel)) return rect->localSize.x;
    return UIElement::layoutOf(panel).size.x;
}

void backgroundmoving::start() {
    // Unset entries would break the chain; the panels that are there still scroll.
    std::vector<ObjectRef> kept;
    for (size_t i = 0; i < BgObjects.size(); ++i) {
        if (BgObjects[i]) {
            kept.push_back(BgObjects[i]);
        } else {
            Log::write("backgroundmoving on '" + gameObject().path() + "': panel " +
                       std::to_string(i) + " is not set; left out of the chain");
        }
    }
    BgObjects = std::move(kept);
    panels_.clear();
    for (const ObjectRef& r : BgObjects) panels_.emplace_back(r.get());

    numBg = static_cast<int>(BgObjects.size()) - 1;
    for (size_t k = 0; k + 1 < panels_.size(); ++k) {
        GameObject& cur = *panels_[k].get();
        GameObject& next = *panels_[k + 1].get();
        Vec3 p = next.localPosition();
        p.x = cur.localPosition().x + (widthOf(cur) - kOverlap);
        next.setLocalPosition(p);
    }
}

void backgroundmoving::update(float dt) {
    // Calm mode: the backdrop stands still.
    if (PlaySettings::calm()) return;
    for (const Ref<GameObject>& r : panels_) {
        if (!r && !lost_) {
            lost_ = true;
            Log::write("backgroundmoving on '" + gameObject().path() +
                       "': a panel was destroyed; the others go on");
        }
    }

    for (size_t i = 0; i < panels_.size(); ++i) {
        GameObject* panel = panels_[i].get();
        if (!panel) continue;
        Vec3 p = panel->localPosition();
        if (p.x > kRecycleX) continue;
        GameObject* last = (numBg >= 0 && static_cast<size_t>(numBg) < panels_.size())
                               ? panels_[static_cast<size_t>(numBg)].get()
                               : nullptr;
        if (!last) last = panel;  // nothing to line up behind: follow itself
        p.x = last->localPosition().x + (widthOf(*panel) - kOverlap);
        panel->setLocalPosition(p);
        numBg = static_cast<int>(i);
    }

    const float step = dt * Speed_;
    for (const Ref<GameObject>& r : panels_) {
        if (GameObject* panel = r.get()) {
            Vec3 p = panel->localPosition();
            p.x -= step;
            panel->setLocalPosition(p);
        }
    }
}

}  // namespace wp
