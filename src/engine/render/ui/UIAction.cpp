/*
 * Finds what a control names in the scene and calls the operation on it. invoke() resolves the
 * target object, then either handles the type "GameObject" itself or picks one component and
 * passes the argument on to the registry. An action without an operation returns false without
 * logging.
 */
#include "engine/render/ui/UIAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace wp {

namespace {
bool gameObjectOperation(GameObject& target, std::string_view op, const OpArg& arg,
                         std::string_view who) {
    if (op == "show") {
        target.setActive(true);
    } else if (op == "hide") {
        target.setActive(false);
    } else if (op == "setActive") {
        // Any int but 0 means active; another type, such as a Slider's float, is refused.
        if (auto* b = std::get_if<bool>(&arg))
            target.setActive(*b);
        else if (auto* i = std::get_if<int>(&arg))
            target.setActive(*i != 0);
        else
            return Log::write(std::string(who) + ": GameObject.setActive needs 0/1 or a bool"),
                   false;
    } else {
        Log::write(std::string(who) + ": GameObject has no operation " + std::string(op));
        return false;
    }
    return true;
}
}  // namespace

bool UIAction::invoke(GameObject& self, const OpArg& arg, std::string_view who) const {
    if (!bound()) return false;
    // Only an unset path means the control's own object; a path that finds nothing is logged
    // instead of falling back to it.
    GameObject* obj = target.path.empty() ? &self : target.get();
    if (!obj || obj->isDestroyed()) {
        Log::write(std::string(who) + ": the target " + target.path + " is gone");
        return false;
    }
    if (component == "GameObject") return gameObjectOperation(*obj, operation, arg, who);
    auto& registry = ComponentRegistry::instance();
    for (auto& c : obj->components()) {
        if (c->isDestroyed()) continue;
        if (!component.empty()) {
            // A named type picks its first live component, even if that type lacks the operation;
            // without a name, components lacking it are passed over. Either way only one component
            // is called.
            if (c->typeName() != component) continue;
        } else {
            const ComponentType* t = registry.find(c->typeName());
            if (!t || !t->operations.contains(operation)) continue;
        }
        return registry.call(*c, operation, arg);
    }
    Log::write(std::string(who) + ": no " + (component.empty() ? "component" : component) +
               " with " + operation + " on " + obj->path());
    return false;
}

}  // namespace wp
