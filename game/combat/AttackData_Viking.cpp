/*
 * Plays a hit that spreads to other enemies through extra projectiles. The same class serves both
 * stages: the first PlayAttack scales the damage, launches copies of itself marked m_IsBounce and
 * then hits the main target, while a marked copy goes straight to PlayBounceHit. The copies are
 * made from this object, so they carry its state at launch.
 */
#include "game/combat/AttackData_Viking.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rounding.h"
#include "engine/resources/JsonReader.h"
#include "game/combat/CombatDamager_Bullet.h"
#include "game/combat/CombatManager.h"

namespace game {

void AttackData_Viking::PrepareAttack(CombatUnit* _From, CombatUnit* _To, int _AttackCount) {
    AttackData::PrepareAttack(_From, _To, _AttackCount);
    if (_From != nullptr) {
        m_BounceCount = engine::RoundHalfToEven(_From->GetStat(Stats::c_BounceCount));
        m_BounceDamage = _From->GetStat(Stats::c_BounceDamage);
    }
}

void AttackData_Viking::PlayAttack(const glm::vec3& _FromPos) {
    if (m_IsBounce) {
        PlayBounceHit(_FromPos);
        return;
    }
    // The count moves to a local and the member is cleared, so playing this object again would
    // launch nothing more.
    const int bounceCount = m_BounceCount;
    m_BounceCount = 0;
    // Scaled before the launch loop because LaunchBounce copies the stored damage: with damage 20
    // and m_BounceDamage 0.5, the main target and each bounce deal with 10.
    SetDamage(GetDamage() * m_BounceDamage);

    if (const CombatManager* manager = CombatManager::Instance(); manager != nullptr && bounceCount > 0) {
        int launched = 0;
        for (const engine::Ref<CombatUnit>& unit :
             manager->FindDistanceOrderedUnits(_FromPos, GetEnemyTeamIndex())) {
            if (launched >= bounceCount) {
                break;
            }
            // The main target is skipped without using up a bounce, as it is hit below. With a
            // count of 2 and the main target first in the list, the second and third units get the
            // projectiles.
            if (unit.Get() == nullptr || unit.Get() == GetTo()) {
                continue;
            }
            LaunchBounce(*unit, _FromPos);
            ++launched;
        }
    }
    if (CanPlayAttack()) {
        GetTo()->TakeDamage(GetFrom(), GetDamage(), false);
        PlayFXOnTarget(GetHitFX(), _FromPos);
    }
}

void AttackData_Viking::PlayBounceHit(const glm::vec3& _FromPos) {
    if (!CanPlayAttack()) {
        return;
    }
    GetTo()->TakeDamage(GetFrom(), GetDamage(), false);
    PlayFXOnTarget(GetHitFX(), _FromPos);
}

void AttackData_Viking::LaunchBounce(CombatUnit& _Unit, const glm::vec3& _FromPos) const {
    engine::EngineContext& context = engine::CurrentContext();
    engine::Scene* scene = context.GetScene();
    if (scene == nullptr) {
        return;
    }
    auto* projectile = context.templates.Instantiate<CombatDamager_Bullet>(*scene, m_ExtraDamagerPrefab);
    if (projectile == nullptr) {
        return;
    }
    projectile->GetTransform().SetPosition(_FromPos);
    projectile->GetTransform().SetRotation(glm::identity<glm::quat>());
    auto bounce = std::make_unique<AttackData_Viking>(*this);
    bounce->m_IsBounce = true;
    bounce->m_BounceCount = 0;
    // The copy still points at the main target until this call, and PlayBounceHit damages whatever
    // unit is stored.
    bounce->SetTo(&_Unit);
    projectile->Play(GetFrom(), &_Unit, std::move(bounce));
}

void AttackData_Viking::ReadAuthored(const engine::JsonReader& _Reader) {
    AttackData::ReadAuthored(_Reader);
    m_ExtraDamagerPrefab = _Reader.Required<std::string>("m_ExtraDamagerPrefab");
}

std::vector<std::pair<std::string, std::string>> AttackData_Viking::ReferencedTemplates() const {
    auto names = AttackData::ReferencedTemplates();
    names.emplace_back("m_ExtraDamagerPrefab", m_ExtraDamagerPrefab);
    return names;
}

} // namespace game
