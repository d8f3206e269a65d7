/*
 * Fills two containers from templates: stat rows addressed by index, and a row of step entries
 * held in four references (old, current, next, pending). InitSteps builds the resting row.
 * PlayStepBuyAnim adds a pending entry one place beyond the next and starts the Slide coroutine,
 * which moves all four each frame and ends in EndStepBuy, where the references shift by one place.
 * PlayStepBuyAnim sets m_IsPending and EndStepBuy clears it, which is how OnDisable knows that a
 * slide still has to be finished.
 */
#include "game/ui/PanelUI_SkillTree.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/TimedProgress.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/SkillTreeManager.h"
#include "game/progression/SkillTreeStatData.h"
#include "game/ui/PanelParts.h"
#include "game/ui/SkillTreeStatUI.h"

#include <string>

namespace game {

namespace {

// Y and z are set to 0, so the row runs along the container's x axis. An empty reference is
// skipped, which lets Slide and EndStepBuy pass the old entry even when there is none, as at level
// 0.
void Place(const engine::Ref<SkillTreeStepUI>& _Entry, float _X, float _Scale) {
    if (SkillTreeStepUI* entry = _Entry.Get()) {
        entry->GetTransform().SetLocalPosition({_X, 0.f, 0.f});
        entry->GetTransform().SetLocalScale(glm::vec3(_Scale));
    }
}

// Destroys the whole game object that carries the entry. The reference itself is not changed, so
// the caller has to reassign it.
void DestroyEntry(const engine::Ref<SkillTreeStepUI>& _Entry) {
    if (SkillTreeStepUI* entry = _Entry.Get()) {
        entry->GetScene().Destroy(entry->GetGameObject());
    }
}

engine::Transform& ContainerOf(const engine::Ref<engine::RectTransform>& _Container,
                               engine::Transform& _Fallback) {
    engine::RectTransform* container = _Container.Get();
    return container != nullptr ? container->GetTransform() : _Fallback;
}

} // namespace

const PanelDeclaration<PanelUI_SkillTree>& PanelUI_SkillTree::Declaration() {
    using D = PanelDeclaration<PanelUI_SkillTree>;
    using Self = PanelUI_SkillTree;
    // Built on the first call and shared by all later ones.
    static const D declaration{"PanelUI_SkillTree",
                               PanelRole::Part,
                               {D::Element("m_StatContainer", &Self::m_StatContainer),
                                D::Template("m_StatUIPrefab", "SkillTreeStatUI", &Self::m_StatUIPrefab),
                                D::Element("m_StepContainer", &Self::m_StepContainer),
                                D::Template("m_StepUIPrefab", "SkillTreeStepUI", &Self::m_StepUIPrefab),
                                D::Number("m_StepXOffset", &Self::m_StepXOffset, 0.f),
                                D::Number("m_StepScaleFactor", &Self::m_StepScaleFactor, 0.f),
                                D::Number("m_StepBuyAnimDuration", &Self::m_StepBuyAnimDuration, 0.f),
                                D::CurveField("m_StepBuyAnimCurve", &Self::m_StepBuyAnimCurve)}};
    return declaration;
}

void PanelUI_SkillTree::RegisterStat(const SkillTreeStatData& _StatData) {
    auto* row = engine::CurrentContext().templates.Instantiate<SkillTreeStatUI>(
        GetScene(), m_StatUIPrefab, &ContainerOf(m_StatContainer, GetTransform()));
    // A row that could not be created takes no place in m_StatUIs, so the next row that succeeds
    // gets the index this one would have had.
    if (row == nullptr) {
        return;
    }
    row->Init(_StatData);
    m_StatUIs.emplace_back(row);
}

void PanelUI_SkillTree::SetStatValue(int _Index, const std::string& _ValueStr) {
    // The range is checked while the index is still signed: -1 cast to std::size_t would become a
    // huge index.
    if (_Index >= 0 && _Index < static_cast<int>(m_StatUIs.size())) {
        if (SkillTreeStatUI* row = m_StatUIs[static_cast<std::size_t>(_Index)].Get()) {
            row->SetValue(_ValueStr);
        }
    }
}

void PanelUI_SkillTree::PlayStatUpgrade(int _Index) {
    if (_Index >= 0 && _Index < static_cast<int>(m_StatUIs.size())) {
        if (SkillTreeStatUI* row = m_StatUIs[static_cast<std::size_t>(_Index)].Get()) {
            row->PlayUpgradeAnim();
        }
    }
}

SkillTreeStepUI* PanelUI_SkillTree::CreateStepUI(const SkillTreeStepData& _Data, int _LevelIndex,
                                                 float _XOffset, SkillTreeStepUI::State _State) {
    auto* entry = engine::CurrentContext().templates.Instantiate<SkillTreeStepUI>(
        GetScene(), m_StepUIPrefab, &ContainerOf(m_StepContainer, GetTransform()));
    if (entry == nullptr) {
        return nullptr;
    }
    const SkillTreeManager* tree = SkillTreeManager::Instance();
    // Without a skill tree manager the entry is still made, with a price of 0.
    const int price = tree != nullptr ? tree->GetPrice(_LevelIndex) : 0;
    // Levels count from 0 in code and from 1 on screen: _LevelIndex 4 shows "Lvl 5" with the price
    // of index 4.
    entry->Init(_Data, "Lvl " + std::to_string(_LevelIndex + 1), std::to_string(price));
    const bool side = _State != SkillTreeStepUI::State::ACTIVE;
    Place(engine::Ref<SkillTreeStepUI>(entry), _XOffset, side ? m_StepScaleFactor : 1.f);
    entry->SetState(_State);
    return entry;
}

void PanelUI_SkillTree::Clear() {
    for (const engine::Ref<SkillTreeStepUI>& entry : {m_OldStepUI, m_CurrentStepUI, m_NextStepUI}) {
        DestroyEntry(entry);
    }
    // After a finished slide the pending and next references name the same entry, which the loop
    // above has already handled. Only a separate pending entry, as during a slide, is destroyed
    // here.
    if (m_PendingStepUI.Get() != m_NextStepUI.Get()) {
        DestroyEntry(m_PendingStepUI);
    }
    m_OldStepUI = nullptr;
    m_CurrentStepUI = nullptr;
    m_NextStepUI = nullptr;
    m_PendingStepUI = nullptr;
}

void PanelUI_SkillTree::InitSteps(const SkillTreeStepData* _OldStep, const SkillTreeStepData& _CurrentStep,
                                  const SkillTreeStepData& _NextStep, int _LevelIndex) {
    // Empties the row first, so a rebuild leaves no earlier entries behind and m_OldStepUI stays
    // null when _OldStep is null. With an offset of 300 and _LevelIndex 3, the row becomes "Lvl 3"
    // at -300, "Lvl 4" at 0 and "Lvl 5" at 300.
    Clear();
    const float offset = m_StepXOffset;
    if (_OldStep != nullptr) {
        m_OldStepUI = CreateStepUI(*_OldStep, _LevelIndex - 1, -offset, SkillTreeStepUI::State::VALIDATED);
    }
    m_CurrentStepUI = CreateStepUI(_CurrentStep, _LevelIndex, 0.f, SkillTreeStepUI::State::ACTIVE);
    m_NextStepUI = CreateStepUI(_NextStep, _LevelIndex + 1, offset, SkillTreeStepUI::State::LOCKED);
}

void PanelUI_SkillTree::RefreshStepBuyable(bool _IsBuyable) {
    if (SkillTreeStepUI* current = m_CurrentStepUI.Get()) {
        current->SetBuyable(_IsBuyable);
    }
}

void PanelUI_SkillTree::PlayStepBuyAnim(const SkillTreeStepData& _NextStep, int _NextLevelIndex,
                                        std::function<void()> _OnEnded) {
    // Set before the sequence starts, so that hiding the panel at any point of the slide makes
    // OnDisable complete the shift.
    m_IsPending = true;
    // The pending reference may still name the right entry of the last slide: it is only replaced.
    m_PendingStepUI =
        CreateStepUI(_NextStep, _NextLevelIndex, 2.f * m_StepXOffset, SkillTreeStepUI::State::LOCKED);
    // The bought entry is validated before it starts to move, while the next one stays LOCKED
    // until EndStepBuy.
    if (SkillTreeStepUI* bought = m_CurrentStepUI.Get()) {
        bought->SetState(SkillTreeStepUI::State::VALIDATED);
    }
    StartSequence(Slide(std::move(_OnEnded)));
}

// Runs on unscaled time, with the curve turning progress into the share a of one step. With an
// offset of 300, a side scale of 0.75 and a = 0.5, the old entry is at -450, the current at -150
// with scale 0.875, the next at 150 with scale 0.875 and the pending one at 450.
engine::Sequence PanelUI_SkillTree::Slide(std::function<void()> _OnEnded) {
    const engine::Time& time = engine::CurrentContext().time;
    const float step = m_StepXOffset;
    const float side = m_StepScaleFactor;
    float progress = 0.f;
    while (progress < 1.f) {
        progress = engine::AdvanceProgress(progress, time.GetUnscaledDeltaTime(), m_StepBuyAnimDuration);
        const float a = engine::ClampedWeight(m_StepBuyAnimCurve, progress);
        Place(m_OldStepUI, -step - a * step, side);
        Place(m_CurrentStepUI, -a * step, glm::mix(1.f, side, a));
        Place(m_NextStepUI, step - a * step, glm::mix(side, 1.f, a));
        Place(m_PendingStepUI, 2.f * step - a * step, side);
        co_await engine::NextFrame();
    }
    EndStepBuy();
    // Called last, when the references have shifted and IsPending is false again. An empty
    // function is accepted.
    if (_OnEnded) {
        _OnEnded();
    }
}

// Moves each reference one place to the left. The order matters: the old entry is destroyed before
// its reference is overwritten, and each later reference is copied on before it receives its own
// new value.
void PanelUI_SkillTree::EndStepBuy() {
    m_IsPending = false;
    DestroyEntry(m_OldStepUI);
    m_OldStepUI = m_CurrentStepUI;
    m_CurrentStepUI = m_NextStepUI;
    // The pending reference stays: the next slide or clear replaces it.
    m_NextStepUI = m_PendingStepUI;
    if (SkillTreeStepUI* current = m_CurrentStepUI.Get()) {
        current->SetState(SkillTreeStepUI::State::ACTIVE);
    }
    // Where the slide ends; a slide cut short by hiding the panel leaves the row in place too.
    Place(m_OldStepUI, -m_StepXOffset, m_StepScaleFactor);
    Place(m_CurrentStepUI, 0.f, 1.f);
    Place(m_NextStepUI, m_StepXOffset, m_StepScaleFactor);
}

void PanelUI_SkillTree::OnDisable() {
    if (m_IsPending) {
        // Stopped first, so that Slide cannot resume and call EndStepBuy a second time, which
        // would shift the row by two places.
        StopAllSequences();
        EndStepBuy();
    }
}

} // namespace game
