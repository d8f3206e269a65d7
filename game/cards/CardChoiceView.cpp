/*
 * Creates, removes and animates the card widgets of the choice screen. RegisterCard appends each
 * new widget to m_CardUIs, and the animation calls address widgets by their index in that list
 * until ClearCards empties it.
 */
#include "game/cards/CardChoiceView.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/CardUI.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<CardChoiceView>& CardChoiceView::Declaration() {
    using D = PanelDeclaration<CardChoiceView>;
    // Built once, on the first call, and shared by every instance, which is why it holds member
    // pointers and not the members of one view.
    static const D declaration{"CardChoiceView",
                               PanelRole::View,
                               {D::Element("m_CardContainer", &CardChoiceView::m_CardContainer),
                                D::Template("m_CardUIPrefab", "CardUI", &CardChoiceView::m_CardUIPrefab)}};
    return declaration;
}

CardUI* CardChoiceView::RegisterCard(CardData& _CardData) {
    engine::RectTransform* container = m_CardContainer.Get();
    // Without a container the cards go directly under the view's own transform.
    engine::Transform& parent = container != nullptr ? container->GetTransform() : GetTransform();
    CardUI* card =
        engine::CurrentContext().templates.Instantiate<CardUI>(GetScene(), m_CardUIPrefab, &parent);
    // A card that could not be created takes no place in the list, so indices count the registered
    // cards only.
    if (card == nullptr) {
        return nullptr;
    }
    card->Init(_CardData);
    m_CardUIs.emplace_back(card);
    return card;
}

void CardChoiceView::ClearCards() {
    for (const engine::Ref<CardUI>& card : m_CardUIs) {
        // A reference may have gone empty if its card was destroyed elsewhere.
        if (card) {
            GetScene().Destroy(card->GetGameObject());
        }
    }
    m_CardUIs.clear();
}

CardUI* CardChoiceView::DisableCard(int _Index) const {
    // Negative and too large indices give nullptr, which makes both animation calls do nothing.
    if (_Index < 0 || _Index >= static_cast<int>(m_CardUIs.size())) {
        return nullptr;
    }
    CardUI* card = m_CardUIs[static_cast<std::size_t>(_Index)].Get();
    if (card != nullptr) {
        card->SetButtonEnabled(false);
    }
    return card;
}

void CardChoiceView::PlaySelectAnim(int _Index) {
    if (CardUI* card = DisableCard(_Index)) {
        card->PlaySelectAnim();
    }
}

void CardChoiceView::PlaySkipAnim(int _Index) {
    if (CardUI* card = DisableCard(_Index)) {
        card->PlaySkipAnim();
    }
}

} // namespace game
