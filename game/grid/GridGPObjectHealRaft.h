#pragma once

#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceRunner.h"
#include "game/grid/GridGPObject.h"
#include "game/grid/GridGPObjectHealRaftData.h"

namespace game {

/// The heal bonus on the grid. While it sits there during the fight it heals the raft by a share of the
/// raft's total life every interval, doubled by each merge level, as long as the raft is hurt; the
/// interval starts anew from the first frame the raft is below full life. Each heal comes at the end of
/// a short pulse of the object. Picked up, or once the chapter has ended, it stops.
class GridGPObjectHealRaft : public GridGPObject {
public:
    using GridGPObject::GridGPObject;

    /// The grid object's data, then the heal kind's own; shows its icon and colours its blocks.
    void SetData(const GridGPEntityData* _Data) override;
    const GridGPObjectHealRaftData* GetHealData() const { return m_ObjectHealRaftData; }
    bool IsBonus() const override { return true; }

    /// Covers the cells; on the grid the heals start with a full interval.
    void Attach(GridGPSlot* _Slot, bool _Immediate) override;
    /// Frees the cells and stops the heals (a pulse already running still heals at its end).
    void Detach() override;
    /// The chapter has ended: no more heals.
    void OnGameFinished() { m_IsPlaying = false; }

    bool IsPlaying() const { return m_IsPlaying; }
    float GetRemTickTime() const { return m_RemTickTime; }
    /// The share of the raft's total life one heal gives at the current merge level.
    float GetHealShare() const;

protected:
    /// The grid object's creation step, then joins the end of the chapter.
    void Awake() override;
    /// Counts down to the next heal while playing and the raft is hurt.
    void Update() override;

private:
    /// The pulse, then the heal.
    engine::Sequence HealSequence();

    const GridGPObjectHealRaftData* m_ObjectHealRaftData = nullptr;
    bool m_IsPlaying = false;
    float m_RemTickTime = 0.f;
    engine::SequenceId m_HealSequence;
};

} // namespace game
