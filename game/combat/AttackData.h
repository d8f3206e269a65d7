#pragma once

#include "engine/core/Ref.h"
#include "game/combat/CombatUnit.h"
#include "game/core/SoundId.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
}

namespace game {

/// What one hit does. The asset loaded from content is shared and never changed: the attack behaviour
/// clones it for every hit, prepares the clone with the attacker's stats of that moment, and the damager
/// that carries the clone plays it where it lands.
class AttackData {
public:
    virtual ~AttackData() = default;

    /// A copy of this asset, its authored values and everything prepared so far.
    virtual std::unique_ptr<AttackData> Clone() const = 0;

    /// Captures attacker, target, both team indexes (rounded half to even) and the attacker's "Damage".
    /// _AttackCount is the attacker's hit counter after this hit (1 for its first).
    virtual void PrepareAttack(CombatUnit* _From, CombatUnit* _To, int _AttackCount);
    /// Deals the hit at the impact point _FromPos.
    virtual void PlayAttack(const glm::vec3& _FromPos) = 0;

    /// Reads the authored fields: "m_HitFX" here, each kind's own in its override.
    virtual void ReadAuthored(const engine::JsonReader& _Reader);
    /// The template names the authored fields refer to, with the field naming each, for the content check.
    virtual std::vector<std::pair<std::string, std::string>> ReferencedTemplates() const;

    /// The sound of launching this kind of attack.
    virtual SoundId GetAttackSound() const { return SoundId::AttackGeneric; }

    const std::string& GetHitFX() const { return m_HitFX; }
    void SetHitFX(std::string _Template) { m_HitFX = std::move(_Template); }
    CombatUnit* GetFrom() const { return m_From.Get(); }
    CombatUnit* GetTo() const { return m_To.Get(); }
    int GetAllyTeamIndex() const { return m_AllyTeamIndex; }
    int GetEnemyTeamIndex() const { return m_EnemyTeamIndex; }
    float GetDamage() const { return m_Damage; }

protected:
    AttackData() = default;
    AttackData(const AttackData&) = default;
    AttackData& operator=(const AttackData&) = default;

    /// The target still exists and is alive.
    bool CanPlayAttack() const;
    /// Builds the effect with no rotation at the target's aim point seen from _FromPos, or at _FromPos
    /// when the target is gone or dead. An empty name shows nothing.
    void PlayFXOnTarget(const std::string& _FX, const glm::vec3& _FromPos) const;
    /// Builds an effect template at a world position with no rotation.
    static void SpawnEffectAt(const std::string& _FX, const glm::vec3& _Position);

    void SetTo(CombatUnit* _To) { m_To = _To; }
    void SetDamage(float _Damage) { m_Damage = _Damage; }

private:
    std::string m_HitFX;
    engine::Ref<CombatUnit> m_From;
    engine::Ref<CombatUnit> m_To;
    int m_AllyTeamIndex = 0;
    int m_EnemyTeamIndex = 0;
    float m_Damage = 0.f;
};

} // namespace game
