#pragma once

#include "engine/core/Ref.h"
#include "game/core/SingletonMB.h"
#include "game/grid/ChoiceType.h"
#include "game/grid/ScriptedChoice.h"
#include "game/tutorial/TutoStep.h"
#include "game/ui/PopupType.h"

#include <utility>
#include <vector>

namespace game {

class AllyUnitData;
class GridGPEntityData;
class TutoStep_Intro;
class TutoStep_Upgrade;

/// The tutorials: decides when each step starts (the intro with the first fight, the upgrade step on
/// the preparation screen once a unit can be upgraded and the new-unit popups are closed), grants the
/// intro's starting coins, holds the intro's two prepared boards and runs one step at a time.
class TutoManager : public SingletonMB<TutoManager> {
public:
    /// One prepared offer, and a prepared board.
    using TutoChoice = ScriptedChoice;
    using ChoiceList = ScriptedBoard;

    using SingletonMB::SingletonMB;

    /// Set on the scene object: the intro step, its starting in-level coins and its two boards (the
    /// first, and the one after its reroll, in board order).
    void SetIntro(TutoStep_Intro* _Intro, int _IntroILCBonus);
    void SetIntroChoices(ChoiceList _First, ChoiceList _Second) {
        m_IntroFirstChoices = std::move(_First);
        m_IntroSecondChoices = std::move(_Second);
    }
    /// Set on the scene object: the upgrade step.
    void SetUpgrade(TutoStep_Upgrade* _Upgrade);

    const ChoiceList& GetIntroFirstChoices() const { return m_IntroFirstChoices; }
    const ChoiceList& GetIntroSecondChoices() const { return m_IntroSecondChoices; }
    TutoStep_Intro* GetIntro() const { return m_Intro.Get(); }
    TutoStep_Upgrade* GetUpgrade() const { return m_Upgrade.Get(); }
    int GetIntroILCBonus() const { return m_IntroILCBonus; }

    /// Whether the intro is done: the chapter flow then shows the preparation screen, and the board
    /// deals random offers. Without an intro step there is nothing to teach.
    bool IsInGameTutoDone() const;
    /// The saved flag "TutoDone", read when the manager is created.
    bool IsTutoDone() const { return m_IsTutoDone; }
    bool IsPlayingTuto() const { return m_IsPlayingTuto; }

    // Handlers of the chapter flow's and the popup queue's events.
    /// The fight begins: a new player gets the intro's coins and the intro.
    void OnGameStarted();
    void OnGameFinished() {}
    /// The game scene is set up: the upgrade step may start, once no popup is on screen.
    void OnInitDone();
    /// Waits for the last queued popup to close.
    void OnPopupDisplay(PopupType _Type, bool _Displayed, bool _IsLast);
    void OnTutoStepDone(TutoStep* _TutoStep);

protected:
    /// Reads "TutoDone" and joins the chapter flow's events.
    void Awake() override;
    void OnDestroySpecific() override;

private:
    /// Starts the upgrade step on the preparation screen when it is not done and a kind can level up.
    void CheckStartTuto();
    /// Starts the step unless one is running, in which case the request is dropped.
    void TriggerTutoStep(TutoStep& _TutoStep);

    engine::Ref<TutoStep_Intro> m_Intro;
    int m_IntroILCBonus = 0;
    ChoiceList m_IntroFirstChoices;
    ChoiceList m_IntroSecondChoices;
    engine::Ref<TutoStep_Upgrade> m_Upgrade;
    bool m_IsTutoDone = false;
    bool m_IsPlayingTuto = false;
    bool m_WaitsForPopups = false;
};

} // namespace game
