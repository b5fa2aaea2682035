// Intrusive reference counting for everything the node tree and the action system share.
// A fresh object starts with one reference, which makeRef() adopts; RefPtr holds the rest.
#pragma once

#include <cstdint>
#include <memory>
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
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Takes a new reference on p (p keeps its own).
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    // Wraps a pointer whose initial reference is handed over (as from `new`).
    static RefPtr adopt(T* p) { RefPtr r; r.p_ = p; return r; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

// Does not keep the object alive; get() is null once it has been destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : p_(p), alive_(p ? p->aliveToken() : nullptr) {}
    T* get() const { return alive_ && *alive_ ? p_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* p_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace engine
