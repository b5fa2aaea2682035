// Intrusive reference counting for everything the node tree and the action system share.
// A fresh object starts with one reference, which makeRef() (or a create() function's adopt())
// takes over; every further holder is a RefPtr.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    // Destroys the object when the last reference goes; never call on a stack object.
    void release();
    uint32_t referenceCount() const { return refCount_; }

    // A token that turns false when this object is destroyed; used by WeakRef.
    std::shared_ptr<const bool> aliveToken() const;

protected:
    Ref() = default;
    virtual ~Ref();

private:
    uint32_t refCount_ = 1;
    mutable std::shared_ptr<bool> alive_;  // created on first aliveToken() only
};

// Strong pointer over Ref. Copying retains, destruction releases.
//
// A raw pointer never turns into a RefPtr by itself: the two ways in are named, so the
// reader sees whose reference is taken. makeRef<T>(...) creates (the only way to create);
// adopt(p) takes over the initial reference of an object just made by a create() function;
// retain(p) shares an object that someone else already keeps alive. `RefPtr<X>(new X)` and
// `addChild(new X)` do not compile.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& o) : p_(o.get()) {
        if (p_) p_->retain();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> RefPtr(RefPtr<U>&& o)
    noexcept : p_(o.leak()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    // Takes over the initial reference of a freshly made object (inside create() functions).
    [[nodiscard]] static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }
    // Adds a reference to an object that is already owned elsewhere (a parent, a list, `this`).
    [[nodiscard]] static RefPtr retain(T* p) {
        RefPtr r;
        r.p_ = p;
        if (p) p->retain();
        return r;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    template <class U>
    friend class RefPtr;
    T* leak() { return std::exchange(p_, nullptr); }

    T* p_ = nullptr;
};

template <class T, class... Args>
[[nodiscard]] RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

// Does not keep the object alive; get() is null once it has been destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* p) : p_(p), alive_(p ? p->aliveToken() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> WeakRef(const RefPtr<U>& p)
        : WeakRef(static_cast<T*>(p.get())) {}
    // Null once the object is gone, even if a new object was made at the same address.
    T* get() const { return alive_ && *alive_ ? p_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* p_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace engine
