#pragma once

#include "engine/core/Object.h"

#include <cassert>
#include <concepts>
#include <cstddef>

namespace engine {

/// A handle to a scene object that may outlive it. It tests false once the target is destroyed, so code
/// can ask whether the target still exists instead of keeping a pointer that may dangle.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* _Target) : m_Target(_Target) {
        if (_Target != nullptr) {
            m_Liveness = _Target->LivenessToken();
        }
    }
    Ref(T& _Target) : Ref(&_Target) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& _Other)
        : m_Target(_Other.m_Target), m_Liveness(_Other.m_Liveness) {}

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return IsAlive() ? m_Target : nullptr; }
    bool IsAlive() const { return m_Liveness.IsAlive(); }
    explicit operator bool() const { return IsAlive(); }

    T* operator->() const {
        assert(IsAlive() && "dereferencing a destroyed object");
        return m_Target;
    }
    T& operator*() const {
        assert(IsAlive() && "dereferencing a destroyed object");
        return *m_Target;
    }

    /// Two handles are equal when they name the same object, alive or not.
    template <class U>
    bool operator==(const Ref<U>& _Other) const {
        return static_cast<const void*>(m_Target) == static_cast<const void*>(_Other.m_Target);
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

    /// Casts to a derived class; an empty handle when the target is not of that class.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    template <class U>
    friend class Ref;

    T* m_Target = nullptr;
    LivenessHandle m_Liveness;
};

} // namespace engine
