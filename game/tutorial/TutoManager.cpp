/*
 * Starts the tutorial steps from the chapter's events. OnGameStarted pays the intro's coins and
 * plays the intro; OnInitDone leads to CheckStartTuto, directly or, while a popup is shown,
 * through OnPopupDisplay after the last one closes. Both paths end in TriggerTutoStep, where
 * m_IsPlayingTuto lets one step run at a time until OnTutoStepDone clears it. The steps must be
 * set before these events arrive, because an absent step counts as nothing to play.
 */
#include "game/tutorial/TutoManager.h"

#include "game/core/Chapter.h"
#include "game/core/FSMManager.h"
#include "game/progression/AllyUnitManager.h"
#include "game/progression/CurrencyManager.h"
#include "game/progression/SaveManager.h"
#include "game/tutorial/TutoStep_Intro.h"
#include "game/tutorial/TutoStep_Upgrade.h"
#include "game/ui/PopupManager.h"

namespace game {

namespace {

using GameCallback = Chapter::OnGameStateChanged::CallbackType;
using PopupCallback = PopupManager::OnPopupDisplay::CallbackType;
using StepCallback = TutoStep::OnTutoStepDone::CallbackType;

} // namespace

void TutoManager::SetIntro(TutoStep_Intro* _Intro, int _IntroILCBonus) {
    m_Intro = _Intro;
    m_IntroILCBonus = _IntroILCBonus;
}

void TutoManager::SetUpgrade(TutoStep_Upgrade* _Upgrade) {
    m_Upgrade = _Upgrade;
}

void TutoManager::Awake() {
    const SaveManager* save = SaveManager::Instance();
    // Without a save manager the tutorial counts as not done.
    m_IsTutoDone = save != nullptr && save->IsTutoDone();
    if (Chapter* game = Chapter::Instance()) {
        Subscribe(*game, game->onInitDone, GameCallback::Bind<&TutoManager::OnInitDone>(this));
        Subscribe(*game, game->onGameStarted, GameCallback::Bind<&TutoManager::OnGameStarted>(this));
        Subscribe(*game, game->onGameFinished, GameCallback::Bind<&TutoManager::OnGameFinished>(this));
    }
}

void TutoManager::OnDestroySpecific() {
    // The wait for the popups is joined and left as it comes and goes.
    if (m_WaitsForPopups) {
        if (PopupManager* popups = PopupManager::Instance()) {
            popups->onPopupDisplay.Leave(PopupCallback::Bind<&TutoManager::OnPopupDisplay>(this));
        }
    }
}

bool TutoManager::IsInGameTutoDone() const {
    const TutoStep_Intro* intro = m_Intro.Get();
    return intro == nullptr || intro->IsDone();
}

void TutoManager::OnGameStarted() {
    TutoStep_Intro* intro = m_Intro.Get();
    if (intro == nullptr || intro->IsDone()) {
        return;
    }
    if (CurrencyManager* currencies = CurrencyManager::Instance()) {
        currencies->EarnCurrency(GameCurrencyType::InLevel, m_IntroILCBonus, false, false, glm::vec3(0.f));
    }
    TriggerTutoStep(*intro);
}

void TutoManager::OnInitDone() {
    PopupManager* popups = PopupManager::Instance();
    // A missing popup manager counts as no popup on screen.
    if (popups == nullptr || !popups->IsDisplayingPopup()) {
        CheckStartTuto();
        return;
    }
    // A repeated OnInitDone during the wait must not join the event a second time.
    if (!m_WaitsForPopups) {
        m_WaitsForPopups = true;
        popups->onPopupDisplay.Join(PopupCallback::Bind<&TutoManager::OnPopupDisplay>(this));
    }
}

void TutoManager::OnPopupDisplay(PopupType /*_Type*/, bool _Displayed, bool _IsLast) {
    // Only the close of the last queued popup counts.
    if (_Displayed || !_IsLast) {
        return;
    }
    // Cleared together with the leave, so OnDestroySpecific does not leave again and a later
    // OnInitDone can wait anew.
    m_WaitsForPopups = false;
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->onPopupDisplay.Leave(PopupCallback::Bind<&TutoManager::OnPopupDisplay>(this));
    }
    CheckStartTuto();
}

void TutoManager::CheckStartTuto() {
    TutoStep_Upgrade* upgrade = m_Upgrade.Get();
    if (upgrade == nullptr || upgrade->IsDone()) {
        return;
    }
    // The step teaches the preparation screen's controls; a fight has none of them to tap.
    const FSMManager* phases = FSMManager::Instance();
    if (phases == nullptr || phases->GetCurrentPhase() != GamePhase::PREPARATION) {
        return;
    }
    const AllyUnitManager* allies = AllyUnitManager::Instance();
    AllyUnitData* unit = allies != nullptr ? allies->GetFirstUpgradableAllyUnit() : nullptr;
    if (unit == nullptr) {
        return;
    }
    // The step gets its unit before TriggerTutoStep plays it.
    upgrade->SetAllyUnit(unit);
    TriggerTutoStep(*upgrade);
}

void TutoManager::TriggerTutoStep(TutoStep& _TutoStep) {
    if (m_IsPlayingTuto) {
        return;
    }
    // The flag and the join come before Play, so a step that finishes inside Play still reaches
    // OnTutoStepDone, and its clearing of the flag is not overwritten.
    m_IsPlayingTuto = true;
    _TutoStep.onTutoStepDone.Join(StepCallback::Bind<&TutoManager::OnTutoStepDone>(this));
    _TutoStep.Play();
}

void TutoManager::OnTutoStepDone(TutoStep* _TutoStep) {
    if (_TutoStep != nullptr) {
        // Leaving here pairs with the join in TriggerTutoStep; otherwise a step played again would
        // be joined twice.
        _TutoStep->onTutoStepDone.Leave(StepCallback::Bind<&TutoManager::OnTutoStepDone>(this));
    }
    m_IsPlayingTuto = false;
}

} // namespace game
