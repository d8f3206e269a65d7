#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
/// One distinct address per bound member function, so callbacks can compare their handlers.
template <auto Handler>
struct HandlerKey {
    static constexpr char key = 0;
};
} // namespace detail

/// A handler bound to its target. Two callbacks are equal when both the handler and the target are the
/// same. A callback whose target is a scene object that has been destroyed calls nothing.
template <class... Args>
class Callback {
public:
    /// Binds a member function to its target: Callback<>::Bind<&Raft::OnGameStarted>(this).
    template <auto Method, class T>
    static Callback Bind(T* _Target) {
        Callback callback;
        callback.m_Target = _Target;
        callback.m_Handler = &detail::HandlerKey<Method>::key;
        callback.m_Function = [_Target](Args... _Args) {
            (_Target->*Method)(_Args...);
        };
        if constexpr (std::is_base_of_v<Object, T>) {
            callback.m_Liveness = _Target->LivenessToken();
            callback.m_Tracked = true;
        }
        return callback;
    }

    /// A callback from any function; _Target and _Handler are the identity it compares by.
    static Callback Make(const void* _Target, const void* _Handler, std::function<void(Args...)> _Function) {
        Callback callback;
        callback.m_Target = _Target;
        callback.m_Handler = _Handler;
        callback.m_Function = std::move(_Function);
        return callback;
    }

    void operator()(Args... _Args) const {
        if (m_Tracked) {
            if (!m_Liveness.IsAlive()) {
                return;
            }
        }
        m_Function(_Args...);
    }

    bool operator==(const Callback& _Other) const {
        return m_Target == _Other.m_Target && m_Handler == _Other.m_Handler;
    }

    /// What two equal callbacks share: the target and the handler.
    using IdentityType = std::pair<const void*, const void*>;
    IdentityType Identity() const { return {m_Target, m_Handler}; }

private:
    const void* m_Target = nullptr;
    const void* m_Handler = nullptr;
    std::function<void(Args...)> m_Function;
    LivenessHandle m_Liveness;
    bool m_Tracked = false;
};

} // namespace engine
