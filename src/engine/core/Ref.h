#pragma once
// Weak references to engine objects. Tweens, routines and listeners hold a Ref so that an
// object destroyed under them is noticed instead of touched.
#include <memory>

namespace wp {

// Owned by every GameObject and Component; reset when the object is really freed.
class Lifetime {
  public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<char> watch() const { return token_; }

  private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p) life_ = p->lifetime().watch();
    }
    T* get() const { return alive() ? p_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return alive(); }
    bool alive() const { return p_ && !life_.expired(); }
    bool operator==(const Ref& o) const { return p_ == o.p_; }

  private:
    T* p_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace wp
