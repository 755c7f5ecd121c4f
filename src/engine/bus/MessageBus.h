#pragma once
// The process-wide message bus: typed messages keyed by strings, delivered synchronously.
//
//   MessageBus::add(msg::ShowLoading, this, &LoadingScript::OnShowLoading);    // awake
//   MessageBus::remove(msg::ShowLoading, this, &LoadingScript::OnShowLoading); // onDisable
//   MessageBus::post(this, msg::ShowLoading, std::string("GameScene"));
//
// post() calls every listener registered for the type before it returns; a message posted
// from inside a listener is delivered, completely, before the outer post goes on. There is no
// queue: a message nobody listens for is lost.
//
// A listener is (target, member operation). Two listeners made separately for the same pair
// are equal, so a component removes its listener by naming the pair again. A pair is
// registered at most once per type: adding it again changes nothing, so a message is never
// delivered twice to one operation.
//
// While a message is being delivered:
//   - a listener removed (by any listener) is not called later in that delivery;
//   - a listener added for the same type is not called by that delivery, only by later posts.
//
// The operation's parameter says which data it reads: none (takes any data), std::string,
// int, float, bool, or MessageData (takes any data). Data of another kind writes one log line
// naming the type and the listener, and that listener is skipped. A listener whose component
// has been freed without removing itself is dropped with a log line.
//
// The registry lives for the whole process, across scene loads and Worlds.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Hook.h"

namespace wp {

// What a message carries: nothing, a string, a 32-bit integer, a 32-bit float or a boolean.
using MessageData = std::variant<std::monostate, std::string, std::int32_t, float, bool>;

// "none", "string", "int", "float" or "bool": for log lines.
std::string_view messageDataKind(const MessageData& data);

class MessageBus {
  public:
    // A (target, operation) pair with the trampoline that calls it.
    class Listener {
      public:
        template <class T, class A>
        static Listener of(T* target, void (T::*op)(A)) {
            using Plain = std::remove_cvref_t<A>;
            static_assert(std::is_same_v<Plain, std::string> ||
                              std::is_same_v<Plain, std::string_view> ||
                              std::is_same_v<Plain, std::int32_t> || std::is_same_v<Plain, float> ||
                              std::is_same_v<Plain, bool> || std::is_same_v<Plain, MessageData>,
                          "a listener takes nothing, std::string, int, float, bool or MessageData");
            Listener l;
            l.key_ = HandlerKey::of(target, op);
            l.life_ = watchTarget(target);
            l.watched_ = kWatchedTarget<T>;
            l.describe_ = &describe<T>;
            l.typeName_ = &typeName<T>;
            l.invoke_ = [](void* t, const HandlerKey& key, const MessageData& data) {
                auto fn = key.member<void (T::*)(A)>();
                T* self = static_cast<T*>(t);
                if constexpr (std::is_same_v<Plain, MessageData>) {
                    (self->*fn)(data);
                    return true;
                } else if constexpr (std::is_same_v<Plain, std::string_view>) {
                    auto* v = std::get_if<std::string>(&data);
                    if (!v) return false;
                    (self->*fn)(std::string_view(*v));
                    return true;
                } else {
                    auto* v = std::get_if<Plain>(&data);
                    if (!v) return false;
                    (self->*fn)(*v);
                    return true;
                }
            };
            l.expects_ = expectsOf<Plain>();
            return l;
        }
        template <class T>
        static Listener of(T* target, void (T::*op)()) {
            Listener l;
            l.key_ = HandlerKey::of(target, op);
            l.life_ = watchTarget(target);
            l.watched_ = kWatchedTarget<T>;
            l.describe_ = &describe<T>;
            l.typeName_ = &typeName<T>;
            l.invoke_ = [](void* t, const HandlerKey& key, const MessageData&) {
                auto fn = key.member<void (T::*)()>();
                (static_cast<T*>(t)->*fn)();
                return true;
            };
            l.expects_ = "none";
            return l;
        }

        bool operator==(const Listener& o) const { return key_ == o.key_; }
        // The target's type (and object, for a component) as log lines name it.
        std::string describeTarget() const;

      private:
        friend class MessageBus;
        using Invoke = bool (*)(void* target, const HandlerKey& key, const MessageData& data);
        using Describe = std::string (*)(const void* target);

        template <class T>
        static std::string describe(const void* target);
        template <class T>
        static std::string typeName(const void* target);
        template <class P>
        static constexpr const char* expectsOf() {
            if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>)
                return "string";
            else if constexpr (std::is_same_v<P, std::int32_t>)
                return "int";
            else if constexpr (std::is_same_v<P, float>)
                return "float";
            else if constexpr (std::is_same_v<P, bool>)
                return "bool";
            else
                return "any";
        }

        HandlerKey key_;
        std::weak_ptr<char> life_;
        bool watched_ = false;
        Invoke invoke_ = nullptr;
        Describe describe_ = nullptr;
        Describe typeName_ = nullptr;
        const char* expects_ = "none";
    };

    // Delivers at once to every listener of `type`. The sender is not read by anyone; delay
    // is always 0 in this game (anything else is delivered at once too, with a log line).
    static void post(const void* sender, std::string_view type, MessageData data = {},
                     float delay = 0);

    template <class T, class Op>
    static void add(std::string_view type, T* target, Op op) {
        addListener(type, Listener::of(target, op));
    }
    template <class T, class Op>
    static void remove(std::string_view type, T* target, Op op) {
        removeListener(type, Listener::of(target, op));
    }
    template <class T, class Op>
    static bool has(std::string_view type, T* target, Op op) {
        return hasListener(type, Listener::of(target, op));
    }

    static void addListener(std::string_view type, const Listener& listener);
    static void removeListener(std::string_view type, const Listener& listener);
    static bool hasListener(std::string_view type, const Listener& listener);
    // Listeners registered for the type (those removed during a delivery are not counted).
    static size_t listenerCount(std::string_view type);
    // Forgets every listener; for tests that need a clean registry.
    static void clear();
};

namespace busdetail {
// Component targets are named by their registered type and their object's name.
std::string describeComponent(const Component& c);
std::string describeType(const std::type_info& type);
std::string componentTypeName(const Component& c);
}  // namespace busdetail

template <class T>
std::string MessageBus::Listener::describe(const void* target) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return busdetail::describeComponent(*static_cast<const T*>(target));
    } else {
        return busdetail::describeType(typeid(T));
    }
}

template <class T>
std::string MessageBus::Listener::typeName(const void* target) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return busdetail::componentTypeName(*static_cast<const T*>(target));
    } else {
        return busdetail::describeType(typeid(T));
    }
}

}  // namespace wp
