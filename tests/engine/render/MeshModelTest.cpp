#include "engine/render/MeshModel.h"

#include "RenderSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/ContentErrors.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

/// A mast with a sail, a flag on the sail and a second part also called "Sail": a part names its parent
/// by name, and the last earlier part of that name is the one it hangs under.
constexpr const char* c_Ship = R"([
    {"name": "Mast", "shape": "cylinder", "position": [0, 1, 0], "size": [0.1, 2, 0.1], "sides": 6},
    {"name": "Sail", "parent": "Mast", "shape": "box", "position": [0, 0.5, 0.2], "rotation": [0, 90, 10]},
    {"shape": "plane", "color": "#FF000080"},
    {"name": "Sail", "shape": "box", "rotation": [15, 0, 0]},
    {"name": "Flag", "parent": "Sail", "shape": "cone", "position": [0, 0.3, 0]}
])";

class MeshModelTest : public testing::RenderSceneFixture {
protected:
    MeshModel Read(const char* _Text) {
        m_Json = nlohmann::json::parse(_Text);
        return MeshModel::Read(JsonReader(m_Json, "content/Props/ship.json", m_Errors, "ship"));
    }

    /// One line per object below _Root, depth first: its name, its parent's name, its place and its look.
    static std::vector<std::string> Describe(const GameObject& _Root) {
        std::vector<std::string> lines;
        for (const Transform* child : _Root.GetTransform().GetChildren()) {
            const GameObject& object = child->GetGameObject();
            const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
            const glm::vec3 position = child->GetLocalPosition();
            const glm::quat rotation = child->GetLocalRotation();
            lines.push_back(fmt::format(
                "{} under {}: at {},{},{} turned {},{},{},{} shape {} sides {} alpha {}", object.GetName(),
                _Root.GetName(), position.x, position.y, position.z, rotation.w, rotation.x, rotation.y,
                rotation.z, renderer != nullptr ? static_cast<int>(renderer->GetShape()) : -1,
                renderer != nullptr ? renderer->GetSides() : 0,
                renderer != nullptr ? renderer->GetColor().w : 0.f));
            for (std::string& line : Describe(object)) {
                lines.push_back(std::move(line));
            }
        }
        return lines;
    }

    /// Builds the model under _Root and gives the parts in the order they were made (their ids rise with
    /// it) through handles, each checked to live.
    static std::vector<Ref<GameObject>> BuildHeld(const MeshModel& _Model, GameObject& _Root) {
        _Model.Build(_Root);
        std::vector<GameObject*> parts;
        CollectBelow(_Root, parts);
        std::sort(parts.begin(), parts.end(), [](const GameObject* _A, const GameObject* _B) {
            return _A->GetInstanceID() < _B->GetInstanceID();
        });
        std::vector<Ref<GameObject>> held(parts.begin(), parts.end());
        for (const Ref<GameObject>& part : held) {
            EXPECT_TRUE(part);
        }
        return held;
    }

    static void CollectBelow(GameObject& _Object, std::vector<GameObject*>& _Into) {
        for (Transform* child : _Object.GetTransform().GetChildren()) {
            _Into.push_back(&child->GetGameObject());
            CollectBelow(child->GetGameObject(), _Into);
        }
    }

    nlohmann::json m_Json;
    ContentErrors m_Errors;
};

TEST_F(MeshModelTest, PartsHangUnderTheLastEarlierPartOfTheirParentsName) {
    const MeshModel ship = Read(c_Ship);
    ASSERT_TRUE(m_Errors.Empty());
    GameObject& root = GetScene().CreateGameObject("Ship");
    const std::vector<Ref<GameObject>> parts = BuildHeld(ship, root);

    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[4]->GetTransform().GetParent(), &parts[3]->GetTransform()) << "the second Sail";
    EXPECT_EQ(parts[1]->GetTransform().GetParent(), &parts[0]->GetTransform());
    EXPECT_EQ(parts[2]->GetName(), "Part") << "an unnamed part";
    EXPECT_EQ(root.GetTransform().GetChildCount(), 3);
    // The rotation read once is the one the degrees give.
    EXPECT_EQ(parts[1]->GetTransform().GetLocalRotation(), RotationFromDegrees({0.f, 90.f, 10.f}));
    EXPECT_EQ(parts[3]->GetTransform().GetLocalRotation(), RotationFromDegrees({15.f, 0.f, 0.f}));
}

TEST_F(MeshModelTest, EveryBuildAndAModelMadeInCodeGiveTheSameTree) {
    const MeshModel read = Read(c_Ship);
    ASSERT_TRUE(m_Errors.Empty());
    MeshModel made;
    made.parts = read.parts;

    GameObject& first = GetScene().CreateGameObject("Ship");
    GameObject& second = GetScene().CreateGameObject("Ship");
    GameObject& fromCode = GetScene().CreateGameObject("Ship");
    read.Build(first);
    read.Build(second);
    made.Build(fromCode);

    const std::vector<std::string> tree = Describe(first);
    EXPECT_EQ(tree.size(), 5u);
    EXPECT_EQ(Describe(second), tree);
    EXPECT_EQ(Describe(fromCode), tree);
    EXPECT_THAT(Describe(first)[4], ::testing::StartsWith("Flag under Sail: at 0,0.3,0"));
}

TEST_F(MeshModelTest, APartUnderAnInactiveRootWakesWithIt) {
    const MeshModel ship = Read(c_Ship);
    GameObject& root = GetScene().CreateGameObject("Ship");
    root.SetActive(false);
    const std::vector<Ref<GameObject>> parts = BuildHeld(ship, root);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_FALSE(parts[4]->IsActiveInHierarchy());
    EXPECT_FALSE(parts[4]->GetComponent<MeshRenderer>()->IsActiveAndEnabled());

    root.SetActive(true);
    EXPECT_THAT((std::vector<bool>{parts[0]->IsActiveInHierarchy(), parts[4]->IsActiveInHierarchy(),
                                   parts[4]->GetComponent<MeshRenderer>()->IsActiveAndEnabled()}),
                ElementsAre(true, true, true));
}

} // namespace
} // namespace engine
