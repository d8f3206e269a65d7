#pragma once

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/tutorial/TutoCharacterStance.h"
#include "game/tutorial/TutoStep.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

namespace game {

class AllyUnitData;
class TutoView;

/// The upgrade tutorial of the preparation screen, played once, the first time a unit kind can level
/// up. It walks through four taps: the upgrade panel's button, the kind's entry in that panel, the unit
/// popup's upgrade button and the popup's close button. The overlay's input filter keeps every other
/// touch away; a highlight over the real control catches the tap, the step does that control's work
/// itself and moves on, while a hand glides from a fixed point of the screen to the control. Time is
/// not stopped.
class TutoStep_Upgrade : public TutoStep {
public:
    enum class Phase : std::int32_t {
        PanelUpgrade = 0,
        AllyUnit = 1,
        UpgradeUnit = 2,
        Close = 3,
        End = 4,
    };

    /// The authored texts, highlight sizes and the hands' start point.
    struct Settings {
        /// Where every hand starts, as shares of the screen's width and height from its bottom left.
        glm::vec2 m_HandFromPosPercent{0.5f};
        glm::vec2 m_PanelButtonMaskSize{0.f};
        /// The text of the first two taps.
        TutoLine m_PanelUpgradeLine;
        glm::vec2 m_AllyUnitMaskSize{0.f};
        TutoLine m_UpgradeUnitLine;
        glm::vec2 m_UpgradeMaskSize{0.f};
        TutoLine m_CloseLine;
        glm::vec2 m_CloseMaskSize{0.f};

        static Settings Read(const engine::JsonReader& _Reader);
    };

    using TutoStep::TutoStep;

    void SetSettings(Settings _Settings) { m_Settings = std::move(_Settings); }
    const Settings& GetSettings() const { return m_Settings; }
    /// The kind to level up; the tutorial manager sets it before Play.
    void SetAllyUnit(AllyUnitData* _AllyUnit) { m_AllyUnit = _AllyUnit; }
    AllyUnitData* GetAllyUnit() const { return m_AllyUnit; }

    /// Highlights the upgrade panel's button.
    void Play() override;
    /// A tap inside the current highlight: the highlighted control's work, then the next phase.
    void OnMaskButton(int _Param);

    Phase GetPhase() const { return m_Phase; }
    /// The control the highlight on screen lies over, for whoever follows the tutorial: the upgrade
    /// panel's button, the kind's entry, the popup's upgrade or close button. Nothing while the step
    /// is not running or waits a frame between two phases.
    engine::RectTransform* GetHighlightedControl() const;

private:
    /// Clears the overlay's highlights and hands and shows the phase's; End hides the overlay and saves
    /// the step as done. A guiding phase whose control is missing cannot be taught: the step ends.
    void ChangePhase(Phase _Phase);
    void WaitFrameThen(Phase _Phase);
    /// Lets the control's work show (a panel opened, a popup filled) before the next highlight is placed.
    engine::Sequence WaitAndChangePhase(Phase _Phase);
    /// The control the phase highlights, or nullptr.
    engine::RectTransform* ControlOf(Phase _Phase) const;
    /// The overlay's guiding state for one tap: the filter on, one highlight catching taps over the
    /// control (following it when _Follow), a hand gliding to it and the phase's line.
    void ShowTap(TutoView& _View, engine::RectTransform& _Control, bool _Follow, const glm::vec2& _MaskSize,
                 const TutoLine& _Line, TutoCharacterStance _Stance);

    Settings m_Settings;
    Phase m_Phase = Phase::PanelUpgrade;
    AllyUnitData* m_AllyUnit = nullptr;
    engine::Ref<engine::RectTransform> m_HighlightedControl;
    bool m_IsWaiting = false;
};

} // namespace game
