#pragma once

#include "engine/core/Ref.h"
#include "game/core/SingletonMB.h"
#include "game/progression/GameCurrencyType.h"
#include "game/progression/SkillTreeStatData.h"
#include "game/progression/SkillTreeSteps.h"
#include "game/ui/PreparationView.h"

#include <string>
#include <vector>

namespace game {

class PanelButtonUI;
class PanelUI_SkillTree;

/// The skill tree: an endless line of steps bought one after the other with soft currency. The first
/// steps come from a fixed list, then a loop list repeats forever; each purchase costs 10 % more than the
/// one before. It keeps the skill tree stats with their saved bonuses and tells the other parts of the
/// game a stat's factor.
/// It drives the skill tree panel of the preparation screen (its stat rows, its row of steps and the
/// slide after a purchase) and its button's badge.
class SkillTreeManager : public SingletonMB<SkillTreeManager> {
public:
    using SingletonMB::SingletonMB;

    /// The skill tree's stats (in any order: the manager sorts them when created) and its two step
    /// lists; the content's, given when the scene is built.
    void SetStats(std::vector<SkillTreeStatData> _Stats) { m_Stats = std::move(_Stats); }
    void SetSteps(const SkillTreeSteps& _Steps) { m_Steps = _Steps; }

    /// The step at that index: a first step while there is one, then the loop steps in turn; nullptr for
    /// a negative index, or past the first steps when the loop list is empty (the content check refuses
    /// that).
    const SkillTreeStepData* GetStep(int _LevelIndex) const;
    /// 1.1 to the power of the index × 100, rounded down (100, 110, 121, 133 ...); the largest integer
    /// once the price would pass it.
    static int GetPrice(int _LevelIndex);
    /// 1 plus the saved value of the first stat with that key, or 1 when the tree has no such stat.
    float GetStatFactor(const std::string& _Key) const;
    /// Adds the share to the saved value of the first stat with that key (not flushed); an unknown key is
    /// logged as an error and changes nothing.
    void AddStatOffset(const std::string& _Key, float _Percent);
    const std::vector<SkillTreeStatData>& GetStats() const { return m_Stats; }

    /// The buy button of the current step: when the stored soft currency pays the current price, the
    /// step's effect is given, the price spent, the level raised by one and all of it flushed together.
    void OnBuyButton(const SkillTreeStepData& _Step);
    /// The number of steps bought.
    int GetLevel() const;
    /// Whether the stored soft currency pays the current step; shown as the panel button's badge.
    void RefreshStepBuyable();
    bool IsStepBuyable() const { return m_StepBuyable; }

    /// A change of soft currency may make the current step affordable or not.
    void OnCurrencyChanged(GameCurrencyType _CurrencyType);
    /// Opening the skill tree panel rebuilds its row of steps from the store.
    void OnPanelChanged(PreparationView::Panel _Panel);
    /// Gives the panel the last step bought, the one to buy and the next one, and whether it is affordable.
    void InitStepUIs();

protected:
    /// Loads and sorts the stats, shows whether the current step is affordable and joins the currency.
    void Awake() override;

private:
    void OnStepBuyAnimEnded() { RefreshStepBuyable(); }

    engine::Ref<PanelUI_SkillTree> m_Panel;
    engine::Ref<PanelButtonUI> m_PanelButton;
    SkillTreeSteps m_Steps;
    std::vector<SkillTreeStatData> m_Stats;
    bool m_StepBuyable = false;
};

} // namespace game
