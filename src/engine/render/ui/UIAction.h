#pragma once
// What a control calls when it is used: an operation registered for a component type (see
// ComponentRegistry), by name, on a target object, with an optional argument.
//
// Scene fields (on the control): "target" (object path; the control's own object when
// unset), "component" (type name; unset: the first component of the target that has the
// operation), and the operation's name under the control's own key ("operation" on a
// Button or Toggle, "onEndEdit" on an InputField). The type "GameObject" offers "show",
// "hide" and "setActive" (int 0/1 or bool) on the target object itself.
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"

namespace wp {

struct UIAction {
    ObjectRef target;
    std::string component;
    std::string operation;

    bool bound() const { return !operation.empty(); }
    // Calls it; false after a log line naming `who` when it cannot be called.
    bool invoke(GameObject& self, const OpArg& arg, std::string_view who) const;

    template <class T>
    static void fields(TypeBuilder<T>& t, UIAction T::*member, const char* operationKey) {
        t.field("target", [member](T& c, const nlohmann::json& j, FieldContext& ctx) {
            return fieldio::assign((c.*member).target, j, ctx);
        });
        t.field("component", [member](T& c, const nlohmann::json& j, FieldContext& ctx) {
            return fieldio::assign((c.*member).component, j, ctx);
        });
        t.field(operationKey, [member](T& c, const nlohmann::json& j, FieldContext& ctx) {
            return fieldio::assign((c.*member).operation, j, ctx);
        });
    }
};

}  // namespace wp
