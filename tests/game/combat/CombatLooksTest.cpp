/*
 * Builds a model, a projectile and an effect from JSON templates and checks that their shapes,
 * animators, trails and particle bursts come out as objects and components in the scene. The
 * fixture writes the content, registers it and then loads an empty scene, in that order, because
 * building a template needs both the registration and a scene to put the object in. The tests then
 * look up the parts by name and step a few frames to see them change.
 */
#include "support/GameFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/CombatContent.h"
#include "game/combat/CombatDamager_Bullet.h"
#include "game/combat/CombatEffect.h"
#include "game/combat/CombatUnit_Model.h"

#include <fstream>
#include <gtest/gtest.h>

namespace game {
namespace {

/// Combat templates with a look, written into a temporary folder and registered in an empty scene.
class CombatLooksTest : public ::testing::Test {
protected:
    CombatLooksTest() {
        for (const char* folder : {"Effects", "Attacks", "Damagers", "Models", "Units"}) {
            std::filesystem::create_directories(m_Folder.Path() / "Combat" / folder);
        }
        // The lifetime of 0 marks an effect that does not end by itself, while its burst has a
        // lifetime of its own. Both are told apart in the last test.
        Write("Effects/FX_Frost", R"({"m_Lifetime": 0,
            "m_Mesh": [{"name": "Ring", "shape": "cylinder", "size": [1, 0.05, 1]}],
            "m_Animator": {"states": [{"name": "Loop", "duration": 1, "loop": true, "motion": "bob"}]},
            "m_Bursts": [{"m_Color": "#8FD8FF", "m_Count": 6, "m_Speed": 2, "m_Lifetime": 0.25}]})");
        // "Core" is listed both as a child and as a shape, "Spark" only as a child, and "Cap"
        // hangs below "Core". The tests below rely on these three different situations.
        Write("Damagers/Bullet_Orb", R"({"m_Kind": "Bullet", "m_Children": ["Core", "Spark"],
            "m_Mesh": [{"name": "Core", "shape": "cylinder"}, {"name": "Cap", "parent": "Core", "shape": "cone"}],
            "m_Trails": [{"m_Color": "#B57CFF", "m_Width": 0.2, "m_Time": 0.3},
                         {"m_Object": "Cap", "m_Color": "#FFFFFF", "m_Width": 0.1, "m_Time": 0.1}],
            "m_AnimParts": [{"m_DurationMode": "ABSOLUTE_DURATION", "m_DurationRange": [0.2, 0.2],
                             "m_ObjectsToDisable": ["Core"]}]})");
        // The transition names only a trigger and a target state, so it can be taken from
        // whichever state is current.
        Write("Models/Model_Rower", R"({"m_DamagerSpot": [0, 1, 0], "m_DamagerPrefab": "Bullet_Orb",
            "m_Mesh": [{"name": "Body", "shape": "cylinder"}, {"name": "Hat", "parent": "Body", "shape": "cone"}],
            "m_Animator": {"states": [{"name": "Row", "duration": 1, "loop": true, "motion": "hop"},
                                      {"name": "Attack", "duration": 0.5, "motion": "punch"},
                                      {"name": "Die", "duration": 1, "motion": "sink"}],
                           "transitions": [{"trigger": "Die", "to": "Die"}]}})");
        m_Engine.Context().contentRoot = m_Folder.Path();
        const engine::ContentErrors errors = RegisterCombatTemplates(m_Engine.Context());
        EXPECT_TRUE(errors.Empty()) << errors.Describe();
        // The scene's builder does nothing, so whatever a test finds in the scene comes from the
        // templates it builds.
        m_Engine.Context().scenes.Register("Empty", [](engine::Scene&) {});
        m_Engine.Context().LoadSceneNow("Empty");
    }

    void Write(const std::string& _Name, const std::string& _Json) {
        std::ofstream(m_Folder.Path() / "Combat" / (_Name + ".json")) << _Json;
    }

    // The name must be a registered template that carries a T. The built object belongs to the
    // scene, and the caller only gets a reference.
    template <class T>
    T& Build(const std::string& _Template) {
        T* built = m_Engine.Context().templates.Instantiate<T>(*m_Engine.GetScene(), _Template);
        EXPECT_NE(built, nullptr) << _Template;
        return *built;
    }

    /// The descendant of _Root with that name, or nullptr.
    static engine::GameObject* Find(engine::GameObject& _Root, const std::string& _Name) {
        // Searches depth first and returns the first match; the root's own name is not tested.
        // "Cap" in the orb, for example, is reached through "Core". With equal names in several
        // branches, the order of the children decides.
        for (engine::Transform* child : _Root.GetTransform().GetChildren()) {
            if (child->GetGameObject().GetName() == _Name) {
                return &child->GetGameObject();
            }
            if (engine::GameObject* deeper = Find(child->GetGameObject(), _Name)) {
                return deeper;
            }
        }
        return nullptr;
    }

    // Must stay above the engine: members are destroyed in reverse order, so the folder goes last.
    testing_support::TempFolder m_Folder;
    engine::Engine m_Engine;
};

TEST_F(CombatLooksTest, AModelBuildsItsShapesAndItsAnimatorFollowsWhatTheUnitPlays) {
    auto& model = Build<CombatUnit_Model>("Model_Rower");
    engine::GameObject* body = Find(model.GetGameObject(), "Body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(Find(*body, "Hat"), nullptr);
    EXPECT_EQ(Find(*body, "Hat")->GetComponent<engine::MeshRenderer>()->GetShape(), engine::MeshShape::Cone);

    engine::Animator* animator = model.GetAnimator();
    ASSERT_NE(animator, nullptr);
    // The first state listed is current at once, before any frame has run.
    EXPECT_EQ(animator->GetCurrentState(), "Row");

    // Given a time, PlayAnim enters the state immediately at that share of its length: 0.4 of the
    // 0.5 s attack, which is 0.2 s in.
    model.PlayAnim("Attack", 0.4f);
    EXPECT_EQ(animator->GetCurrentState(), "Attack");
    EXPECT_FLOAT_EQ(animator->GetNormalisedTime(), 0.4f);

    // Without a time the name is set as a trigger, and the animator stays in its state until a
    // frame runs. That gap is what lets ResetAnim withdraw it.
    model.PlayAnim("Die");
    EXPECT_TRUE(animator->IsTriggerSet("Die"));
    model.ResetAnim("Die");
    EXPECT_FALSE(animator->IsTriggerSet("Die"));
    model.PlayAnim("Die");
    // The trigger is set again after the reset, and one frame is enough for the animator to follow
    // the transition from "Attack" to "Die".
    m_Engine.StepFrames(1);
    EXPECT_EQ(animator->GetCurrentState(), "Die");

    // A state the animator lacks is still recorded as played, and leaves the animator where it was.
    model.PlayAnim("Wave", 0.5f);
    EXPECT_EQ(model.GetStateName(), "Wave");
    EXPECT_EQ(animator->GetCurrentState(), "Die");
}

TEST_F(CombatLooksTest, AProjectileLeavesItsTrailsAndItsShapesStandForItsNamedChildren) {
    auto& bullet = Build<CombatDamager_Bullet>("Bullet_Orb");
    engine::GameObject& root = bullet.GetGameObject();
    // Stops the test on a wrong size, as the next lines index both trails. They keep the order of
    // the JSON: the first names no object and sits on the root, the second sits on the nested
    // "Cap".
    ASSERT_EQ(bullet.GetTrails().size(), 2u);
    EXPECT_EQ(&bullet.GetTrails()[0]->GetGameObject(), &root);
    EXPECT_EQ(&bullet.GetTrails()[1]->GetGameObject(), Find(root, "Cap"));

    // "Core" is the shape itself, not an empty object beside it; "Spark" has no shape and is made.
    std::size_t cores = 0;
    // Only direct children are counted, which is where an empty second "Core" would appear if the
    // child list were handled without regard to the shapes.
    for (engine::Transform* child : root.GetTransform().GetChildren()) {
        cores += child->GetGameObject().GetName() == "Core" ? 1u : 0u;
    }
    EXPECT_EQ(cores, 1u);
    ASSERT_NE(Find(root, "Core")->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(Find(root, "Spark"), nullptr);

    // The first animation part lasts 0.2 s, about 12 frames, so after one frame the bullet is
    // still in flight and only the part's list of objects to disable has taken effect.
    bullet.Play(nullptr, nullptr, nullptr);
    m_Engine.StepFrames(1);
    EXPECT_FALSE(Find(root, "Core")->IsActiveSelf());
}

TEST_F(CombatLooksTest, AnEffectShowsItsShapesItsMotionAndABurstThatEndsOnItsOwn) {
    auto& effect = Build<CombatEffect>("FX_Frost");
    engine::GameObject& root = effect.GetGameObject();
    ASSERT_NE(Find(root, "Ring"), nullptr);
    ASSERT_NE(root.GetComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(root.GetComponent<engine::Animator>()->GetCurrentState(), "Loop");
    // The content gives the burst no name; the object built for it is called "Burst" and sits
    // below the effect.
    engine::GameObject* burst = Find(root, "Burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetComponent<engine::ParticleBurst>()->GetCount(), 6);

    // The burst goes when it is over; the lasting effect stays until its creator removes it.
    const engine::Ref<engine::GameObject> burstRef(burst);
    const engine::Ref<engine::GameObject> effectRef(&root);
    // 30 frames are 0.5 s at 60 frames a second, twice the burst's 0.25 s, so its end does not
    // hang on a single frame.
    m_Engine.StepFrames(30);
    EXPECT_FALSE(burstRef);
    EXPECT_TRUE(effectRef);
}

} // namespace
} // namespace game
