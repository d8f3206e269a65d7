#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/stats/IStatModifier.h"
#include "game/stats/StatSheet.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace game {

class CombatUnit;
class CombatUnit_Model;

/// An enemy's approach: every frame it moves its object straight along the world z axis towards the
/// depth of its target, at "Speed", until the target is 0.05 inside "Range" in z (reported true) or the
/// target is gone or dead (reported false). Its sheet holds "Speed" and "Range" only; temporary
/// modifiers and features do not apply to it.
class CombatUnit_MoveBehaviour : public engine::Component, public IStatModifier {
public:
    using OnMoveEnded = engine::Callback<bool>;

    /// The approach stops this far inside the range.
    static constexpr float c_RangeOffset = 0.05f;

    using engine::Component::Component;

    void Init(CombatUnit& _Unit, CombatUnit_Model* _Model);
    /// Starts an approach towards _Target, replacing a running one.
    void Play(CombatUnit& _Target, const OnMoveEnded& _Callback);
    /// Ends the approach without reporting it.
    void Stop();

    CombatUnit* GetTargetUnit() const { return m_TargetUnit.Get(); }
    bool IsPlaying() const { return m_IsPlaying; }
    bool IsMoving() const { return m_IsMoving; }

    void SetMoveTrigger(std::string _Trigger) { m_MoveTrigger = std::move(_Trigger); }
    const std::string& GetMoveTrigger() const { return m_MoveTrigger; }

    // Stats.
    bool HasStat(StatName _Key) const override;
    /// The stored value (temporary modifiers do not apply here); 0 when absent.
    float GetStat(StatName _Key) const override;
    /// Only "Speed" and "Range" are kept.
    void ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) override;
    void ApplyTempStatModifier(StatName, int, float, ModifierType) override {}
    void UnapplyTempStatModifier(StatName, int) override {}
    bool HasFeature(std::string_view) const override { return false; }
    std::optional<std::vector<float>> GetFeature(std::string_view) const override { return std::nullopt; }
    void EnableFeature(std::string_view, std::vector<float>) override {}
    void DisableFeature(std::string_view) override {}

protected:
    void Update() override;

private:
    /// Moves one frame towards the target along z (sign of _Delta) and faces that way.
    void MoveTowards(float _Delta);
    void Finish(bool _Reached);

    // What every frame of an approach reads comes first, together.
    bool m_IsPlaying = false;
    bool m_IsMoving = false;
    /// The way the unit last rowed (0 before its first move) and the rotation that faces it.
    float m_FacingSign = 0.f;
    /// The sheet's "Speed" and "Range", read every frame: kept beside the flags the frame reads anyway.
    float m_Speed = 0.f;
    float m_Range = 0.f;
    glm::quat m_Facing = glm::identity<glm::quat>();
    engine::Ref<CombatUnit> m_TargetUnit;
    engine::Ref<CombatUnit> m_Unit;
    std::string m_MoveTrigger;
    OnMoveEnded m_Callback;
    engine::Ref<CombatUnit_Model> m_Model;
    StatSheet m_Stats;
};

} // namespace game
