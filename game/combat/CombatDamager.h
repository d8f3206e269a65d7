#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/sequence/Sequence.h"
#include "game/combat/AttackData.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>

namespace game {

class CombatUnit;

/// The object that carries one hit from an attacker to its target, with its own prepared copy of the
/// attack data. A plain damager is driven by its clip: at the clip's impact moment it deals the hit at
/// its position, at the clip's end it reports the end and removes itself. A damager still alive when a
/// wave is finished vanishes at once, without hitting and without reporting an end.
class CombatDamager : public engine::Component {
public:
    using OnEnded = engine::Event<CombatDamager&>;

    /// The moments of a plain damager's clip, in seconds of scaled time from Play.
    struct Clip {
        float m_ImpactTime = 0.f;
        float m_EndTime = 0.f;
    };

    /// Raised when the damager is done with its hit.
    OnEnded onEnded;

    using engine::Component::Component;

    /// Keeps the attack data and, for a damager with a clip, plays it.
    virtual void Play(CombatUnit* _From, CombatUnit* _Target, std::unique_ptr<AttackData> _AttackData);
    /// Raises onEnded, then destroys the damager's object.
    virtual void Stop();

    const AttackData* GetAttackData() const { return m_AttackData.get(); }
    const std::optional<Clip>& GetClip() const { return m_Clip; }
    void SetClip(const Clip& _Clip) { m_Clip = _Clip; }

protected:
    /// Joins the end of the wave.
    void Awake() override;

    /// Deals the carried hit at _Position.
    void MakeDamage(const glm::vec3& _Position);
    /// Raises onEnded without destroying anything.
    void OnEnd();

private:
    void OnWaveFinished();
    engine::Sequence PlayClip(Clip _Clip);

    std::unique_ptr<AttackData> m_AttackData;
    std::optional<Clip> m_Clip;
};

} // namespace game
