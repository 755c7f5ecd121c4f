#pragma once
// The base of everything placed on a Canvas (Image, Text, Button, Toggle, InputField). Each
// may set the object's rectangle, in canvas units, with the scene fields:
//   "anchor": [x, y] a point of the parent's rectangle (0..1 each; [0.5, 0.5] the middle),
//             or [xmin, ymin, xmax, ymax] to stretch between two points;
//   "pivot":  [x, y] the point of this rectangle that sits at the anchor (0..1);
//   "size":   [w, h] the size (added to the stretch when the anchor stretches).
// The object's local position is the offset of its pivot from the anchor, in canvas units,
// and its local scale scales it about the pivot. When several elements of one object set the
// same field, the first one's value holds. An object under a canvas with no UI element
// fills its parent's rectangle (moved by its local position), so plain objects group.
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace wp {

class UIElement : public Component {
  public:
    struct Layout {
        Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
        Vec2 pivot{0.5f, 0.5f};
        Vec2 size{100, 100};
    };
    // The object's rectangle settings, merged from its elements (defaults when none set).
    static Layout layoutOf(const GameObject& obj);
    static bool hasElement(const GameObject& obj);

    void setAnchor(Vec2 a) { setAnchors(a, a); }
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 p);
    void setSize(Vec2 s);
    // The size this element set, or the default.
    Vec2 size() const { return size_; }

    // Takes touches: a raycast-target picture or text, or a control.
    virtual bool blocksPointer() const { return false; }
    // Acts on touches (Button, Toggle, InputField): a touch on a child goes to it.
    virtual bool handlesPointer() const { return false; }

    template <class T>
    static void rectFields(TypeBuilder<T>& t) {
        t.field("anchor", [](T& e, const nlohmann::json& j, FieldContext& ctx) {
            return static_cast<UIElement&>(e).readAnchor(j, ctx);
        });
        t.field("pivot", [](T& e, const nlohmann::json& j, FieldContext& ctx) {
            UIElement& u = e;
            if (!fieldio::assign(u.pivot_, j, ctx)) return false;
            u.pivotSet_ = true;
            return true;
        });
        t.field("size", [](T& e, const nlohmann::json& j, FieldContext& ctx) {
            UIElement& u = e;
            if (!fieldio::assign(u.size_, j, ctx)) return false;
            u.sizeSet_ = true;
            return true;
        });
    }

  private:
    bool readAnchor(const nlohmann::json& j, FieldContext& ctx);

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 size_{100, 100};
    bool anchorSet_ = false, pivotSet_ = false, sizeSet_ = false;
};

}  // namespace wp
