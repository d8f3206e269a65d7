/*
 * Runs an approach in three steps: Play arms it, each Update measures the depth gap between the
 * two aim points and either moves or ends it, and Finish reports the result. Speed and range are
 * read from fields that ApplyStatModifier refreshes from the sheet, so both are 0 until a modifier
 * sets them.
 */
#include "game/combat/CombatUnit_MoveBehaviour.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Transform.h"
#include "game/combat/CombatUnit.h"
#include "game/combat/CombatUnit_Model.h"
#include "game/combat/Orientation.h"
#include "game/stats/GameSystem.h"

#include <cmath>

namespace game {

void CombatUnit_MoveBehaviour::Init(CombatUnit& _Unit, CombatUnit_Model* _Model) {
    m_Unit = &_Unit;
    m_Model = _Model;
}

void CombatUnit_MoveBehaviour::Play(CombatUnit& _Target, const OnMoveEnded& _Callback) {
    m_IsPlaying = true;
    m_IsMoving = false;
    m_TargetUnit = &_Target;
    m_Callback = _Callback;
}

void CombatUnit_MoveBehaviour::Stop() {
    m_IsPlaying = false;
    m_IsMoving = false;
    m_TargetUnit = nullptr;
    m_Callback = {};
}

void CombatUnit_MoveBehaviour::Update() {
    if (!m_IsPlaying) {
        return;
    }
    const CombatUnit* target = m_TargetUnit.Get();
    const CombatUnit* unit = m_Unit.Get();
    if (target == nullptr || !target->IsAlive() || unit == nullptr) {
        Finish(false);
        return;
    }
    const float targetZ = target->GetTarget(GetTransform().GetPosition()).z;
    const float unitZ = unit->GetTarget(target->GetTransform().GetPosition()).z;
    const float delta = targetZ - unitZ;
    // With a range of 5 the limit is 4.95: a delta of 6 or -6 still moves, one of 4.9 ends the
    // approach.
    if (std::abs(delta) <= m_Range - c_RangeOffset) {
        Finish(true);
        return;
    }
    MoveTowards(delta);
}

void CombatUnit_MoveBehaviour::MoveTowards(float _Delta) {
    // Play clears this flag, so the trigger goes out once per approach, on the first step.
    if (!m_IsMoving) {
        m_IsMoving = true;
        if (CombatUnit_Model* model = m_Model.Get()) {
            model->PlayAnim(m_MoveTrigger);
        }
    }
    const float sign = _Delta >= 0.f ? 1.f : -1.f;
    const glm::vec3 direction(0.f, 0.f, sign);
    // The stored sign starts at 0, which equals neither 1 nor -1, so the first move works out a
    // rotation; later moves do so only when the direction flips.
    if (sign != m_FacingSign) {
        m_FacingSign = sign;
        m_Facing = LookRotation(direction);
    }
    engine::Transform& transform = GetTransform();
    const float step = m_Speed * engine::CurrentContext().time.GetDeltaTime();
    transform.SetPosition(transform.GetPosition() + direction * step);
    transform.SetRotation(m_Facing);
}

void CombatUnit_MoveBehaviour::Finish(bool _Reached) {
    // The callback may start the attack; only after it returns is the approach cleared.
    const OnMoveEnded callback = m_Callback;
    if (!(callback == OnMoveEnded{})) {
        callback(_Reached);
    }
    // This also wipes an approach started inside the callback; the enemy starts its next one from
    // its own Update, so none is lost.
    Stop();
}

bool CombatUnit_MoveBehaviour::HasStat(StatName _Key) const {
    return m_Stats.Has(_Key);
}

float CombatUnit_MoveBehaviour::GetStat(StatName _Key) const {
    const float* value = m_Stats.Find(_Key);
    return value != nullptr ? *value : 0.f;
}

void CombatUnit_MoveBehaviour::ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) {
    if (_Key == Stats::c_Speed || _Key == Stats::c_Range) {
        GameSystem::ApplyStatModifier(m_Stats, _Key, _Value, _Modifier);
        m_Speed = GetStat(Stats::c_Speed);
        m_Range = GetStat(Stats::c_Range);
    }
}

} // namespace game
