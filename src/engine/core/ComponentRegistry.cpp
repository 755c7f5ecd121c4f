/*
 * Converts JSON values to typed component fields and finds component types and operations by name.
 * The fieldio readers check the kind of a value before storing it and return false on a mismatch;
 * object references are queued in the context to be filled in later. call() goes from a component
 * to its type name, from there to the ComponentType, and then to the wrapper that runs the
 * operation.
 */
#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace wp {

using nlohmann::json;

namespace fieldio {

namespace {
// Writes only as many slots as the array has, so the caller's initial values stand for the rest.
// `out` needs room for `max` floats and may be partly written on failure, hence the local buffers
// in the callers.
bool readFloats(const json& j, float* out, size_t min, size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

bool arrayLength(const json& j, std::size_t& length) {
    if (!j.is_array()) return false;
    length = j.size();
    return true;
}

const json& element(const json& j, std::size_t i) {
    return j[i];
}

// Refuses 3.0, which JSON holds as a floating-point number; the float and double readers take both
// 3 and 3.0.
bool assign(int& out, const json& j, FieldContext&) {
    if (!j.is_number_integer()) return false;
    out = j.get<int>();
    return true;
}
bool assign(float& out, const json& j, FieldContext&) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}
bool assign(double& out, const json& j, FieldContext&) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}
bool assign(bool& out, const json& j, FieldContext&) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool assign(std::string& out, const json& j, FieldContext&) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
bool assign(Vec2& out, const json& j, FieldContext&) {
    float v[2] = {0, 0};
    if (!readFloats(j, v, 2, 2)) return false;
    out = {v[0], v[1]};
    return true;
}
// The third number may be left out: [1, 2] gives {1, 2, 0}.
bool assign(Vec3& out, const json& j, FieldContext&) {
    float v[3] = {0, 0, 0};
    if (!readFloats(j, v, 2, 3)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
// The fourth number may be left out: [1, 0, 0] gives {1, 0, 0, 1}.
bool assign(Color& out, const json& j, FieldContext&) {
    float v[4] = {1, 1, 1, 1};
    if (!readFloats(j, v, 3, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
bool assign(ObjectRef& out, const json& j, FieldContext& ctx) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) return false;
    out.path = j.get<std::string>();
    out.object = nullptr;
    // The queued callback keeps this address, so the field must not move or die before the
    // references are resolved. The vector reader sizes its vector before reading elements for that
    // reason to hold.
    ObjectRef* target = &out;
    ctx.pendingRefs.emplace_back(out.path, [target](GameObject* o) { target->object = o; });
    return true;
}

}  // namespace fieldio

ComponentRegistry& ComponentRegistry::instance() {
    // Built on first use, so registrations running during static initialisation can reach it in
    // whatever order they come.
    static ComponentRegistry r;
    return r;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

// For an unregistered type the view points into a per-thread buffer, which the next such lookup on
// the same thread overwrites.
std::string_view ComponentRegistry::nameOf(const Component& c) const {
    auto it = names_.find(std::type_index(typeid(c)));
    if (it != names_.end()) return it->second;
    // Unregistered (test) components: the demangled C++ name without its namespace.
    static thread_local std::string demangled;
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    demangled = (status == 0 && d) ? d : typeid(c).name();
    // __cxa_demangle allocates its result with malloc, so it is released with free, which also
    // accepts the null of a failure.
    std::free(d);
    if (auto colon = demangled.rfind("::"); colon != std::string::npos)
        demangled = demangled.substr(colon + 2);
    return demangled;
}

std::vector<std::string> ComponentRegistry::typeNames() const {
    std::vector<std::string> out;
    for (auto& [name, t] : types_) out.push_back(name);
    return out;
}

bool ComponentRegistry::call(Component& c, std::string_view operation, const OpArg& arg) const {
    const ComponentType* t = find(nameOf(c));
    if (!t) {
        Log::write("No operations registered for " + std::string(nameOf(c)));
        return false;
    }
    auto it = t->operations.find(operation);
    if (it == t->operations.end()) {
        Log::write(std::string(nameOf(c)) + " has no operation " + std::string(operation));
        return false;
    }
    // The wrapper returns false without running the method if the argument's type does not match;
    // an int is also accepted for a float parameter.
    if (!it->second(c, arg)) {
        Log::write(std::string(nameOf(c)) + "." + std::string(operation) +
                   " called with an argument of the wrong type");
        return false;
    }
    return true;
}

}  // namespace wp
