#pragma once

#include "engine/core/Ref.h"
#include "game/core/GamePhase.h"
#include "game/ui/View.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class TextLabel;
class Toggle;
} // namespace engine

namespace game {

class SoundSettingsUI;

template <class Owner>
struct PanelDeclaration;

/// The player's controls of a fight, beside the head-up display: the chapter being played ("Chapter 4")
/// and the soft currency owned, a pause button that opens a pause popup (resume, the vibration setting and
/// the sound rows of the settings popup), a hint over the empty choice board saying what the player waits
/// for, and a speed button that switches the game between 1× and 2× and remembers the choice. It is shown
/// while the fight runs and hidden when it ends. Pause and speed go through the game's pause-by-reason and
/// its game speed, so a card choice or the intro still stops time at either speed.
class FightControlsView : public View<FightControlsView> {
public:
    using View::View;

    /// The store key of the chosen speed (1 or 2).
    static constexpr const char* c_GameSpeedKey = "GameSpeed";
    static constexpr int c_FastSpeed = 2;

    /// The parts in content/ui/FightControlsView.json.
    static const PanelDeclaration<FightControlsView>& Declaration();

    void OnPauseButton();
    void OnResumeButton();
    void OnSpeedButton();
    void OnVibrationChanged(bool _IsOn);
    void OnGamePhaseChanged(GamePhase _Old, GamePhase _New);

    bool IsPausePopupShown() const;
    /// The speed in use: 1 or 2.
    int GetSpeed() const { return m_Speed; }
    /// What the hint over the board says; empty while the board holds offers.
    std::string GetBoardHint() const;
    SoundSettingsUI* GetSoundSettings() const { return m_SoundSettings.Get(); }

protected:
    void Awake() override;
    /// Keeps the board hint in step with the board and the coins.
    void Update() override;

private:
    /// Fills the texts from the game and the store and takes the remembered speed.
    void Refresh();
    void ApplySpeed(int _Speed);
    void ClosePausePopup();

    engine::Ref<engine::TextLabel> m_ChapterText;
    engine::Ref<engine::TextLabel> m_SoftText;
    engine::Ref<engine::Button> m_PauseButton;
    engine::Ref<engine::Button> m_SpeedButton;
    engine::Ref<engine::TextLabel> m_SpeedText;
    engine::Ref<engine::GameObject> m_PausePopup;
    engine::Ref<engine::Button> m_ResumeButton;
    engine::Ref<engine::Toggle> m_VibrationToggle;
    engine::Ref<engine::TextLabel> m_BoardHint;
    engine::Ref<SoundSettingsUI> m_SoundSettings;
    int m_Speed = 1;
    /// What the board hint was last set to say (see Update).
    bool m_HintShown = false;
    std::optional<int> m_HintMissing;
};

} // namespace game
