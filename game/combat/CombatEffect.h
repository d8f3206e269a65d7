#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class JsonReader;
}

namespace game {

/// A short-lived effect shown by combat (a hit, a burn, an area): it removes its object once its
/// lifetime of scaled seconds is over. A lifetime of 0 keeps it until its creator removes it.
class CombatEffect : public engine::Component {
public:
    using engine::Component::Component;

    void SetLifetime(float _Seconds) { m_Lifetime = _Seconds; }
    float GetLifetime() const { return m_Lifetime; }

protected:
    void Start() override;

private:
    engine::Sequence Expire();

    float m_Lifetime = 0.f;
};

} // namespace game
