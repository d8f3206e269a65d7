/*
 * Leads the player through four taps: the upgrade panel's button, an ally unit's entry, the
 * popup's upgrade button and its close button. For each phase ChangePhase finds the control and
 * ShowTap puts a highlight, a hand and a text on it. A tap in the highlight reaches OnMaskButton,
 * which carries out the control's action itself and moves to the next phase, at once or one frame
 * later. m_IsWaiting blocks taps during that frame. If the overlay or the control cannot be found,
 * the step ends and is saved as done.
 */
#include "game/tutorial/TutoStep_Upgrade.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/AllyUnitManager.h"
#include "game/tutorial/TutoHandUI.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/AllyUnitPopup.h"
#include "game/ui/AllyUnitUI.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PanelUI_Upgrade.h"
#include "game/ui/PreparationView.h"

namespace game {

namespace {

// Accepts nullptr and passes it on, so ControlOf can chain lookups and ChangePhase has a single
// null to test.
engine::RectTransform* RectOf(const engine::Component* _Element) {
    return _Element != nullptr ? _Element->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

// Uses the middle of the rectangle, not the transform's position, which depends on the pivot.
glm::vec3 CentreOf(const engine::RectTransform& _Rect) {
    return glm::vec3(_Rect.GetWorldRect().Center(), 0.f);
}

/// The hands' start: shares of the screen's width and height, as an interface position.
glm::vec3 HandStart(const glm::vec2& _Percent) {
    const engine::ScreenSize& screen = engine::CurrentContext().screen;
    // Shares of {0.5, 0.25} on a 1920 by 1080 screen give (960, 270, 0). The screen size is read
    // at each call, so a resize counts from the next hand on.
    return {_Percent.x * static_cast<float>(screen.width), _Percent.y * static_cast<float>(screen.height),
            0.f};
}

using Settings = TutoStep_Upgrade::Settings;

/// How a guiding phase shows its tap: the highlight's size, the line, the character's stance, and whether
/// the highlight follows the control (the panel button moves while the bar animates its selection).
struct TapGuide {
    // Pointers to members name the fields to use, not their values, so one constant table serves
    // whatever settings the step was given.
    glm::vec2 Settings::*maskSize;
    TutoStep::TutoLine Settings::*line;
    TutoCharacterStance stance;
    bool follow;
};

/// By guiding phase, in the phases' order. The entry shows the panel button's text again.
constexpr TapGuide c_TapGuides[] = {
    {&Settings::m_PanelButtonMaskSize, &Settings::m_PanelUpgradeLine, TutoCharacterStance::CONGRATS, true},
    {&Settings::m_AllyUnitMaskSize, &Settings::m_PanelUpgradeLine, TutoCharacterStance::ACTION, false},
    {&Settings::m_UpgradeMaskSize, &Settings::m_UpgradeUnitLine, TutoCharacterStance::ACTION, false},
    {&Settings::m_CloseMaskSize, &Settings::m_CloseLine, TutoCharacterStance::CONGRATS, false},
};

} // namespace

TutoStep_Upgrade::Settings TutoStep_Upgrade::Settings::Read(const engine::JsonReader& _Reader) {
    Settings settings;
    settings.m_HandFromPosPercent = _Reader.Required<glm::vec2>("m_HandFromPosPercent");
    const glm::vec2 from = settings.m_HandFromPosPercent;
    // Both ends are allowed: 0 and 1 pass, 1.2 does not. Writing the range as a negated test also
    // refuses a value that is not a number.
    if (_Reader.Has("m_HandFromPosPercent") &&
        !(from.x >= 0.f && from.x <= 1.f && from.y >= 0.f && from.y <= 1.f)) {
        _Reader.Child("m_HandFromPosPercent")
            .Fail("shares of the screen's width and height, each from 0 to 1");
    }
    settings.m_PanelUpgradeLine = _Reader.Required<TutoLine>("m_PanelUpgradeLine");
    settings.m_UpgradeUnitLine = _Reader.Required<TutoLine>("m_UpgradeUnitLine");
    settings.m_CloseLine = _Reader.Required<TutoLine>("m_CloseLine");
    // Pairs each field name with its member, so that reading and checking share one loop and a new
    // size needs only a new row.
    const std::pair<const char*, glm::vec2 Settings::*> sizes[] = {
        {"m_PanelButtonMaskSize", &Settings::m_PanelButtonMaskSize},
        {"m_AllyUnitMaskSize", &Settings::m_AllyUnitMaskSize},
        {"m_UpgradeMaskSize", &Settings::m_UpgradeMaskSize},
        {"m_CloseMaskSize", &Settings::m_CloseMaskSize},
    };
    for (const auto& [field, member] : sizes) {
        settings.*member = _Reader.Required<glm::vec2>(field);
        if (_Reader.Has(field) && !IsLayoutSize(settings.*member)) {
            _Reader.Child(field).Fail("a width and a height above 0, at most 10000");
        }
    }
    return settings;
}

void TutoStep_Upgrade::Play() {
    // Must be set before ChangePhase, which may go straight to End when a control is missing; End
    // ignores a step that is not running, and the step would never be saved.
    m_IsPlaying = true;
    m_IsWaiting = false;
    ChangePhase(Phase::PanelUpgrade);
}

// Finds the control to tap in a phase, afresh at each phase change. Any missing link, such as the
// view, the panel, the popup or the chosen unit, gives nullptr.
engine::RectTransform* TutoStep_Upgrade::ControlOf(Phase _Phase) const {
    const PreparationView* preparation = PreparationView::Instance();
    const AllyUnitPopup* popup = AllyUnitPopup::Instance();
    switch (_Phase) {
    case Phase::PanelUpgrade: {
        const PanelButtonUI* button = preparation != nullptr ? preparation->GetUpgradeButton() : nullptr;
        return RectOf(button != nullptr ? button->GetButton() : nullptr);
    }
    case Phase::AllyUnit: {
        const PanelUI_Upgrade* panel = preparation != nullptr ? preparation->GetUpgradePanel() : nullptr;
        return panel != nullptr && m_AllyUnit != nullptr ? RectOf(panel->GetAllyUnitUI(*m_AllyUnit))
                                                         : nullptr;
    }
    case Phase::UpgradeUnit:
        return RectOf(popup != nullptr ? popup->GetUpgradeButton() : nullptr);
    case Phase::Close:
        return RectOf(popup != nullptr ? popup->GetCloseButton() : nullptr);
    case Phase::End:
        break;
    }
    return nullptr;
}

void TutoStep_Upgrade::ChangePhase(Phase _Phase) {
    TutoView* view = TutoView::Instance();
    if (view != nullptr) {
        view->ClearMasks();
        view->ClearHands();
    }
    m_HighlightedControl = nullptr;
    engine::RectTransform* control = ControlOf(_Phase);
    if (_Phase != Phase::End && (view == nullptr || control == nullptr)) {
        // Without the overlay or the control there is nothing to tap: the player is not kept behind a
        // filter that lets nothing through.
        _Phase = Phase::End;
    }
    if (_Phase == Phase::End) {
        if (view != nullptr) {
            view->Hide();
        }
        // Called while m_Phase still holds the previous phase, so listeners of onTutoStepDone see
        // that one.
        End();
    } else {
        // The phase serves as the row number, so the table's order must match the enum. End is
        // handled above and has no row.
        const TapGuide& guide = c_TapGuides[static_cast<std::size_t>(_Phase)];
        ShowTap(*view, *control, guide.follow, m_Settings.*guide.maskSize, m_Settings.*guide.line,
                guide.stance);
    }
    // Stores the phase actually entered, which is End when the requested one could not be shown.
    m_Phase = _Phase;
}

void TutoStep_Upgrade::ShowTap(TutoView& _View, engine::RectTransform& _Control, bool _Follow,
                               const glm::vec2& _MaskSize, const TutoLine& _Line,
                               TutoCharacterStance _Stance) {
    _View.EnableInputFilter(true);
    _View.EnableMaskContainer(true);
    _View.EnableValidationButton(false);
    // One callback serves every phase, and m_Phase tells OnMaskButton what the tap means; the
    // parameter is not used.
    const auto callback = TutoMask::MaskCallback::Bind<&TutoStep_Upgrade::OnMaskButton>(this);
    // A followed control is passed as a rectangle to track, any other as the point where its
    // centre lies now.
    TutoMask* mask = _Follow ? _View.RegisterMask(_Control, _MaskSize, true, callback, 0)
                             : _View.RegisterMask(CentreOf(_Control), _MaskSize, true, callback, 0);
    const glm::vec3 from = HandStart(m_Settings.m_HandFromPosPercent);
    if (TutoHandUI* hand = _View.RegisterHand(from)) {
        // A followed control is followed through its highlight, which keeps to the control's centre
        // wherever the control's own pivot lies.
        if (_Follow && mask != nullptr) {
            hand->Play(from, mask->GetTransform(), false, false);
        } else {
            // Also used for a followed control when no highlight could be registered: the hand
            // then aims at the centre's current position.
            hand->Play(from, CentreOf(_Control), false, false);
        }
    }
    _View.SetTutoText(_Line.m_Text, _Line.m_YPos, _Line.m_YSize, _Stance);
    _View.Show();
    m_HighlightedControl = &_Control;
}

void TutoStep_Upgrade::OnMaskButton(int /*_Param*/) {
    // A tap counts only while the step runs and no phase change is pending; otherwise a quick
    // second tap would repeat the action and queue another change.
    if (!m_IsPlaying || m_IsWaiting) {
        return;
    }
    AllyUnitManager* allies = AllyUnitManager::Instance();
    switch (m_Phase) {
    case Phase::PanelUpgrade:
        if (PreparationView* preparation = PreparationView::Instance()) {
            preparation->OnUpgradeButton();
        }
        // The unit's entry is looked up a frame after the panel button's action, not within the
        // same call. The tap on the entry is treated likewise before the popup's button is looked
        // up.
        WaitFrameThen(Phase::AllyUnit);
        break;
    case Phase::AllyUnit:
        if (allies != nullptr && m_AllyUnit != nullptr) {
            allies->OnAllyUnitButton(*m_AllyUnit);
        }
        WaitFrameThen(Phase::UpgradeUnit);
        break;
    case Phase::UpgradeUnit:
        // A kind that can no longer level up stays as it is; the step goes on all the same.
        if (allies != nullptr && m_AllyUnit != nullptr) {
            allies->OnAllyUnitUpgradeButton(*m_AllyUnit);
        }
        // No frame is waited here, since the close button belongs to the same popup as the upgrade
        // button just used.
        ChangePhase(Phase::Close);
        break;
    case Phase::Close:
        if (AllyUnitPopup* popup = AllyUnitPopup::Instance()) {
            popup->OnCloseButton();
        }
        ChangePhase(Phase::End);
        break;
    case Phase::End:
        break;
    }
}

void TutoStep_Upgrade::WaitFrameThen(Phase _Phase) {
    // The highlight of the tap just made stays until the next phase clears it; it takes no second tap.
    m_IsWaiting = true;
    // From here until the next phase is shown, GetHighlightedControl has nothing to report.
    m_HighlightedControl = nullptr;
    StartSequence(WaitAndChangePhase(_Phase));
}

engine::Sequence TutoStep_Upgrade::WaitAndChangePhase(Phase _Phase) {
    co_await engine::NextFrame{};
    // Cleared before the phase change, so that the new highlight takes taps as soon as it is
    // shown.
    m_IsWaiting = false;
    // The step may have ended during the frame; changing phase then would bring the overlay back
    // for a finished step.
    if (m_IsPlaying) {
        ChangePhase(_Phase);
    }
}

engine::RectTransform* TutoStep_Upgrade::GetHighlightedControl() const {
    return m_IsPlaying && !m_IsWaiting ? m_HighlightedControl.Get() : nullptr;
}

} // namespace game
