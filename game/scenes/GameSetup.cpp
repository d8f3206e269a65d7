/*
 * Fills an engine context with the game's content, templates and scenes, and reports the state of
 * a run as JSON. SetUpGame loads the content into an object held by the context, registers
 * templates built from it, checks content against the filled template registry, and registers the
 * two scene builders. The problems found on the way collect in one list, which goes back to the
 * caller. DescribeRun works separately: it asks the phase and tutorial singletons, where they
 * exist, and turns their enum values into text.
 */
#include "game/scenes/GameSetup.h"

#include "engine/core/EngineContext.h"
#include "game/combat/CombatContent.h"
#include "game/content/GameContent.h"
#include "game/content/GamePanels.h"
#include "game/core/FSMManager.h"
#include "game/grid/GridTemplates.h"
#include "game/grid/RaftSlotData.h"
#include "game/grid/RaftValues.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/SaveManager.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorial/TutoManager.h"
#include "game/tutorial/TutoStep_Intro.h"
#include "game/tutorial/TutoStep_Upgrade.h"
#include "game/ui/UiTemplates.h"

namespace game {

namespace {

/// What the grid's templates are built from, out of the content.
GridTemplateContent GridTemplatesOf(const GameContent& _Content) {
    // Members are filled by position, so this list must follow the order in which
    // GridTemplateContent declares them.
    GridTemplateContent grid{_Content.gameScene.m_Grid,
                             _Content.gameScene.m_GridPrefab,
                             _Content.gameScene.m_Choice,
                             {},
                             {},
                             ObjectBonusKinds(_Content.objectBonuses)};
    // Only addresses are stored here and in the next loop. The content's lists must therefore stay
    // alive and must not reallocate while the result, or whatever keeps its pointers, is in use.
    for (const GridGPNewSlotData& piece : _Content.newSlots) {
        grid.newSlots.push_back(&piece);
    }
    for (const AllyUnitData& kind : _Content.allyUnits) {
        grid.unitObjects.push_back(&kind.m_GridObjectData);
    }
    return grid;
}

} // namespace

engine::ContentErrors SetUpGame(engine::EngineContext& _Context) {
    // Without the folder every resource folder would be reported missing; one hint says it all.
    std::error_code error;
    // The overload with an error code does not throw: a path that is missing, unreadable or a
    // plain file gives false and ends in the same hint.
    if (!std::filesystem::is_directory(_Context.contentRoot, error)) {
        engine::ContentErrors errors;
        errors.Add({_Context.contentRoot, "",
                    "the game's content folder (run from the game's folder, or name it with --content DIR)",
                    "nothing there"});
        return errors;
    }
    // This is a reference to the context's own object, so loading fills it in place and pointers
    // taken into it do not dangle when this function returns.
    GameContent& content = _Context.ClassWide<GameContent>();
    // Loading comes first because the registrations below read the content. Recorded problems do
    // not stop the sequence, so one run can report problems from several steps, and the later
    // steps must cope with partly filled content.
    engine::ContentErrors errors = LoadGameContent(_Context.contentRoot, content);
    RegisterEnviroChunkTemplates(_Context.templates, content.enviroChunks);
    RegisterRaftTemplates(_Context.templates, content.raftSlots, content.props);
    RegisterUiTemplates(_Context, GamePanels(), content.ui);
    RegisterGridTemplates(_Context.templates, GridTemplatesOf(content), errors);
    RegisterCombatTemplates(_Context, content.combat, errors);
    // The checks receive the template registry, so they have to follow the registrations that fill
    // it.
    CheckContentTemplates(content, _Context.templates, errors);
    CheckEnemyTemplates(_Context.contentRoot, content.enemies, _Context.templates, errors);
    CheckRaftTemplates(_Context.contentRoot / "scenes" / "Game.json", content.gameScene.m_Raft,
                       _Context.templates, errors);
    _Context.scenes.Register(c_BootstrapSceneName, BuildPreloadScene);
    _Context.scenes.Register(c_GameSceneName, BuildGameScene);
    return errors;
}

namespace {

/// A step's save key and state: "done" (saved as done), "playing" or "not done".
nlohmann::json DescribeStep(const TutoStep& _Step) {
    // Done is tested first: a step that is both done and playing is reported as "done".
    const char* state = _Step.IsDone() ? "done" : _Step.IsPlaying() ? "playing" : "not done";
    return {{"save_key", _Step.GetSaveKey()}, {"state", state}};
}

const char* IntroPhaseName(TutoStep_Intro::Phase _Phase) {
    switch (_Phase) {
    case TutoStep_Intro::Phase::Intro:
        return "Intro";
    case TutoStep_Intro::Phase::FirstBoard:
        return "FirstBoard";
    case TutoStep_Intro::Phase::Reroll:
        return "Reroll";
    case TutoStep_Intro::Phase::SecondBoard:
        return "SecondBoard";
    case TutoStep_Intro::Phase::End:
        return "End";
    }
    // Reached only by a value outside the cases above, which is then reported like the first
    // phase.
    return "Intro";
}

const char* UpgradePhaseName(TutoStep_Upgrade::Phase _Phase) {
    switch (_Phase) {
    case TutoStep_Upgrade::Phase::PanelUpgrade:
        return "PanelUpgrade";
    case TutoStep_Upgrade::Phase::AllyUnit:
        return "AllyUnit";
    case TutoStep_Upgrade::Phase::UpgradeUnit:
        return "UpgradeUnit";
    case TutoStep_Upgrade::Phase::Close:
        return "Close";
    case TutoStep_Upgrade::Phase::End:
        return "End";
    }
    return "PanelUpgrade";
}

nlohmann::json DescribeTutorial(const TutoManager& _Tutorial) {
    // The double braces matter: they give an object with one key, whereas a single pair of braces
    // would give a two-element array.
    nlohmann::json tutorial = {{"playing", _Tutorial.IsPlayingTuto()}};
    // A step that does not exist leaves its key out, so a reader of the summary must not expect
    // "intro" or "upgrade" to be present.
    if (const TutoStep_Intro* intro = _Tutorial.GetIntro()) {
        tutorial["intro"] = DescribeStep(*intro);
        // The phase is added after the assignment above, which replaces the whole "intro" value.
        tutorial["intro"]["phase"] = IntroPhaseName(intro->GetPhase());
    }
    if (const TutoStep_Upgrade* upgrade = _Tutorial.GetUpgrade()) {
        tutorial["upgrade"] = DescribeStep(*upgrade);
        tutorial["upgrade"]["phase"] = UpgradePhaseName(upgrade->GetPhase());
        // The kind it teaches to level up, once it has started in this run.
        if (const AllyUnitData* unit = upgrade->GetAllyUnit()) {
            tutorial["upgrade"]["unit"] = unit->m_Key;
        }
    }
    return tutorial;
}

} // namespace

nlohmann::json DescribeRun(engine::EngineContext& /*_Context*/) {
    // A default-constructed value would be JSON null; starting from an object makes a run without
    // either manager report {}.
    nlohmann::json summary = nlohmann::json::object();
    if (const FSMManager* fsm = FSMManager::Instance()) {
        summary["phase"] = GamePhaseName(fsm->GetCurrentPhase());
    }
    if (const TutoManager* tutorial = TutoManager::Instance()) {
        summary["tutorial"] = DescribeTutorial(*tutorial);
    }
    return summary;
}

} // namespace game
