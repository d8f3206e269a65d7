#include "game/ui/ProgressionView.h"

#include "engine/math/Rounding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/GameLinks.h"

#include <algorithm>

namespace game {

std::string FormatLifeOverTotal(float _Life, float _TotalLife) {
    return std::to_string(engine::RoundHalfToEven(std::max(_Life, 0.f))) + "/" +
           std::to_string(engine::RoundHalfToEven(_TotalLife));
}

void ProgressionView::SetParts(const Parts& _Parts) {
    m_WaveContainer = engine::Ref<engine::GameObject>(_Parts.waveContainer);
    m_WaveFill = engine::Ref<engine::Image>(_Parts.waveFill);
    m_WaveText = engine::Ref<engine::TextLabel>(_Parts.waveText);
    m_LifeFillBar = engine::Ref<engine::Image>(_Parts.lifeFillBar);
    m_LifeText = engine::Ref<engine::TextLabel>(_Parts.lifeText);
    m_RerollButton = engine::Ref<engine::Button>(_Parts.rerollButton);
    m_RerollCurrencyIcon = engine::Ref<engine::Image>(_Parts.rerollCurrencyIcon);
    m_RerollNeedText = engine::Ref<engine::TextLabel>(_Parts.rerollNeedText);
}

void ProgressionView::Awake() {
    View::Awake();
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
