/*
 * Stores the rectangle settings of single elements and merges those of one object into a layout.
 * Each setter also raises a flag, so that a value equal to the default still counts as set when
 * layoutOf() looks for the first element that has one.
 */
#include "engine/render/ui/UIElement.h"

#include "engine/core/GameObject.h"

namespace wp {

void UIElement::setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    anchorSet_ = true;
}

void UIElement::setPivot(Vec2 p) {
    pivot_ = p;
    pivotSet_ = true;
}

void UIElement::setSize(Vec2 s) {
    size_ = s;
    sizeSet_ = true;
}

bool UIElement::readAnchor(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_array() && (j.size() == 2 || j.size() == 4)) {
        float v[4];
        for (size_t i = 0; i < j.size(); ++i) {
            // Nothing is stored until all the numbers are read, so a bad entry leaves the old
            // anchor whole.
            if (!j[i].is_number()) return false;
            v[i] = j[i].get<float>();
        }
        if (j.size() == 2)
            setAnchor({v[0], v[1]});
        else
            setAnchors({v[0], v[1]}, {v[2], v[3]});
        return true;
    }
    ctx.error = "an anchor is [x, y] or [xmin, ymin, xmax, ymax]";
    return false;
}

bool UIElement::hasElement(const GameObject& obj) {
    for (auto& c : obj.components())
        if (dynamic_cast<const UIElement*>(c.get())) return true;
    return false;
}

UIElement::Layout UIElement::layoutOf(const GameObject& obj) {
    Layout l;
    bool anchor = false, pivot = false, size = false, any = false;
    for (auto& c : obj.components()) {
        auto* e = dynamic_cast<const UIElement*>(c.get());
        if (!e) continue;
        any = true;
        // Anchor, pivot and size are taken separately: if the first element sets only a size and
        // the second a size and an anchor, the result has the first's size, the second's anchor
        // and the default pivot.
        if (!anchor && e->anchorSet_) {
            l.anchorMin = e->anchorMin_;
            l.anchorMax = e->anchorMax_;
            anchor = true;
        }
        if (!pivot && e->pivotSet_) {
            l.pivot = e->pivot_;
            pivot = true;
        }
        if (!size && e->sizeSet_) {
            l.size = e->size_;
            size = true;
        }
    }
    if (!any) {
        // A plain grouping object: its parent's rectangle.
        l.anchorMin = {0, 0};
        l.anchorMax = {1, 1};
        // The size is added to the stretch, so the default would make the group 100 units wider
        // and higher than its parent.
        l.size = {0, 0};
    }
    return l;
}

}  // namespace wp
