#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A callback's place in an event, held as a value: joining returns one, and it leaves the event when
/// it is destroyed, reset or assigned over, so Join and Leave are never paired by hand. A component
/// keeps its subscriptions as members and they leave with it.
///
/// An event that is a member of a scene object is joined with that owner: once the owner is destroyed
/// the subscription does not touch the event again (it went with its owner). Class-wide events and the
/// context's own events live as long as the context and need no owner.
///
///     m_OnPhase = Subscription(FSMManager::onGamePhaseChanged(), PhaseHandler(this));
///     m_OnStarted = Subscription(*game, game->onGameStarted, Callback<>::Bind<&Me::OnGameStarted>(this));
class [[nodiscard]] Subscription {
public:
    Subscription() = default;

    /// Joins an event that outlives the subscriber.
    template <class... Args>
    Subscription(Event<Args...>& _Event, const Callback<Args...>& _Callback)
        : m_Leave([&_Event, _Callback] { _Event.Leave(_Callback); }) {
        _Event.Join(_Callback);
    }

    /// Joins an event owned by a scene object; it is left only while the owner lives.
    template <class... Args>
    Subscription(Object& _Owner, Event<Args...>& _Event, const Callback<Args...>& _Callback)
        : m_Leave([owner = Ref<Object>(&_Owner), &_Event, _Callback] {
              if (owner.IsAlive()) {
                  _Event.Leave(_Callback);
              }
          }) {
        _Event.Join(_Callback);
    }

    ~Subscription() { Reset(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& _Other) noexcept : m_Leave(std::exchange(_Other.m_Leave, {})) {}
    Subscription& operator=(Subscription&& _Other) noexcept {
        if (this != &_Other) {
            Reset();
            m_Leave = std::exchange(_Other.m_Leave, {});
        }
        return *this;
    }

    /// Leaves the event now (nothing when already left or never joined).
    void Reset() {
        if (m_Leave) {
            std::exchange(m_Leave, {})();
        }
    }
    bool IsJoined() const { return static_cast<bool>(m_Leave); }

private:
    std::function<void()> m_Leave;
};

/// Several subscriptions that leave together.
using Subscriptions = std::vector<Subscription>;

} // namespace engine
