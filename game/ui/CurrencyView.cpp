#include "game/ui/CurrencyView.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/GameLinks.h"

#include <algorithm>

namespace game {

void CurrencyView::SetParts(const Parts& _Parts) {
    m_ILCContainer = engine::Ref<engine::GameObject>(_Parts.ilcContainer);
    m_ILCImage = engine::Ref<engine::Image>(_Parts.ilcImage);
    m_ILCText = engine::Ref<engine::TextLabel>(_Parts.ilcText);
    m_SCContainer = engine::Ref<engine::GameObject>(_Parts.scContainer);
    m_SCImage = engine::Ref<engine::Image>(_Parts.scImage);
    m_SCText = engine::Ref<engine::TextLabel>(_Parts.scText);
}

void CurrencyView::Awake() {
    View::Awake();
    if (engine::Image* image = m_SCImage.Get()) {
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
        return glm::vec2(0.f);
    }
    const engine::ScreenSize screen = engine::CurrentContext().screen;
    const glm::vec2 position = glm::vec2(_Text->GetTransform().GetPosition());
    return position / glm::vec2(std::max(screen.width, 1), std::max(screen.height, 1));
}

std::string CurrencyView::GetILCText() const {
    return m_ILCText ? m_ILCText->GetText() : std::string();
}

std::string CurrencyView::GetSCText() const {
    return m_SCText ? m_SCText->GetText() : std::string();
}

} // namespace game
