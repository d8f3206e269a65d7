/*
 * Shows two currency counters, each with a container that is switched on or off and a text that is
 * set separately. Callers pass finished strings; no amount is stored or formatted here, so the
 * text getters read back from the labels themselves. Parts are checked at each use: a missing one
 * makes a setter do nothing and a getter return an empty string or a zero position.
 */
#include "game/ui/CurrencyView.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/GameLinks.h"
#include "game/ui/PanelParts.h"

#include <algorithm>

namespace game {

const PanelDeclaration<CurrencyView>& CurrencyView::Declaration() {
    using D = PanelDeclaration<CurrencyView>;
    static const D declaration{"CurrencyView",
                               PanelRole::View,
                               {D::Element("m_ILCContainer", &CurrencyView::m_ILCContainer),
                                D::Element("m_ILCImage", &CurrencyView::m_ILCImage),
                                D::Element("m_ILCText", &CurrencyView::m_ILCText),
                                D::Element("m_SCContainer", &CurrencyView::m_SCContainer),
                                D::Element("m_SCImage", &CurrencyView::m_SCImage),
                                D::Element("m_SCText", &CurrencyView::m_SCText)}};
    return declaration;
}

void CurrencyView::Awake() {
    View::Awake();
    if (engine::Image* image = m_SCImage.Get()) {
        // Without a currency manager at this moment CurrencyIcon returns an empty name, and this
        // class does not ask for the sprite again later.
        image->SetSprite(CurrencyIcon(GameCurrencyType::Soft));
    }
}

namespace {

void SetActiveIfAlive(const engine::Ref<engine::GameObject>& _Object, bool _Active) {
    if (engine::GameObject* object = _Object.Get()) {
        object->SetActive(_Active);
    }
}

void SetTextIfAlive(const engine::Ref<engine::TextLabel>& _Label, const std::string& _Text) {
    if (engine::TextLabel* label = _Label.Get()) {
        label->SetText(_Text);
    }
}

} // namespace

void CurrencyView::EnableILC(bool _Enable) {
    SetActiveIfAlive(m_ILCContainer, _Enable);
}

void CurrencyView::SetILC(const std::string& _CurrencyStr) {
    SetTextIfAlive(m_ILCText, _CurrencyStr);
}

void CurrencyView::EnableSC(bool _Enable) {
    SetActiveIfAlive(m_SCContainer, _Enable);
}

void CurrencyView::SetSC(const std::string& _CurrencyStr) {
    SetTextIfAlive(m_SCText, _CurrencyStr);
}

glm::vec2 CurrencyView::GetILCScreenPos() const {
    return ScreenShare(m_ILCText.Get());
}

glm::vec2 CurrencyView::GetSCScreenPos() const {
    return ScreenShare(m_SCText.Get());
}

glm::vec2 CurrencyView::ScreenShare(const engine::TextLabel* _Text) {
    if (_Text == nullptr) {
        // Zero is also a valid result for a label at the origin, so a caller cannot tell the two
        // cases apart from the value.
        return glm::vec2(0.f);
    }
    const engine::ScreenSize screen = engine::CurrentContext().screen;
    const glm::vec2 position = glm::vec2(_Text->GetTransform().GetPosition());
    // A label at (540, 480) on a 1080 by 1920 screen gives (0.5, 0.25). The lower bound of 1
    // prevents a division by zero while the screen has no size.
    return position / glm::vec2(std::max(screen.width, 1), std::max(screen.height, 1));
}

std::string CurrencyView::GetILCText() const {
    return m_ILCText ? m_ILCText->GetText() : std::string();
}

std::string CurrencyView::GetSCText() const {
    return m_SCText ? m_SCText->GetText() : std::string();
}

} // namespace game
