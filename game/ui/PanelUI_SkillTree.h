#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/sequence/Sequence.h"
#include "game/ui/PanelUI.h"
#include "game/ui/SkillTreeStepUI.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

namespace game {

struct SkillTreeStatData;
class SkillTreeStatUI;
class SkillTreeStepData;
template <class Owner>
struct PanelDeclaration;

/// The skill tree panel of the preparation screen: the rows of the skill tree stats with their bonuses,
/// and a row of three steps, the last one bought (left, small), the one to buy (middle) and the next
/// one (right, small). A purchase slides the row one place to the left on real time and brings a new
/// step in from the right. The skill tree decides; the panel only shows and animates.
class PanelUI_SkillTree : public PanelUI {
public:
    using PanelUI::PanelUI;

    /// Its parts, in the preparation screen's file.
    static const PanelDeclaration<PanelUI_SkillTree>& Declaration();

    /// Adds a stat row; rows keep the order of registration.
    void RegisterStat(const SkillTreeStatData& _StatData);
    void SetStatValue(int _Index, const std::string& _ValueStr);
    void PlayStatUpgrade(int _Index);

    /// Rebuilds the row: the old step (none at level 0) validated on the left, the current one active in
    /// the middle and the next one locked on the right; _LevelIndex is the current step's.
    void InitSteps(const SkillTreeStepData* _OldStep, const SkillTreeStepData& _CurrentStep,
                   const SkillTreeStepData& _NextStep, int _LevelIndex);
    void RefreshStepBuyable(bool _IsBuyable);
    /// Slides the row one place to the left, bringing in _NextStep (level _NextLevelIndex) from the far
    /// right, and calls _OnEnded when the slide is over (not when the panel is hidden before).
    void PlayStepBuyAnim(const SkillTreeStepData& _NextStep, int _NextLevelIndex,
                         std::function<void()> _OnEnded);
    /// A new step entry in the row at _XOffset along the row, scaled and tinted for its state.
    SkillTreeStepUI* CreateStepUI(const SkillTreeStepData& _Data, int _LevelIndex, float _XOffset,
                                  SkillTreeStepUI::State _State);
    /// Destroys every step entry.
    void Clear();

    bool IsPending() const { return m_IsPending; }
    const std::vector<engine::Ref<SkillTreeStatUI>>& GetStatUIs() const { return m_StatUIs; }
    SkillTreeStepUI* GetOldStepUI() const { return m_OldStepUI.Get(); }
    SkillTreeStepUI* GetCurrentStepUI() const { return m_CurrentStepUI.Get(); }
    SkillTreeStepUI* GetNextStepUI() const { return m_NextStepUI.Get(); }

protected:
    /// Hidden during a slide, the row ends its slide at once (without the callback).
    void OnDisable() override;

private:
    engine::Sequence Slide(std::function<void()> _OnEnded);
    void EndStepBuy();

    engine::Ref<engine::RectTransform> m_StatContainer;
    std::string m_StatUIPrefab;
    engine::Ref<engine::RectTransform> m_StepContainer;
    std::string m_StepUIPrefab;
    float m_StepXOffset = 300.f;
    float m_StepScaleFactor = 0.75f;
    float m_StepBuyAnimDuration = 0.4f;
    engine::Curve m_StepBuyAnimCurve = engine::Curve::EaseInOut();
    bool m_IsPending = false;
    std::vector<engine::Ref<SkillTreeStatUI>> m_StatUIs;
    engine::Ref<SkillTreeStepUI> m_OldStepUI;
    engine::Ref<SkillTreeStepUI> m_CurrentStepUI;
    engine::Ref<SkillTreeStepUI> m_NextStepUI;
    engine::Ref<SkillTreeStepUI> m_PendingStepUI;
};

} // namespace game
