#include "game/tutorial/TutoStep.h"

#include "game/progression/SaveManager.h"

namespace game {

bool TutoStep::IsDone() const {
    const SaveManager* save = SaveManager::Instance();
    return save != nullptr && save->IsTutoStepDone(m_SaveKey);
}

} // namespace game
