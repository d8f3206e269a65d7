#include "game/ui/EndView.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/ui/CurrencyLine.h"
#include "game/ui/GameLinks.h"

namespace game {

namespace {

void SetActiveIfAlive(const engine::Ref<engine::GameObject>& _Object, bool _Active) {
    if (engine::GameObject* object = _Object.Get()) {
        object->SetActive(_Active);
    }
}

} // namespace

void EndView::SetParts(const Parts& _Parts) {
    m_WinContainer = engine::Ref<engine::GameObject>(_Parts.winContainer);
    m_FailContainer = engine::Ref<engine::GameObject>(_Parts.failContainer);
    m_ContinueButton = engine::Ref<engine::GameObject>(_Parts.continueButton);
    m_RewardPanel = engine::Ref<engine::GameObject>(_Parts.rewardPanel);
    m_RewardContainer = engine::Ref<engine::RectTransform>(_Parts.rewardContainer);
    m_RewardPrefab = _Parts.rewardPrefab;
}

void EndView::Init(bool _Won) {
    m_Won = _Won;
    SetActiveIfAlive(m_WinContainer, _Won);
    SetActiveIfAlive(m_FailContainer, !_Won);
}

void EndView::EnableContinueButton(bool _Enable) {
    m_ContinueEnabled = _Enable;
    SetActiveIfAlive(m_ContinueButton, _Enable);
}

void EndView::EnableRewardPanel(bool _Enable) {
    m_RewardPanelEnabled = _Enable;
    SetActiveIfAlive(m_RewardPanel, _Enable);
}

CurrencyLine* EndView::RegisterReward(GameCurrencyType _Type, int _Amount) {
    m_Rewards.emplace_back(_Type, _Amount);
    const engine::RectTransform* container = m_RewardContainer.Get();
    CurrencyLine* line = CurrencyLine::Create(
        GetScene(), m_RewardPrefab, container != nullptr ? container->GetTransform() : GetTransform());
    if (line == nullptr) {
        return nullptr;
    }
    line->SetIcon(CurrencyIcon(_Type));
    line->SetCount(_Amount);
    return line;
}

const engine::Button* EndView::GetContinueButton() const {
    const engine::GameObject* button = m_ContinueButton.Get();
    return button != nullptr ? button->GetComponent<engine::Button>() : nullptr;
}

void EndView::OnContinueButton() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnEndContinueButton();
    }
}

} // namespace game
