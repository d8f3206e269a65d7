/*
 * Sells the skill tree's steps one by one and keeps the preparation screen's panel and button
 * badge in line with the save. The saved level is both the count of steps bought and the index of
 * the step on sale, so step, price and row all follow from it. Awake finds the widgets, sorts the
 * stats and subscribes to panel and currency changes, which lead back to InitStepUIs and
 * RefreshStepBuyable. OnBuyButton makes a purchase, flushes it and starts the slide.
 */
#include "game/progression/SkillTreeManager.h"

#include "engine/math/Rounding.h"
#include "game/core/Constants.h"
#include "game/core/SoundRequests.h"
#include "game/progression/CurrencyManager.h"
#include "game/progression/SaveManager.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PanelUI_SkillTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

using CurrencyCallback = CurrencyManager::OnCurrencyChanged::CallbackType;

int StoredSoftCurrency() {
    const SaveManager* save = SaveManager::Instance();
    return save != nullptr ? save->GetCurrency(Constants::c_SCSaveKey) : 0;
}

} // namespace

void SkillTreeManager::Awake() {
    PreparationView* preparation = PreparationView::Instance();
    if (preparation != nullptr) {
        m_Panel = engine::Ref<PanelUI_SkillTree>(preparation->GetSkillTreePanel());
        m_PanelButton = engine::Ref<PanelButtonUI>(preparation->GetSkillTreeButton());
    }
    // Sorting comes before the rows are registered, because AddStatOffset later passes a position
    // in m_Stats to the panel as the row. Reordering m_Stats afterwards would animate the wrong
    // row.
    std::sort(m_Stats.begin(), m_Stats.end(), [](const SkillTreeStatData& _A, const SkillTreeStatData& _B) {
        return _A.m_Order < _B.m_Order;
    });
    if (PanelUI_SkillTree* panel = m_Panel.Get()) {
        for (const SkillTreeStatData& stat : m_Stats) {
            panel->RegisterStat(stat);
        }
    }
    InitStepUIs();
    if (preparation != nullptr) {
        Subscribe(
            *preparation, preparation->onPanelChanged,
            PreparationView::OnPanelChanged::CallbackType::Bind<&SkillTreeManager::OnPanelChanged>(this));
    }
    if (CurrencyManager* currencies = CurrencyManager::NeededBy<SkillTreeManager>()) {
        Subscribe(*currencies, currencies->onCurrencyChanged,
                  CurrencyCallback::Bind<&SkillTreeManager::OnCurrencyChanged>(this));
    }
}

const SkillTreeStepData* SkillTreeManager::GetStep(int _LevelIndex) const {
    if (_LevelIndex < 0) {
        return nullptr;
    }
    const std::size_t index = static_cast<std::size_t>(_LevelIndex);
    if (index < m_Steps.m_BaseSteps.size()) {
        return m_Steps.m_BaseSteps[index].get();
    }
    if (m_Steps.m_LoopSteps.empty()) {
        return nullptr;
    }
    // With 3 base steps and 2 loop steps, indexes 3, 4 and 5 give loop steps 0, 1 and 0. The list
    // keeps ownership of the step returned.
    return m_Steps.m_LoopSteps[(index - m_Steps.m_BaseSteps.size()) % m_Steps.m_LoopSteps.size()].get();
}

int SkillTreeManager::GetPrice(int _LevelIndex) {
    // Single precision, as the prices were tuned; the power grows to infinity long before an index could
    // overflow, and the rounding saturates at the largest integer.
    const float factor =
        static_cast<float>(std::pow(Constants::c_SkillTreeSCPriceFactor, static_cast<float>(_LevelIndex)));
    return engine::FloorToInt(
        static_cast<double>(factor * static_cast<float>(Constants::c_SkillTreeSCPriceBase)));
}

float SkillTreeManager::GetStatFactor(const std::string& _Key) const {
    for (const SkillTreeStatData& stat : m_Stats) {
        if (stat.m_Key == _Key) {
            // The saved value is a share, not a percentage: 0.25 gives a factor of 1.25.
            return 1.f + stat.GetValue();
        }
    }
    return 1.f;
}

void SkillTreeManager::AddStatOffset(const std::string& _Key, float _Percent) {
    const auto stat = std::find_if(m_Stats.begin(), m_Stats.end(),
                                   [&](const SkillTreeStatData& _Stat) { return _Stat.m_Key == _Key; });
    if (stat == m_Stats.end()) {
        engine::LogError("The stat " + _Key + " does not exists!");
        return;
    }
    stat->SetValue(stat->GetValue() + _Percent);
    if (PanelUI_SkillTree* panel = m_Panel.Get()) {
        panel->PlayStatUpgrade(static_cast<int>(stat - m_Stats.begin()));
    }
}

int SkillTreeManager::GetLevel() const {
    const SaveManager* save = SaveManager::Instance();
    return save != nullptr ? save->GetSkillTreeLevel() : 0;
}

void SkillTreeManager::OnBuyButton(const SkillTreeStepData& _Step) {
    SaveManager* save = SaveManager::Instance();
    CurrencyManager* currencies = CurrencyManager::Instance();
    const int level = GetLevel();
    // A damaged save may hold the largest level; there is no step after it to count.
    if (save == nullptr || currencies == nullptr || level == std::numeric_limits<int>::max()) {
        return;
    }
    // The price comes from the saved level and not from the step passed in, so callers must pass
    // the step at that level.
    const int price = GetPrice(level);
    if (StoredSoftCurrency() < price) {
        return;
    }
    _Step.Buy();
    RequestSound(SoundId::SkillStep);
    // This announces the change while the old level is still saved, so the refresh it triggers
    // compares with the old price. With 205 coins at level 0, 105 remain: enough for 100, but not
    // for the next price of 110. The refresh after the slide, or at once without one, corrects
    // this.
    currencies->SpendCurrency(GameCurrencyType::Soft, price);
    save->SetSkillTreeLevel(level + 1);
    // The step's effect, the spent currency and the new level reach the store together.
    save->ForceSave();
    // The step two places after the one bought enters the row; near the largest level there is none.
    const SkillTreeStepData* entering =
        level <= std::numeric_limits<int>::max() - 2 ? GetStep(level + 2) : nullptr;
    // Here level is still the one before the purchase: buying step 0 leaves 0, 1 and 2 as the last
    // bought, current and next steps, so step 2 slides in.
    PanelUI_SkillTree* panel = m_Panel.Get();
    if (panel != nullptr && entering != nullptr) {
        panel->PlayStepBuyAnim(*entering, level + 2, [this] { OnStepBuyAnimEnded(); });
    } else {
        RefreshStepBuyable();
    }
}

void SkillTreeManager::InitStepUIs() {
    const int level = GetLevel();
    const SkillTreeStepData* current = GetStep(level);
    const SkillTreeStepData* next = level < std::numeric_limits<int>::max() ? GetStep(level + 1) : nullptr;
    PanelUI_SkillTree* panel = m_Panel.Get();
    // The content check makes sure every level has a step; without one the row stays as it was.
    if (panel != nullptr && current != nullptr && next != nullptr) {
        // At level 0 there is no previous step, so the first argument is null; it is a pointer for
        // that reason, while the other two are references.
        panel->InitSteps(GetStep(level - 1), *current, *next, level);
    }
    // Runs even when the row could not be built, so the badge still follows the save.
    RefreshStepBuyable();
}

void SkillTreeManager::OnPanelChanged(PreparationView::Panel _Panel) {
    if (_Panel == PreparationView::Panel::SKILL_TREE) {
        InitStepUIs();
    }
}

void SkillTreeManager::RefreshStepBuyable() {
    // Without a save manager both the coins and the level read as 0, and the price of 100 keeps
    // the step unaffordable.
    m_StepBuyable = StoredSoftCurrency() >= GetPrice(GetLevel());
    if (PanelUI_SkillTree* panel = m_Panel.Get()) {
        panel->RefreshStepBuyable(m_StepBuyable);
    }
    if (PanelButtonUI* button = m_PanelButton.Get()) {
        button->EnableNotif(m_StepBuyable);
    }
}

void SkillTreeManager::OnCurrencyChanged(GameCurrencyType _CurrencyType) {
    // In-level coins can't pay for a step, so their changes need no refresh.
    if (_CurrencyType == GameCurrencyType::Soft) {
        RefreshStepBuyable();
    }
}

} // namespace game
