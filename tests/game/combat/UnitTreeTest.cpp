// The object trees of units built from the real templates: every model part, the damager spot and an
// enemy's float sit where the content puts them, with the look it gives them, under the right parents.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshModel.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatUnit_Ally.h"
#include "game/combat/CombatUnit_Enemy.h"
#include "game/combat/CombatUnit_Model.h"
#include "game/content/GameContent.h"
#include "game/grid/RaftSlot.h"
#include "game/scenes/GameSetup.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game {
namespace {

/// One line for a shape: its name, its parent's name, its local place and its look.
std::string Line(const std::string& _Name, const std::string& _Parent, const glm::vec3& _Position,
                 const glm::quat& _Rotation, engine::MeshShape _Shape, const glm::vec3& _Size,
                 const glm::vec4& _Color, int _Sides) {
    return fmt::format("{} under {} at {},{},{} turned {},{},{},{} shape {} size {},{},{} colour {},{},{},{} "
                       "sides {}",
                       _Name, _Parent, _Position.x, _Position.y, _Position.z, _Rotation.w, _Rotation.x,
                       _Rotation.y, _Rotation.z, static_cast<int>(_Shape), _Size.x, _Size.y, _Size.z,
                       _Color.x, _Color.y, _Color.z, _Color.w, _Sides);
}

std::string Line(const engine::GameObject& _Object, const std::string& _Parent,
                 const engine::MeshRenderer& _Shape) {
    const engine::Transform& transform = _Object.GetTransform();
    return Line(_Object.GetName(), _Parent, transform.GetLocalPosition(), transform.GetLocalRotation(),
                _Shape.GetShape(), _Shape.GetSize(), _Shape.GetColor(), _Shape.GetSides());
}

/// What the content says a mesh model's parts look like under a root of that name.
std::vector<std::string> AuthoredParts(const engine::MeshModel& _Model, const std::string& _Root) {
    std::vector<std::string> lines;
    for (const engine::MeshPart& part : _Model.parts) {
        // A round shape has at least three sides, as its renderer keeps it.
        lines.push_back(Line(part.name.empty() ? "Part" : part.name,
                             part.parent.empty() ? _Root : part.parent, part.position,
                             engine::RotationFromDegrees(part.rotation), part.shape, part.size, part.color,
                             std::max(part.sides, 3)));
    }
    return lines;
}

/// The built objects below _Root that carry a shape, depth first in build order, with their lines.
void BuiltParts(const engine::GameObject& _Root, std::vector<std::string>& _Lines) {
    for (const engine::Transform* child : _Root.GetTransform().GetChildren()) {
        const engine::GameObject& object = child->GetGameObject();
        if (const auto* shape = object.GetComponent<engine::MeshRenderer>()) {
            _Lines.push_back(Line(object, _Root.GetName(), *shape));
        }
        BuiltParts(object, _Lines);
    }
}

/// Depth-first build order differs from the list order only when a later part hangs under an earlier
/// one; both lists are compared sorted.
std::vector<std::string> Sorted(std::vector<std::string> _Lines) {
    std::sort(_Lines.begin(), _Lines.end());
    return _Lines;
}

class UnitTreeTest : public ::testing::Test {
protected:
    UnitTreeTest() {
        engine::EngineContext& context = m_Engine.Context();
        context.contentRoot = TIDEWAKE_CONTENT_DIR;
        const engine::ContentErrors errors = SetUpGame(context);
        EXPECT_TRUE(errors.Empty()) << errors.Describe();
        context.scenes.Register("Units", [](engine::Scene& _Scene) {
            _Scene.CreateGameObject("CombatManager").AddComponent<CombatManager>();
        });
        context.LoadSceneNow("Units");
    }

    template <class T>
    engine::Ref<T> Spawn(const std::string& _Template, const std::string& _Model, int _TeamId) {
        engine::Ref<T> unit(m_Engine.Context().templates.Instantiate<T>(*m_Engine.GetScene(), _Template));
        EXPECT_TRUE(unit) << _Template;
        if (unit) {
            unit->GetTransform().SetPosition({1.f, 0.f, 5.f});
            unit->CreateModel(_Model);
            unit->Init();
            unit->Play(_TeamId, 1 - _TeamId, {}, {});
        }
        return unit;
    }

    const UnitModelData& ModelData(const std::string& _Name) {
        const auto& models = m_Engine.Context().ClassWide<GameContent>().combat.models;
        const auto found = std::find_if(models.begin(), models.end(),
                                        [&](const UnitModelData& _Model) { return _Model.m_Name == _Name; });
        EXPECT_NE(found, models.end()) << _Name;
        return *found;
    }

    /// Checks the model under the unit against its content: its parts, its damager spot, its animator.
    void ExpectModelAsAuthored(const CombatUnit_Model& _Model, const std::string& _Name) {
        const UnitModelData& data = ModelData(_Name);
        const engine::GameObject& root = _Model.GetGameObject();
        EXPECT_EQ(root.GetName(), _Name);
        std::vector<std::string> built;
        for (const engine::Transform* child : root.GetTransform().GetChildren()) {
            const engine::GameObject& object = child->GetGameObject();
            if (const auto* shape = object.GetComponent<engine::MeshRenderer>()) {
                built.push_back(Line(object, root.GetName(), *shape));
                BuiltParts(object, built);
            }
        }
        EXPECT_EQ(Sorted(built), Sorted(AuthoredParts(data.m_Mesh, root.GetName())));
        ASSERT_NE(_Model.GetDamagerSpot(), nullptr);
        EXPECT_EQ(_Model.GetDamagerSpot()->GetGameObject().GetName(), "DamagerSpot");
        EXPECT_EQ(_Model.GetDamagerSpot()->GetLocalPosition(), data.m_DamagerSpot);
        ASSERT_NE(_Model.GetAnimator(), nullptr);
        EXPECT_EQ(_Model.GetAnimator()->GetController().states.size(), data.m_Animator->states.size());
        EXPECT_TRUE(root.IsActiveInHierarchy());
    }

    engine::Engine m_Engine;
};

TEST_F(UnitTreeTest, AnEnemyIsBuiltAsItsTemplatesSay) {
    const engine::Ref<CombatUnit_Enemy> raider = Spawn<CombatUnit_Enemy>("Enemy_Raider", "Model_Raider", 1);
    ASSERT_TRUE(raider);
    const engine::Ref<CombatUnit_Model> model(raider->GetModel());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetTransform().GetParent(), &raider->GetTransform());
    EXPECT_EQ(model->GetTransform().GetPosition(), glm::vec3(1.f, 0.f, 5.f));
    ExpectModelAsAuthored(*model, "Model_Raider");

    // The float rides under the model: its plank component and its own shapes below "Model".
    const engine::Ref<CombatUnitPlatform> slot(model->GetSlot());
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->GetGameObject().GetName(), ModelData("Model_Raider").m_Platform);
    EXPECT_EQ(slot->GetTransform().GetParent(), &model->GetTransform());
    const auto& slots = m_Engine.Context().ClassWide<GameContent>().raftSlots;
    const auto plank = std::find_if(slots.begin(), slots.end(),
                                    [&](const RaftSlotData& _Slot) { return _Slot.m_Name == "enemy_float"; });
    ASSERT_NE(plank, slots.end());
    ASSERT_EQ(slot->GetTransform().GetChildCount(), 1);
    const engine::GameObject& planks = slot->GetTransform().GetChild(0).GetGameObject();
    std::vector<std::string> built;
    BuiltParts(planks, built);
    EXPECT_EQ(Sorted(built), Sorted(AuthoredParts(plank->m_Model, planks.GetName())));
    EXPECT_TRUE(planks.IsActiveInHierarchy());
}

TEST_F(UnitTreeTest, AnAllyIsBuiltAsItsTemplatesSayAndEveryBuildIsTheSame) {
    const engine::Ref<CombatUnit_Ally> first = Spawn<CombatUnit_Ally>("Ally_Archer", "Model_Archer", 0);
    const engine::Ref<CombatUnit_Ally> second = Spawn<CombatUnit_Ally>("Ally_Archer", "Model_Archer", 0);
    ASSERT_TRUE(first && second);
    const engine::Ref<CombatUnit_Model> model(
        first->GetGameObject().GetComponentInChildren<CombatUnit_Model>());
    const engine::Ref<CombatUnit_Model> again(
        second->GetGameObject().GetComponentInChildren<CombatUnit_Model>());
    ASSERT_TRUE(model && again);
    ExpectModelAsAuthored(*model, "Model_Archer");
    std::vector<std::string> firstTree;
    std::vector<std::string> secondTree;
    BuiltParts(first->GetGameObject(), firstTree);
    BuiltParts(second->GetGameObject(), secondTree);
    EXPECT_EQ(firstTree, secondTree);
    EXPECT_EQ(model->GetAnimator()->GetController().states.data(),
              again->GetAnimator()->GetController().states.data())
        << "both animators play the template's own states";
}

} // namespace
} // namespace game
