/*
 * Heals the raft at intervals while the object is on the grid. Attach starts the countdown, and
 * Detach or the end of the chapter stops it. Update runs it down and starts HealSequence, which
 * pulses the object's scale and heals only at the end. Both run on the same frame delta.
 */
#include "game/grid/GridGPObjectHealRaft.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Transform.h"
#include "engine/math/TimedProgress.h"
#include "game/combat/CombatUnit_Raft.h"
#include "game/core/Chapter.h"
#include "game/grid/Raft.h"

#include <cmath>

namespace game {

namespace {

using GameCallback = Chapter::OnGameStateChanged::CallbackType;

CombatUnit_Raft* RaftUnit() {
    const Raft* raft = Raft::Instance();
    return raft != nullptr ? raft->GetCombatUnit() : nullptr;
}

} // namespace

void GridGPObjectHealRaft::Awake() {
    GridGPObject::Awake();
    if (Chapter* game = Chapter::NeededBy<GridGPObjectHealRaft>()) {
        Subscribe(*game, game->onGameFinished,
                  GameCallback::Bind<&GridGPObjectHealRaft::OnGameFinished>(this));
    }
}

void GridGPObjectHealRaft::SetData(const GridGPEntityData* _Data) {
    GridGPObject::SetData(_Data);
    m_ObjectHealRaftData = dynamic_cast<const GridGPObjectHealRaftData*>(_Data);
    if (m_ObjectHealRaftData != nullptr) {
        SetIcon(m_ObjectHealRaftData->m_Icon);
        SetColor(m_ObjectHealRaftData->m_BlockColor);
    }
}

void GridGPObjectHealRaft::Attach(GridGPSlot* _Slot, bool _Immediate) {
    GridGPObject::Attach(_Slot, _Immediate);
    // Update and HealSequence read the data without testing it. They rely on playing being
    // switched on only here, with data present, so the data must not be cleared while heals run.
    if (_Slot != nullptr && m_ObjectHealRaftData != nullptr) {
        m_IsPlaying = true;
        m_RemTickTime = m_ObjectHealRaftData->m_TickDuration;
    }
}

void GridGPObjectHealRaft::Detach() {
    GridGPObject::Detach();
    m_IsPlaying = false;
}

float GridGPObjectHealRaft::GetHealShare() const {
    if (m_ObjectHealRaftData == nullptr) {
        return 0.f;
    }
    // Multiplies the value by 2 to the power of the level: 0.05 at level 2 gives 0.2.
    return std::ldexp(m_ObjectHealRaftData->m_TickValue, GetMergeLevel());
}

void GridGPObjectHealRaft::Update() {
    const CombatUnit_Raft* raft = m_IsPlaying ? RaftUnit() : nullptr;
    if (raft == nullptr) {
        return;
    }
    // At full life the countdown waits at 0, so the first heal comes as soon as the raft is hurt.
    if (raft->GetLifePercent() >= 1.f) {
        m_RemTickTime = 0.f;
        return;
    }
    m_RemTickTime -= engine::CurrentContext().time.GetDeltaTime();
    if (m_RemTickTime <= 0.f) {
        // A pulse still running is abandoned without its heal.
        StopSequence(m_HealSequence);
        m_HealSequence = StartSequence(HealSequence());
        // Time past 0 is dropped, not carried over, so a frame starts at most one heal.
        m_RemTickTime = m_ObjectHealRaftData->m_TickDuration;
    }
}

engine::Sequence GridGPObjectHealRaft::HealSequence() {
    const GridGPObjectHealRaftData& data = *m_ObjectHealRaftData;
    float progress = 0.f;
    while (progress < 1.f) {
        progress = engine::AdvanceProgress(progress, engine::CurrentContext().time.GetDeltaTime(),
                                           data.m_PulseDuration);
        const float weight = engine::ClampedWeight(data.m_PulseCurve, progress);
        // With a factor of 1.2, a weight of 0.5 gives scale 1.1 and a weight of 0 gives 1.
        GetTransform().SetLocalScale(glm::vec3(1.f + (data.m_PulseFactor - 1.f) * weight));
        co_await engine::NextFrame{};
    }
    // The curve need not end at weight 0, so the scale is put back explicitly.
    GetTransform().SetLocalScale(glm::vec3(1.f));
    // Frames have passed since the pulse began, so the raft is looked up again. Its total life and
    // the merge level are also read now, so a merge during the pulse raises this heal.
    if (CombatUnit_Raft* raft = RaftUnit()) {
        raft->Heal(nullptr, raft->GetStat(Stats::c_TotalLife) * GetHealShare());
    }
}

} // namespace game
