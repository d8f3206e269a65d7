/*
 * Runs the controls shown during a fight. Phase changes drive visibility: entering GAME refreshes
 * the widgets and shows the view, leaving it closes the pause popup and hides the view. Buttons
 * pause and resume the Chapter under the PLAYER reason, or switch the speed, which is applied
 * first and then saved. Each Update works out the coins missing for a reroll and rewrites the hint
 * only when that differs from what it last said. Managers are looked up at each use, and a step
 * whose manager is absent is skipped.
 */
#include "game/ui/FightControlsView.h"

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/core/Chapter.h"
#include "game/core/FSMManager.h"
#include "game/core/HapticsSwitch.h"
#include "game/grid/ChoiceManager.h"
#include "game/grid/InputManager.h"
#include "game/progression/CurrencyManager.h"
#include "game/progression/CurrencyStr.h"
#include "game/progression/SaveManager.h"
#include "game/ui/PanelParts.h"
#include "game/ui/SoundSettingsUI.h"

#include <algorithm>
#include <optional>

namespace game {

namespace {

void SetText(const engine::Ref<engine::TextLabel>& _Label, const std::string& _Text) {
    if (engine::TextLabel* label = _Label.Get()) {
        label->SetText(_Text);
    }
}

void PauseForPlayer(bool _Pause) {
    if (Chapter* game = Chapter::Instance()) {
        if (_Pause) {
            game->PauseGame(Chapter::PauseReason::PLAYER);
        } else {
            game->ResumeGame(Chapter::PauseReason::PLAYER);
        }
    }
}

/// What the player waits for when the choice board is empty, as the coins a reroll still needs (0 when it
/// can be paid), or nothing while it holds offers (or an item is being dragged, or the fight is not
/// running).
std::optional<int> MissingRerollCoins() {
    // Asked every frame; a board with offers on it, the common case, needs no other manager.
    const ChoiceManager* choices = ChoiceManager::Instance();
    if (choices == nullptr || !choices->GetItems().empty()) {
        return std::nullopt;
    }
    const InputManager* input = InputManager::Instance();
    const CurrencyManager* currencies = CurrencyManager::Instance();
    if (input == nullptr || currencies == nullptr || !input->IsPlaying() || input->IsHolding()) {
        return std::nullopt;
    }
    // With a price of 30 and 12 coins the result is 18. With 45 coins the difference is -15, which
    // the lower bound turns into 0, meaning the reroll can be paid.
    return std::max(choices->GetRerollPrice() - currencies->GetCurrency(GameCurrencyType::InLevel), 0);
}

std::string BoardHintText(const std::optional<int>& _Missing) {
    // No value and 0 must stay distinct: the first blanks the hint, the second invites the player
    // to reroll.
    if (!_Missing) {
        return {};
    }
    const int missing = *_Missing;
    if (missing == 0) {
        return "Tap Reroll for new offers";
    }
    // Only exactly 1 takes the singular: 1 reads "1 more coin", 18 reads "18 more coins".
    return "Defeat enemies: " + std::to_string(missing) + (missing == 1 ? " more coin" : " more coins") +
           " for a reroll";
}

} // namespace

const PanelDeclaration<FightControlsView>& FightControlsView::Declaration() {
    using D = PanelDeclaration<FightControlsView>;
    static const D declaration{
        "FightControlsView",
        PanelRole::View,
        {D::Element("m_ChapterText", &FightControlsView::m_ChapterText),
         D::Element("m_SoftText", &FightControlsView::m_SoftText),
         D::Button<&FightControlsView::OnPauseButton>("m_PauseButton", &FightControlsView::m_PauseButton),
         D::Button<&FightControlsView::OnSpeedButton>("m_SpeedButton", &FightControlsView::m_SpeedButton),
         D::Element("m_SpeedText", &FightControlsView::m_SpeedText),
         D::Element("m_PausePopup", &FightControlsView::m_PausePopup),
         D::Button<&FightControlsView::OnResumeButton>("m_ResumeButton", &FightControlsView::m_ResumeButton),
         D::Element("m_VibrationToggle", &FightControlsView::m_VibrationToggle),
         D::Element("m_BoardHint", &FightControlsView::m_BoardHint),
         D::SubPanel<SoundSettingsUI>("m_SoundSettings", &FightControlsView::m_SoundSettings)}};
    return declaration;
}

void FightControlsView::Awake() {
    View::Awake();
    if (engine::GameObject* popup = m_PausePopup.Get()) {
        // Switched off directly, because ClosePausePopup would also send a resume for a pause the
        // player never asked for.
        popup->SetActive(false);
    }
    if (engine::Toggle* toggle = m_VibrationToggle.Get()) {
        Subscribe(*toggle, toggle->onValueChanged,
                  engine::Callback<bool>::Bind<&FightControlsView::OnVibrationChanged>(this));
    }
    // The view is shown from this event, so the subscription must exist before the phase first
    // changes to GAME.
    Subscribe(FSMManager::onGamePhaseChanged(),
              FSMManager::OnGamePhaseChangedCallback::Bind<&FightControlsView::OnGamePhaseChanged>(this));
}

void FightControlsView::OnGamePhaseChanged(GamePhase _Old, GamePhase _New) {
    // Tested first, so a change from GAME to GAME would refresh the view and not hide it. Changes
    // that do not involve GAME are ignored.
    if (_New == GamePhase::GAME) {
        Refresh();
        Show();
    } else if (_Old == GamePhase::GAME) {
        // If the fight ends with the popup open, this also lifts the player's pause, which would
        // otherwise stay in force after the view is hidden.
        ClosePausePopup();
        Hide();
    }
}

void FightControlsView::Refresh() {
    if (const Chapter* game = Chapter::Instance()) {
        // The index counts from 0, so index 3 reads "Chapter 4".
        SetText(m_ChapterText, "Chapter " + std::to_string(game->GetChapterIndex() + 1));
    }
    if (const CurrencyManager* currencies = CurrencyManager::Instance()) {
        SetText(m_SoftText, CurrencyStr::Format(currencies->GetCurrency(GameCurrencyType::Soft)));
    }
    const SaveManager* save = SaveManager::Instance();
    if (engine::Toggle* toggle = m_VibrationToggle.Get(); toggle != nullptr && save != nullptr) {
        toggle->SetIsOn(save->IsVibrationEnabled(), false);
    }
    if (SoundSettingsUI* sound = m_SoundSettings.Get()) {
        sound->ShowSavedSettings();
    }
    // Only a stored value equal to c_FastSpeed selects the fast speed. A missing key, any other
    // number or no save manager gives 1, so an odd stored value never reaches the game.
    ApplySpeed(save != nullptr && save->GetInt(c_GameSpeedKey, 1) == c_FastSpeed ? c_FastSpeed : 1);
}

void FightControlsView::ApplySpeed(int _Speed) {
    m_Speed = _Speed;
    SetText(m_SpeedText, std::to_string(m_Speed) + "\u00D7");
    if (Chapter* game = Chapter::Instance()) {
        game->SetGameSpeed(static_cast<float>(m_Speed));
    }
}

void FightControlsView::OnSpeedButton() {
    ApplySpeed(m_Speed == c_FastSpeed ? 1 : c_FastSpeed);
    if (SaveManager* save = SaveManager::Instance()) {
        // ApplySpeed has already updated m_Speed, so this stores the new speed, not the one being
        // left.
        save->SetInt(c_GameSpeedKey, m_Speed);
    }
}

void FightControlsView::OnPauseButton() {
    PauseForPlayer(true);
    if (engine::GameObject* popup = m_PausePopup.Get()) {
        popup->SetActive(true);
    }
}

void FightControlsView::OnResumeButton() {
    ClosePausePopup();
}

void FightControlsView::ClosePausePopup() {
    // The popup's own active flag guards the resume, so closing it twice resumes only once.
    // IsActiveSelf ignores the parents, so the close still works when one of them is already
    // switched off.
    if (engine::GameObject* popup = m_PausePopup.Get(); popup != nullptr && popup->IsActiveSelf()) {
        popup->SetActive(false);
        PauseForPlayer(false);
    }
}

void FightControlsView::OnVibrationChanged(bool _IsOn) {
    if (HapticsSwitch* haptics = HapticsSwitch::Instance()) {
        haptics->EnableVibrations(_IsOn);
    }
}

void FightControlsView::Update() {
    engine::TextLabel* hint = m_BoardHint.Get();
    if (hint == nullptr) {
        return;
    }
    // The text is made again only when what it says changes.
    const std::optional<int> missing = MissingRerollCoins();
    // m_HintMissing starts without a value, which equals the result for a board holding offers.
    // m_HintShown makes the first Update write the label anyway, replacing whatever text it
    // started with.
    if (m_HintShown && missing == m_HintMissing) {
        return;
    }
    m_HintShown = true;
    m_HintMissing = missing;
    hint->SetText(BoardHintText(missing));
}

std::string FightControlsView::GetBoardHint() const {
    return m_BoardHint ? m_BoardHint->GetText() : std::string();
}

bool FightControlsView::IsPausePopupShown() const {
    // Asks about the whole hierarchy, so a popup left active under an inactive parent does not
    // count as shown.
    return m_PausePopup && m_PausePopup->IsActiveInHierarchy();
}

} // namespace game
