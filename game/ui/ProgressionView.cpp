/*
 * Pushes values handed in by callers into the widgets of the fight display and reads two of them
 * back. The declaration ties each layout name to a member reference, and the setters and getters
 * go through those references. Each access tests its reference first, so one absent part is
 * skipped while the others still update. No fight state is kept here: the widgets hold the last
 * values shown, and a caller has to push again after a change.
 */
#include "game/ui/ProgressionView.h"

#include "engine/math/Rounding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/GameLinks.h"
#include "game/ui/PanelParts.h"

#include <algorithm>

namespace game {

// Only the life is floored at 0; the total is printed as given. Halves go to the even neighbour,
// so 12.5 of 100 reads "12/100", and -3 of 100 reads "0/100".
std::string FormatLifeOverTotal(float _Life, float _TotalLife) {
    return std::to_string(engine::RoundHalfToEven(std::max(_Life, 0.f))) + "/" +
           std::to_string(engine::RoundHalfToEven(_TotalLife));
}

const PanelDeclaration<ProgressionView>& ProgressionView::Declaration() {
    using D = PanelDeclaration<ProgressionView>;
    // Built on the first call and shared by all later ones, so the returned reference stays valid.
    static const D declaration{
        "ProgressionView",
        PanelRole::View,
        {D::Element("m_WaveContainer", &ProgressionView::m_WaveContainer),
         D::Element("m_WaveFill", &ProgressionView::m_WaveFill),
         D::Element("m_WaveText", &ProgressionView::m_WaveText),
         D::Element("m_LifeFillBar", &ProgressionView::m_LifeFillBar),
         D::Element("m_LifeText", &ProgressionView::m_LifeText),
         D::Button<&ProgressionView::OnRerollButton>("m_RerollButton", &ProgressionView::m_RerollButton),
         D::Element("m_RerollCurrencyIcon", &ProgressionView::m_RerollCurrencyIcon),
         D::Element("m_RerollNeedText", &ProgressionView::m_RerollNeedText)}};
    return declaration;
}

void ProgressionView::Awake() {
    View::Awake();
    // The icon depends on the currency kind alone, which is why RefreshRerollButton rewrites the
    // price text but not the icon.
    if (engine::Image* icon = m_RerollCurrencyIcon.Get()) {
        icon->SetSprite(CurrencyIcon(GameCurrencyType::InLevel));
    }
}

void ProgressionView::SetWaveText(const std::string& _WaveStr) {
    if (engine::TextLabel* text = m_WaveText.Get()) {
        text->SetText(_WaveStr);
    }
}

void ProgressionView::SetWaveFill(float _Fill) {
    if (engine::Image* fill = m_WaveFill.Get()) {
        fill->SetFillAmount(_Fill);
    }
}

void ProgressionView::RefreshLife(float _Life, float _TotalLife) {
    if (engine::Image* bar = m_LifeFillBar.Get()) {
        // A total of 0 shows an empty bar rather than a share of nothing.
        bar->SetFillAmount(_TotalLife != 0.f ? std::clamp(_Life / _TotalLife, 0.f, 1.f) : 0.f);
    }
    // The text is not capped as the bar is: 1400 of 1300 fills the bar to 1 but reads "1400/1300".
    if (engine::TextLabel* text = m_LifeText.Get()) {
        text->SetText(FormatLifeOverTotal(_Life, _TotalLife));
    }
}

void ProgressionView::RefreshRerollButton(bool _Interactable, const std::string& _NeedStr) {
    if (engine::Button* button = m_RerollButton.Get()) {
        button->SetInteractable(_Interactable);
    }
    if (engine::TextLabel* need = m_RerollNeedText.Get()) {
        need->SetText(_NeedStr);
    }
}

void ProgressionView::OnRerollButton() {
    RequestReroll();
}

void ProgressionView::EnableWaveContainer(bool _Enable) {
    if (engine::GameObject* container = m_WaveContainer.Get()) {
        container->SetActive(_Enable);
    }
}

void ProgressionView::EnableRerollButton(bool _Enable) {
    // Switches the button's whole object, whereas RefreshRerollButton leaves it in place and sets
    // only whether it reacts.
    if (engine::Button* button = m_RerollButton.Get()) {
        button->GetGameObject().SetActive(_Enable);
    }
}

std::string ProgressionView::GetWaveText() const {
    const engine::TextLabel* text = m_WaveText.Get();
    return text != nullptr ? text->GetText() : std::string();
}

float ProgressionView::GetWaveFill() const {
    const engine::Image* fill = m_WaveFill.Get();
    return fill != nullptr ? fill->GetFillAmount() : 0.f;
}

} // namespace game
