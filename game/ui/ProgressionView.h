#pragma once

#include "engine/core/Ref.h"
#include "game/ui/View.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
} // namespace engine

namespace game {

template <class Owner>
struct PanelDeclaration;

/// The head-up display of the fight: the wave counter with its fill bar, the raft's life bar with its
/// numbers, and the reroll button of the choice board with its price.
class ProgressionView : public View<ProgressionView> {
public:
    using View::View;

    /// The parts of the display in content/ui/ProgressionView.json.
    static const PanelDeclaration<ProgressionView>& Declaration();

    void SetWaveText(const std::string& _WaveStr);
    void SetWaveFill(float _Fill);
    /// What the wave counter shows: its text and its bar's fill (empty and 0 without the parts).
    std::string GetWaveText() const;
    float GetWaveFill() const;
    /// The bar shows the share of life left (0 to 1); the text the life, never below 0, and the total,
    /// each rounded half to even: "1300/1300", "0/1300".
    void RefreshLife(float _Life, float _TotalLife);
    void RefreshRerollButton(bool _Interactable, const std::string& _NeedStr);
    void OnRerollButton();
    /// The reroll button, or nullptr without the parts.
    engine::Button* GetRerollButton() const { return m_RerollButton.Get(); }
    void EnableWaveContainer(bool _Enable);
    void EnableRerollButton(bool _Enable);

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> m_WaveContainer;
    engine::Ref<engine::Image> m_WaveFill;
    engine::Ref<engine::TextLabel> m_WaveText;
    engine::Ref<engine::Image> m_LifeFillBar;
    engine::Ref<engine::TextLabel> m_LifeText;
    engine::Ref<engine::Button> m_RerollButton;
    engine::Ref<engine::Image> m_RerollCurrencyIcon;
    engine::Ref<engine::TextLabel> m_RerollNeedText;
};

/// The life text of the display: life clamped to at least 0 and the total, rounded half to even.
std::string FormatLifeOverTotal(float _Life, float _TotalLife);

} // namespace game
