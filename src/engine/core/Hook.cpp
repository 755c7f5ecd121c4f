/*
 * Compares handler keys for equality and logs the handlers dropped because their target is gone.
 */
#include "engine/core/Hook.h"

#include "engine/core/Log.h"

namespace wp {

bool HandlerKey::operator==(const HandlerKey& o) const {
    if (target != o.target) return false;
    // One type can have several type_info objects, so differing pointers still need a comparison
    // by value.
    if (cls != o.cls && (!cls || !o.cls || *cls != *o.cls)) return false;
    return std::memcmp(op, o.op, sizeof(op)) == 0;
}

namespace hookdetail {
void logGoneTarget(const std::string& hookName) {
    Log::write("Hook " + hookName + ": a handler's target no longer exists; handler removed");
}
}  // namespace hookdetail

}  // namespace wp
