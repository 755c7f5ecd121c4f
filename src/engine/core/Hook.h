#pragma once
// A Hook is a named, ordered list of handlers that its owner raises:
//
//   static inline Hook<> OnQuestionFired{"OnQuestionFired"};       // GameDecider's
//   GameDecider::OnQuestionFired.add(this, &Listener::onQuestion);  // any component
//   GameDecider::OnQuestionFired.remove(this, &Listener::onQuestion);  // a fresh pair matches
//   OnQuestionFired.raise();
//
// A handler is either a (target, member operation) pair, removed by a fresh pair equal to it,
// or any callable, removed by the id add() returned. A pair is registered at most once; adding
// it again changes nothing. Raising an empty hook does nothing. Handlers may add and remove
// handlers while the hook is raised: one removed is not called later in that raise, one added
// is first called by the next raise. A target that has been freed is dropped with a log line.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace wp {

// Identity of a (target object, member operation) pair: two keys made separately for the same
// pair compare equal. The member pointer is kept as raw bytes, so keys of different classes
// live in one list.
struct HandlerKey {
    const void* target = nullptr;
    const std::type_info* cls = nullptr;
    alignas(void*) unsigned char op[2 * sizeof(void*)] = {};

    template <class T, class M>
    static HandlerKey of(const T* target, M T::*member) {
        static_assert(sizeof(member) <= sizeof(HandlerKey::op), "member pointer too large");
        HandlerKey k;
        k.target = target;
        k.cls = &typeid(T);
        std::memcpy(k.op, &member, sizeof(member));
        return k;
    }
    // The member pointer stored by of(); P must be the type that was stored.
    template <class P>
    P member() const {
        P p;
        std::memcpy(&p, op, sizeof(p));
        return p;
    }
    bool empty() const { return cls == nullptr; }
    bool operator==(const HandlerKey& o) const;
};

// Liveness of a handler's target: engine objects (anything with lifetime()) are watched so a
// freed target is skipped instead of called; other targets are trusted.
template <class T>
std::weak_ptr<char> watchTarget(const T* target) {
    if constexpr (requires { target->lifetime().watch(); }) {
        return target->lifetime().watch();
    } else {
        return {};
    }
}
template <class T>
constexpr bool kWatchedTarget = requires(const T* t) {
    t->lifetime().watch();
};

namespace hookdetail {
void logGoneTarget(const std::string& hookName);
}

template <class... Args>
class Hook {
  public:
    using Id = std::uint64_t;

    explicit Hook(std::string name = "hook") : name_(std::move(name)) {}
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    const std::string& name() const { return name_; }

    template <class T>
    void add(T* target, void (T::*op)(Args...)) {
        HandlerKey key = HandlerKey::of(target, op);
        if (indexOf(key) >= 0) return;
        auto e = std::make_shared<Entry>();
        e->key = key;
        e->fn = [target, op](Args... args) { (target->*op)(std::forward<Args>(args)...); };
        e->life = watchTarget(target);
        e->watched = kWatchedTarget<T>;
        entries_.push_back(std::move(e));
    }
    template <class T>
    void remove(T* target, void (T::*op)(Args...)) {
        removeAt(indexOf(HandlerKey::of(target, op)));
    }
    template <class T>
    bool contains(T* target, void (T::*op)(Args...)) const {
        return indexOf(HandlerKey::of(target, op)) >= 0;
    }

    // Any callable; keep the id to remove it.
    Id add(std::function<void(Args...)> fn) {
        auto e = std::make_shared<Entry>();
        e->id = nextId_++;
        e->fn = std::move(fn);
        entries_.push_back(std::move(e));
        return entries_.back()->id;
    }
    void remove(Id id) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->id == id) return removeAt(static_cast<long>(i));
    }

    // Calls every handler in the order added.
    void raise(Args... args) {
        if (entries_.empty()) return;
        // The raise walks a snapshot, so handlers may change the list; nothing of `this` is
        // touched after a handler has run except through the entries it still owns.
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->removed) continue;
            if (e->watched && e->life.expired()) {
                removeEntry(e.get());
                hookdetail::logGoneTarget(name_);
                continue;
            }
            e->fn(args...);
        }
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

  private:
    struct Entry {
        HandlerKey key;
        Id id = 0;
        std::function<void(Args...)> fn;
        std::weak_ptr<char> life;
        bool watched = false;
        bool removed = false;
    };

    long indexOf(const HandlerKey& key) const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i]->key.empty() && entries_[i]->key == key) return static_cast<long>(i);
        return -1;
    }
    void removeAt(long i) {
        if (i < 0) return;
        entries_[static_cast<size_t>(i)]->removed = true;
        entries_.erase(entries_.begin() + i);
    }
    void removeEntry(Entry* e) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].get() == e) return removeAt(static_cast<long>(i));
    }

    std::string name_;
    std::vector<std::shared_ptr<Entry>> entries_;
    Id nextId_ = 1;
};

}  // namespace wp
