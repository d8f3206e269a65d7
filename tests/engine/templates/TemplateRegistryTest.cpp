/*
 * Checks that a template registry builds a named object hierarchy, wakes it only when complete,
 * and reports requests it can't meet. The fixture registers a turret whose factory adds the root
 * component first and its two barrels afterwards. Each component records what it could see in
 * Awake, so the tests read the build order from those fields once Instantiate has returned. The
 * failure cases expect a null result and an error that quotes the template's name.
 */
#include "engine/core/SceneTest.h"

#include "engine/log/Log.h"
#include "engine/templates/TemplateRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

class Turret;

/// The barrel of a turret; on waking it notes whether its turret was already there.
class Barrel : public engine::Component {
public:
    using Component::Component;
    bool sawTurretOnAwake = false;

protected:
    void Awake() override;
};

/// The root of the turret template; on waking it notes how many barrels it found below it.
class Turret : public engine::Component {
public:
    using Component::Component;
    // Starts at -1 so that a turret that never woke differs from one that woke and found no
    // barrels.
    int barrelsOnAwake = -1;
    int awakeCount = 0;

protected:
    void Awake() override {
        ++awakeCount;
        barrelsOnAwake = static_cast<int>(GetGameObject().GetComponentsInChildren<Barrel>(true).size());
    }
};

// Defined after Turret because GetComponent<Turret> needs the complete type.
void Barrel::Awake() {
    const engine::Transform* parent = GetTransform().GetParent();
    sawTurretOnAwake = parent != nullptr && parent->GetGameObject().GetComponent<Turret>() != nullptr;
}

class TemplateRegistryTest : public SceneTest {
protected:
    TemplateRegistryTest() {
        Templates().Register("Turret", [](engine::GameObject& _Root) -> engine::Component& {
            // The turret comes before its barrels on purpose: if Awake ran inside AddComponent, it
            // would count 0 barrels instead of 2.
            Turret& turret = _Root.AddComponent<Turret>();
            for (const char* name : {"Left", "Right"}) {
                _Root.GetScene().CreateGameObject(name, &_Root.GetTransform()).AddComponent<Barrel>();
            }
            return turret;
        });
    }

    engine::TemplateRegistry& Templates() { return m_Engine.Context().templates; }
};

TEST_F(TemplateRegistryTest, AwakeRunsOnceTheWholeHierarchyIsBuilt) {
    Turret* turret = Templates().Instantiate<Turret>(GetScene(), "Turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->GetGameObject().GetName(), "Turret");
    EXPECT_TRUE(turret->GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(turret->barrelsOnAwake, 2);
    EXPECT_EQ(turret->awakeCount, 1);
    // With no barrels this loop would check nothing; the count of 2 above rules that out.
    for (const Barrel* barrel : turret->GetGameObject().GetComponentsInChildren<Barrel>()) {
        EXPECT_TRUE(barrel->sawTurretOnAwake);
    }
}

TEST_F(TemplateRegistryTest, BuildsUnderTheGivenParent) {
    engine::GameObject& raft = Create("Raft");
    raft.GetTransform().SetLocalPosition({3.f, 0.f, 0.f});
    Turret* turret = Templates().Instantiate<Turret>(GetScene(), "Turret", &raft.GetTransform());
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->GetTransform().GetParent(), &raft.GetTransform());
    EXPECT_EQ(turret->GetTransform().GetPosition(), glm::vec3(3.f, 0.f, 0.f));
}

TEST_F(TemplateRegistryTest, UnderAnInactiveParentItWakesOnlyWhenThatParentIsActivated) {
    engine::GameObject& hidden = Create("Hidden");
    hidden.SetActive(false);
    Turret* turret = Templates().Instantiate<Turret>(GetScene(), "Turret", &hidden.GetTransform());
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->awakeCount, 0);
    hidden.SetActive(true);
    EXPECT_EQ(turret->awakeCount, 1);
}

TEST_F(TemplateRegistryTest, UnknownNameIsReportedAndBuildsNothing) {
    engine::LogCapture capture;
    EXPECT_EQ(Templates().Instantiate(GetScene(), "Catapult"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "\"Catapult\""));
    // The fixture only registers a factory, so the scene starts empty and a leftover root would
    // show here.
    EXPECT_EQ(GetScene().GetObjectCount(), 0);
}

TEST_F(TemplateRegistryTest, WrongRootTypeIsReported) {
    engine::LogCapture capture;
    // The template exists and has barrels as children, but the type is matched against the
    // component its factory returns, a Turret.
    EXPECT_EQ(Templates().Instantiate<Barrel>(GetScene(), "Turret"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "\"Turret\""));
}

TEST_F(TemplateRegistryTest, NamesListsTheRegisteredTemplates) {
    Templates().Register("Anchor", [](engine::GameObject& _Root) -> engine::Component& {
        return _Root.AddComponent<Barrel>();
    });
    EXPECT_TRUE(Templates().Contains("Anchor"));
    EXPECT_FALSE(Templates().Contains("anchor"));
    // ElementsAre also checks order: "Anchor" comes first although the fixture registered "Turret"
    // earlier.
    EXPECT_THAT(Templates().Names(), ::testing::ElementsAre("Anchor", "Turret"));
}

} // namespace
} // namespace enginetest
