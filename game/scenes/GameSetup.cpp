#include "game/scenes/GameSetup.h"

#include "engine/core/EngineContext.h"
#include "game/core/FSMManager.h"

namespace game {

engine::ContentErrors SetUpGame(engine::EngineContext& _Context) {
    engine::ContentErrors errors;
    (void)_Context;
    return errors;
}

nlohmann::json DescribeRun(engine::EngineContext& _Context) {
    nlohmann::json summary = nlohmann::json::object();
    (void)_Context;
    if (const FSMManager* fsm = FSMManager::Instance()) {
        summary["phase"] = GamePhaseName(fsm->GetCurrentPhase());
    }
    return summary;
}

} // namespace game
