/*
 * Passes a unit's orders on to the parts that show them: the animator, the platform, the damager
 * template and the death effect. Each part is optional, and a call for an absent one shows
 * nothing. Trigger and state calls are written to the model's own record before the animator hears
 * of them, so the queries answer from that record with or without an animator. The references and
 * templates come from the setters and should be in place before the calls that use them.
 */
#include "game/combat/CombatUnit_Model.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "game/combat/AttackData.h"
#include "game/combat/CombatDamager.h"
#include "game/combat/CombatUnitPlatform.h"

namespace game {

// The attack data is owned by this call, so it is released when no damager can be built.
CombatDamager* CombatUnit_Model::CreateDamager(CombatUnit* _From, CombatUnit* _Target,
                                               std::unique_ptr<AttackData> _AttackData) {
    if (m_DamagerPrefab.empty()) {
        return nullptr;
    }
    auto* damager =
        engine::CurrentContext().templates.Instantiate<CombatDamager>(GetScene(), m_DamagerPrefab);
    if (damager == nullptr) {
        return nullptr;
    }
    const engine::Transform& spot = *GetDamagerSpot();
    // The damager is placed first, so it already stands at the spot when Play runs.
    damager->GetTransform().SetPosition(spot.GetPosition());
    damager->GetTransform().SetRotation(spot.GetRotation());
    damager->Play(_From, _Target, std::move(_AttackData));
    return damager;
}

namespace {

/// Triggers most units send their model: waiting, moving or attacking, dying.
constexpr std::size_t c_UsualTriggerCount = 4;

} // namespace

// The returned reference points into the vector and holds only until a new name is added: a fifth
// distinct name can outgrow the four reserved places and move every record.
CombatUnit_Model::TriggerRecord& CombatUnit_Model::RecordOf(const std::string& _Name) {
    for (TriggerRecord& record : m_Triggers) {
        if (record.name == _Name) {
            return record;
        }
    }
    if (m_Triggers.empty()) {
        m_Triggers.reserve(c_UsualTriggerCount);
    }
    return m_Triggers.emplace_back(TriggerRecord{_Name});
}

const CombatUnit_Model::TriggerRecord* CombatUnit_Model::FindRecord(const std::string& _Name) const {
    for (const TriggerRecord& record : m_Triggers) {
        if (record.name == _Name) {
            return &record;
        }
    }
    return nullptr;
}

void CombatUnit_Model::PlayAnim(const std::string& _Name) {
    TriggerRecord& record = RecordOf(_Name);
    record.set = true;
    ++record.count;
    m_LastTrigger = _Name;
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetTrigger(_Name);
    }
}

// Clears the flag but keeps the count: after two sets and one reset, GetTriggerCount gives 2 and
// IsTriggerSet gives false. Nothing else clears the flag, so without a reset it reads set whatever
// the animator has done with the trigger since.
void CombatUnit_Model::ResetAnim(const std::string& _Name) {
    // A trigger never set has nothing to reset.
    for (TriggerRecord& record : m_Triggers) {
        if (record.name == _Name) {
            record.set = false;
        }
    }
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->ResetTrigger(_Name);
    }
}

void CombatUnit_Model::PlayAnim(const std::string& _Name, float _NormalizedTime) {
    m_StateName = _Name;
    m_NormalizedTime = _NormalizedTime;
    engine::Animator* animator = m_Animator.Get();
    if (animator == nullptr) {
        return;
    }
    // Play is called only for a state the controller has. For a missing one, insert reports true
    // the first time only, so a state asked for on every frame warns once.
    if (animator->GetController().FindState(_Name) != nullptr) {
        animator->Play(_Name, 0, _NormalizedTime);
    } else if (m_MissingStates.insert(_Name).second) {
        engine::LogWarning("Model \"" + GetGameObject().GetName() + "\" has no animator state \"" + _Name +
                           "\"");
    }
}

bool CombatUnit_Model::IsTriggerSet(const std::string& _Name) const {
    const TriggerRecord* record = FindRecord(_Name);
    return record != nullptr && record->set;
}

int CombatUnit_Model::GetTriggerCount(const std::string& _Name) const {
    const TriggerRecord* record = FindRecord(_Name);
    return record != nullptr ? record->count : 0;
}

void CombatUnit_Model::InitSlot(CombatUnit& _Unit) {
    if (CombatUnitPlatform* slot = m_Slot.Get()) {
        slot->Init(m_Foam, m_FoamTrail);
        slot->SetUnit(_Unit, false);
    }
}

void CombatUnit_Model::ExplodeSlot() {
    if (CombatUnitPlatform* slot = m_Slot.Get()) {
        slot->Explode();
    }
}

void CombatUnit_Model::PlayDie() {
    if (m_DieFX.empty()) {
        return;
    }
    if (engine::Component* effect = engine::CurrentContext().templates.Instantiate(GetScene(), m_DieFX)) {
        effect->GetTransform().SetPosition(GetTransform().GetPosition());
        effect->GetTransform().SetRotation(glm::identity<glm::quat>());
    }
}

void CombatUnit_Model::SetAnimator(engine::Animator* _Animator) {
    m_Animator = _Animator;
}

engine::Animator* CombatUnit_Model::GetAnimator() const {
    return m_Animator.Get();
}

void CombatUnit_Model::SetDamagerSpot(engine::Transform* _Spot) {
    m_DamagerSpot = _Spot;
}

engine::Transform* CombatUnit_Model::GetDamagerSpot() const {
    engine::Transform* spot = m_DamagerSpot.Get();
    // Without a spot of its own the model's transform stands in, so the result is not null and
    // CreateDamager can dereference it unchecked.
    return spot != nullptr ? spot : &GetTransform();
}

void CombatUnit_Model::SetSlot(CombatUnitPlatform* _Slot) {
    m_Slot = _Slot;
}

CombatUnitPlatform* CombatUnit_Model::GetSlot() const {
    return m_Slot.Get();
}

void CombatUnit_Model::SetFoam(engine::GameObject* _Foam, engine::GameObject* _FoamTrail) {
    m_Foam = _Foam;
    m_FoamTrail = _FoamTrail;
}

} // namespace game
