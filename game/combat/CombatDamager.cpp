/*
 * Carries one hit from launch to removal. Play stores the attack data and, if SetClip was called
 * before it, starts PlayClip, which waits, deals the hit through MakeDamage, reports through OnEnd
 * and destroys the object.
 */
#include "game/combat/CombatDamager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/Chapter.h"

#include <algorithm>

namespace game {

void CombatDamager::Awake() {
    if (Chapter* manager = Chapter::NeededBy<CombatDamager>()) {
        Subscribe(*manager, manager->onWaveFinished,
                  engine::Callback<>::Bind<&CombatDamager::OnWaveFinished>(this));
    }
}

void CombatDamager::OnWaveFinished() {
    GetScene().Destroy(GetGameObject());
}

void CombatDamager::Play(CombatUnit* /*_From*/, CombatUnit* /*_Target*/,
                         std::unique_ptr<AttackData> _AttackData) {
    m_AttackData = std::move(_AttackData);
    if (m_Clip) {
        StartSequence(PlayClip(*m_Clip));
    }
}

void CombatDamager::Stop() {
    onEnded.Raise(*this);
    GetScene().Destroy(GetGameObject());
}

void CombatDamager::MakeDamage(const glm::vec3& _Position) {
    if (m_AttackData) {
        m_AttackData->PlayAttack(_Position);
    }
}

void CombatDamager::OnEnd() {
    onEnded.Raise(*this);
}

// The clip is taken by value, so a later SetClip cannot change a running sequence.
engine::Sequence CombatDamager::PlayClip(Clip _Clip) {
    co_await engine::WaitSeconds(_Clip.m_ImpactTime);
    MakeDamage(GetTransform().GetPosition());
    // With impact 0.3 and end 1.0 this waits another 0.7; an end before the impact gives 0.
    co_await engine::WaitSeconds(std::max(0.f, _Clip.m_EndTime - _Clip.m_ImpactTime));
    OnEnd();
    // The clip is over: nothing of the damager is left to show.
    GetScene().Destroy(GetGameObject());
}

} // namespace game
