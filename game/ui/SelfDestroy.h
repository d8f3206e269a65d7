#pragma once

#include "engine/core/Component.h"

namespace game {

/// Removes its object once more than its delay of game time has passed since it was created; it waits
/// while the game is paused.
class SelfDestroy : public engine::Component {
public:
    using engine::Component::Component;

    static constexpr float c_DefaultDelay = 1.f;

    void SetDelay(float _Delay) { m_Delay = _Delay; }
    float GetDelay() const { return m_Delay; }

protected:
    void Awake() override;
    void Update() override;

private:
    float m_Delay = c_DefaultDelay;
    /// Game time at creation.
    double m_Time = 0.0;
};

} // namespace game
