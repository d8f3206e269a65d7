/*
 * Records what the chapter flow asks for and mirrors it onto the end screen's parts. The outcome,
 * the two enabled flags and the reward list are written even when the matching part is missing, so
 * their getters report what was requested, not what is drawn. Reward lines are made by
 * CurrencyLine::Create, and a press on the continue button is handed to the Chapter.
 */
#include "game/ui/EndView.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Chapter.h"
#include "game/ui/CurrencyLine.h"
#include "game/ui/GameLinks.h"
#include "game/ui/PanelParts.h"

namespace game {

namespace {

void SetActiveIfAlive(const engine::Ref<engine::GameObject>& _Object, bool _Active) {
    if (engine::GameObject* object = _Object.Get()) {
        object->SetActive(_Active);
    }
}

} // namespace

const PanelDeclaration<EndView>& EndView::Declaration() {
    using D = PanelDeclaration<EndView>;
    static const D declaration{
        "EndView",
        PanelRole::View,
        {D::Element("m_WinContainer", &EndView::m_WinContainer),
         D::Element("m_FailContainer", &EndView::m_FailContainer),
         D::Button<&EndView::OnContinueButton>("m_ContinueButton", &EndView::m_ContinueButton),
         D::Element("m_RewardPanel", &EndView::m_RewardPanel),
         D::Element("m_RewardContainer", &EndView::m_RewardContainer),
         D::Template("m_RewardPrefab", "CurrencyLine", &EndView::m_RewardPrefab)}};
    return declaration;
}

void EndView::Init(bool _Won) {
    m_Won = _Won;
    SetActiveIfAlive(m_WinContainer, _Won);
    SetActiveIfAlive(m_FailContainer, !_Won);
}

void EndView::EnableContinueButton(bool _Enable) {
    m_ContinueEnabled = _Enable;
    if (engine::Button* button = m_ContinueButton.Get()) {
        button->GetGameObject().SetActive(_Enable);
    }
}

void EndView::EnableRewardPanel(bool _Enable) {
    m_RewardPanelEnabled = _Enable;
    SetActiveIfAlive(m_RewardPanel, _Enable);
}

CurrencyLine* EndView::RegisterReward(GameCurrencyType _Type, int _Amount) {
    // Recorded before the line is built, so the reward stays in GetRewards even when nullptr is
    // returned. Entries are not merged: 10 and then 5 of one type give two pairs and two lines.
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

void EndView::OnContinueButton() {
    if (Chapter* game = Chapter::Instance()) {
        game->OnEndContinueButton();
    }
}

} // namespace game
