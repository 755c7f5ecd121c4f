#pragma once
// Every component type declares, once and next to its class, the fields a scene file may
// set and the operations a Button or Toggle may call by name:
//
//   WP_COMPONENT(ScreenAspectFitter, t) {
//       t.field("orthographicCamera", &ScreenAspectFitter::orthographicCamera);
//       // an ObjectRef, resolved by path:
//       t.field("backgroundObject", &ScreenAspectFitter::backgroundObject);
//   }
//   WP_COMPONENT(ProgressBtnScript, t) {
//       t.op("goToGame", &ProgressBtnScript::goToGame);  // called with an int argument
//   }
//
// The scene loader builds components through this table, so an unknown type or field is an
// error that names the file and the object.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace wp {

// A reference to another object of the same scene, written in scene files as its path
// from the scene root ("GameCanvas/ScoreText").
struct ObjectRef {
    std::string path;
    GameObject* object = nullptr;
    GameObject* operator->() const { return object; }
    GameObject* get() const { return object; }
    explicit operator bool() const { return object != nullptr; }
};

// What a scene field setter may need besides the value: object references are resolved
// once every object of the file exists.
struct FieldContext {
    std::vector<std::pair<std::string, std::function<void(GameObject*)>>> pendingRefs;
    std::string error;  // set by a setter that rejects its value
};

// The argument a control passes to an operation.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

class ComponentType {
  public:
    using Setter = std::function<bool(Component&, const nlohmann::json&, FieldContext&)>;
    using Operation = std::function<bool(Component&, const OpArg&)>;

    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::map<std::string, Setter, std::less<>> fields;
    std::map<std::string, Operation, std::less<>> operations;
};

// Readers of scene field values, one per supported field type.
namespace fieldio {
bool assign(int& out, const nlohmann::json& j, FieldContext& ctx);
bool assign(float& out, const nlohmann::json& j, FieldContext& ctx);
bool assign(double& out, const nlohmann::json& j, FieldContext& ctx);
bool assign(bool& out, const nlohmann::json& j, FieldContext& ctx);
bool assign(std::string& out, const nlohmann::json& j, FieldContext& ctx);
bool assign(Vec2& out, const nlohmann::json& j, FieldContext& ctx);
bool assign(Vec3& out, const nlohmann::json& j, FieldContext& ctx);
bool assign(Color& out, const nlohmann::json& j, FieldContext& ctx);
bool assign(ObjectRef& out, const nlohmann::json& j, FieldContext& ctx);
// The length of an array value; false when the value is not an array.
bool arrayLength(const nlohmann::json& j, std::size_t& length);
const nlohmann::json& element(const nlohmann::json& j, std::size_t i);
template <class E>
bool assign(std::vector<E>& out, const nlohmann::json& j, FieldContext& ctx) {
    std::size_t n = 0;
    if (!arrayLength(j, n)) return false;
    out.clear();
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!assign(out[i], element(j, i), ctx)) return false;
    return true;
}
}  // namespace fieldio

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& t) : t_(t) {}

    template <class M>
    TypeBuilder& field(const char* name, M T::*member) {
        t_.fields[name] = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            return fieldio::assign(static_cast<T&>(c).*member, j, ctx);
        };
        return *this;
    }
    // A field with its own parsing.
    TypeBuilder& field(const char* name,
                       std::function<bool(T&, const nlohmann::json&, FieldContext&)> set) {
        t_.fields[name] = [set](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            return set(static_cast<T&>(c), j, ctx);
        };
        return *this;
    }

    TypeBuilder& op(const char* name, void (T::*fn)()) {
        t_.operations[name] = [fn](Component& c, const OpArg&) {
            (static_cast<T&>(c).*fn)();
            return true;
        };
        return *this;
    }
    template <class A>
    TypeBuilder& op(const char* name, void (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        t_.operations[name] = [fn](Component& c, const OpArg& arg) {
            if (auto* v = std::get_if<Plain>(&arg)) {
                (static_cast<T&>(c).*fn)(*v);
                return true;
            }
            if constexpr (std::is_same_v<Plain, float>) {
                if (auto* i = std::get_if<int>(&arg)) {
                    (static_cast<T&>(c).*fn)(static_cast<float>(*i));
                    return true;
                }
            }
            return false;
        };
        return *this;
    }

  private:
    ComponentType& t_;
};

class ComponentRegistry {
  public:
    static ComponentRegistry& instance();

    template <class T>
    TypeBuilder<T> define(const char* name) {
        ComponentType& t = types_[name];
        t.name = name;
        t.make = [] { return std::make_unique<T>(); };
        names_[std::type_index(typeid(T))] = name;
        return TypeBuilder<T>(t);
    }

    const ComponentType* find(std::string_view name) const;
    std::string_view nameOf(const Component& c) const;
    std::vector<std::string> typeNames() const;

    // Calls an operation by name on a component; false (after a log line) when the type has
    // no such operation or the argument does not fit.
    bool call(Component& c, std::string_view operation, const OpArg& arg = {}) const;

  private:
    std::map<std::string, ComponentType, std::less<>> types_;
    std::unordered_map<std::type_index, std::string> names_;
};

// Registers at static-initialisation time; the libraries are object libraries so these
// registrations are always linked in.
#define WP_COMPONENT_CAT2(a, b) a##b
#define WP_COMPONENT_CAT(a, b) WP_COMPONENT_CAT2(a, b)
#define WP_COMPONENT(Type, builder)                                                     \
    static void WP_COMPONENT_CAT(wpDescribe_, Type)(::wp::TypeBuilder<Type> & builder); \
    static const bool WP_COMPONENT_CAT(wpRegistered_, Type) = [] {                      \
        auto b = ::wp::ComponentRegistry::instance().define<Type>(#Type);               \
        WP_COMPONENT_CAT(wpDescribe_, Type)(b);                                         \
        return true;                                                                    \
    }();                                                                                \
    static void WP_COMPONENT_CAT(wpDescribe_, Type)(::wp::TypeBuilder<Type> & builder)

}  // namespace wp
