/*
 * Links a component to its object, the type registry and the current World. Enabled changes and
 * routine calls are passed on to the World, which does the actual work. Without a World,
 * setEnabled only stores its flag and the stop calls do nothing, while startRoutine needs one to
 * exist.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace wp {

Component::~Component() = default;

const std::string& Component::name() const {
    return object_->name();
}

std::string_view Component::typeName() const {
    return ComponentRegistry::instance().nameOf(*this);
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already changed, so the World sees the new state. A component not yet on an
    // object just keeps the flag.
    if (object_ && World::exists()) World::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy() || object_->isDestroyed()) {
        Log::write("Routine not started: " + (object_ ? object_->name() : std::string("?")) +
                   " is inactive");
        // 0 stands for no routine, and stopRoutine and isRoutineRunning accept it as such.
        return 0;
    }
    return World::current().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    if (handle && World::exists()) World::current().routines().stop(handle);
}

void Component::stopAllRoutines() {
    if (World::exists()) World::current().routines().stopAll(this);
}

bool Component::isRoutineRunning(RoutineHandle handle) const {
    return handle && World::exists() && World::current().routines().isRunning(handle);
}

}  // namespace wp
