/*
 * Instantiates a model template under a unit and then sets the position and rotation itself, so
 * those the template gave its root object do not last; a failed instantiation is returned before
 * its transform is touched.
 */
#include "game/combat/UnitModels.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Transform.h"
#include "game/combat/CombatUnit.h"
#include "game/combat/CombatUnit_Model.h"

namespace game {

CombatUnit_Model* BuildUnitModel(CombatUnit& _Unit, const std::string& _ModelPrefab) {
    auto* model = engine::CurrentContext().templates.Instantiate<CombatUnit_Model>(
        _Unit.GetScene(), _ModelPrefab, &_Unit.GetTransform());
    if (model == nullptr) {
        return nullptr;
    }
    model->GetTransform().SetPosition(_Unit.GetTransform().GetPosition());
    model->GetTransform().SetRotation(glm::identity<glm::quat>());
    return model;
}

} // namespace game
