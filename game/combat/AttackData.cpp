/*
 * Holds what the attack kinds share: a snapshot of the attacker's stats, the reading of the hit
 * effect's name and the spawning of effects. PrepareAttack must run before the hit is played,
 * since the PlayAttack overrides work from the stored values and not from the attacker's stats at
 * the moment of impact.
 */
#include "game/combat/AttackData.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rounding.h"
#include "engine/resources/JsonReader.h"

namespace game {

// Without an attacker both references are still stored, but the team indexes and the damage keep
// their earlier values.
void AttackData::PrepareAttack(CombatUnit* _From, CombatUnit* _To, int /*_AttackCount*/) {
    m_From = _From;
    m_To = _To;
    if (_From == nullptr) {
        return;
    }
    m_AllyTeamIndex = engine::RoundHalfToEven(_From->GetStat(Stats::c_AllyTeamIndex));
    m_EnemyTeamIndex = engine::RoundHalfToEven(_From->GetStat(Stats::c_EnemyTeamIndex));
    m_Damage = _From->GetStat(Stats::c_Damage);
}

void AttackData::ReadAuthored(const engine::JsonReader& _Reader) {
    m_HitFX = _Reader.Optional<std::string>("m_HitFX", "");
}

std::vector<std::pair<std::string, std::string>> AttackData::ReferencedTemplates() const {
    return {{"m_HitFX", m_HitFX}};
}

bool AttackData::CanPlayAttack() const {
    const CombatUnit* target = m_To.Get();
    return target != nullptr && target->IsAlive();
}

void AttackData::PlayFXOnTarget(const std::string& _FX, const glm::vec3& _FromPos) const {
    if (_FX.empty()) {
        return;
    }
    // m_To is dereferenced only after CanPlayAttack has found it non-null.
    SpawnEffectAt(_FX, CanPlayAttack() ? m_To->GetTarget(_FromPos) : _FromPos);
}

void AttackData::SpawnEffectAt(const std::string& _FX, const glm::vec3& _Position) {
    engine::EngineContext& context = engine::CurrentContext();
    engine::Scene* scene = context.GetScene();
    if (_FX.empty() || scene == nullptr) {
        return;
    }
    if (engine::Component* effect = context.templates.Instantiate(*scene, _FX)) {
        engine::Transform& transform = effect->GetTransform();
        transform.SetPosition(_Position);
        transform.SetRotation(glm::identity<glm::quat>());
    }
}

} // namespace game
