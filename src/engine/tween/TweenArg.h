#pragma once
// One value of a keyed tween's table: a number, a flag, a text, a point, an easing, an object
// or a callback.
//
//   Tweens::moveTo(piece, {{"y", y + 0.5f}, {"time", 0.5f}});
//   Tweens::scaleTo(card, {{"x", 0}, {"time", 1}, {"delay", 1}, {"easetype", "easeOutExpo"}});
//   Tweens::moveTo(card, {{"position", slot}, {"time", 1.5f}, {"oncomplete", "goHere"},
//                         {"oncompletetarget", manager}});
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

namespace wp {

class GameObject;

class TweenArg {
  public:
    using Value = std::variant<std::monostate, double, bool, std::string, Vec3, Ease, GameObject*,
                               std::function<void()>>;

    TweenArg() = default;
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) TweenArg(N n)
        : v_(static_cast<double>(n)) {}
    TweenArg(bool b) : v_(b) {}
    TweenArg(const char* s) : v_(std::string(s ? s : "")) {}
    TweenArg(std::string s) : v_(std::move(s)) {}
    TweenArg(std::string_view s) : v_(std::string(s)) {}
    TweenArg(Vec3 p) : v_(p) {}
    TweenArg(Ease e) : v_(e) {}
    TweenArg(GameObject* obj) : v_(obj) {}
    template <class F>
    requires(std::invocable<F&> && !std::is_convertible_v<F, std::string_view> &&
             !std::is_pointer_v<std::decay_t<F>>) TweenArg(F f)
        : v_(std::function<void()>(std::move(f))) {}

    const Value& value() const { return v_; }
    template <class T>
    const T* get() const {
        return std::get_if<T>(&v_);
    }
    // What the value is, for log lines.
    std::string_view kind() const {
        constexpr std::string_view names[] = {"nothing", "number", "flag",   "text",
                                              "point",   "easing", "object", "callback"};
        return names[v_.index()];
    }

  private:
    Value v_;
};

using TweenKeys = std::initializer_list<std::pair<std::string_view, TweenArg>>;

}  // namespace wp
