#pragma once

#include "engine/core/Ref.h"
#include "game/ui/View.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

namespace game {

class CardData;
template <class Owner>
struct PanelDeclaration;
class CardUI;

/// The card choice screen: the cards of one offer side by side in their container. The card manager
/// fills it, shows it and hides it; its cards stay until the next offer clears them.
class CardChoiceView : public View<CardChoiceView> {
public:
    using View::View;

    /// The screen's parts in content/ui/CardChoiceView.json: the container the cards are laid out in,
    /// and the card template.
    static const PanelDeclaration<CardChoiceView>& Declaration();

    /// Adds a card for the offer, after the ones already there; nullptr when the template fails.
    CardUI* RegisterCard(CardData& _CardData);
    /// Destroys every card of the screen.
    void ClearCards();
    /// Card _Index can no longer be pressed, and plays its pick animation.
    void PlaySelectAnim(int _Index);
    /// Card _Index can no longer be pressed, and darkens.
    void PlaySkipAnim(int _Index);
    /// The cards, in registration order (that of the offer).
    const std::vector<engine::Ref<CardUI>>& GetCardUIs() const { return m_CardUIs; }

private:
    /// The card at _Index, made unpressable; nullptr when there is none.
    CardUI* DisableCard(int _Index) const;

    engine::Ref<engine::RectTransform> m_CardContainer;
    std::string m_CardUIPrefab;
    std::vector<engine::Ref<CardUI>> m_CardUIs;
};

} // namespace game
