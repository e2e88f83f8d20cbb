#pragma once
#include <type_traits>
#include <utility>

#include "platform/core/LifeToken.h"

namespace engine {

// The untyped part of a weak reference: the target's address and its life token. Reflection
// assigns references through this type so that it needs no knowledge of the target class.
class RefBase {
public:
    RefBase() = default;
    RefBase(void* target, LifeToken* token) : target_(target), token_(token) {
        if (token_) token_->retain();
    }
    RefBase(const RefBase& other) : RefBase(other.target_, other.token_) {}
    RefBase(RefBase&& other) noexcept
        : target_(std::exchange(other.target_, nullptr)), token_(std::exchange(other.token_, nullptr)) {}
    RefBase& operator=(RefBase other) noexcept {
        std::swap(target_, other.target_);
        std::swap(token_, other.token_);
        return *this;
    }
    ~RefBase() {
        if (token_) token_->release();
    }

    bool alive() const { return token_ && token_->alive(); }
    void* rawGet() const { return alive() ? target_ : nullptr; }
    const LifeToken* token() const { return token_; }
    void reset() { *this = RefBase(); }

private:
    void* target_ = nullptr;
    LifeToken* token_ = nullptr;
};

// A weak reference to a scene object, transform or component. It reads as none (nullptr) once the
// target is destroyed, which makes caches and pending calls safe across scene loads.
// T must provide `LifeToken* lifeToken() const`.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target, target ? target->lifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(rawGet()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
};

}  // namespace engine
