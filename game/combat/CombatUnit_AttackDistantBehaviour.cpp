/*
 * Turns a hit into a damager and tracks the ones still under way. HitTarget passes a prepared
 * clone of the attack data to the model, which builds and starts the damager, and joins its end
 * callback; OnDamagerEnded then drops it from the list. OnDestroy leaves the remaining callbacks,
 * since they are bound to this object.
 */
#include "game/combat/CombatUnit_AttackDistantBehaviour.h"

#include "game/combat/AttackData.h"
#include "game/combat/CombatDamager.h"
#include "game/combat/CombatUnit_Model.h"
#include "game/core/SoundRequests.h"

#include <algorithm>

namespace game {

namespace {

using DamagerEnded = engine::Callback<CombatDamager&>;

/// The team of the raft and the player's units.
constexpr int c_PlayerTeam = 0;

} // namespace

void CombatUnit_AttackDistantBehaviour::HitTarget() {
    CombatUnit_AttackBehaviour::HitTarget();
    const std::shared_ptr<const AttackData>& asset = GetAttackData();
    CombatUnit_Model* model = GetModel();
    if (!asset || model == nullptr) {
        return;
    }
    std::unique_ptr<AttackData> hit = asset->Clone();
    // The asset is shared and const, so attacker, target and count go into a clone that belongs to
    // this hit alone.
    hit->PrepareAttack(GetAttacker(), GetTargetUnit(), GetCount());
    if (hit->GetAllyTeamIndex() == c_PlayerTeam) {
        RequestSound(hit->GetAttackSound()); // the player's units sound their kind of attack
    }
    CombatDamager* damager = model->CreateDamager(GetAttacker(), GetTargetUnit(), std::move(hit));
    if (damager == nullptr) {
        return;
    }
    damager->onEnded.Join(DamagerEnded::Bind<&CombatUnit_AttackDistantBehaviour::OnDamagerEnded>(this));
    m_Damagers.emplace_back(damager);
}

void CombatUnit_AttackDistantBehaviour::OnDamagerEnded(CombatDamager& _Damager) {
    _Damager.onEnded.Leave(DamagerEnded::Bind<&CombatUnit_AttackDistantBehaviour::OnDamagerEnded>(this));
    // Entries whose damager was destroyed read empty and are swept out in the same pass.
    std::erase_if(m_Damagers, [&](const engine::Ref<CombatDamager>& _Entry) {
        return _Entry.Get() == &_Damager || !_Entry;
    });
}

void CombatUnit_AttackDistantBehaviour::OnDestroy() {
    for (const engine::Ref<CombatDamager>& entry : m_Damagers) {
        if (CombatDamager* damager = entry.Get()) {
            damager->onEnded.Leave(
                DamagerEnded::Bind<&CombatUnit_AttackDistantBehaviour::OnDamagerEnded>(this));
        }
    }
    m_Damagers.clear();
}

} // namespace game
