#include "engine/core/SceneTest.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <optional>

namespace enginetest {
namespace {

/// A row of one-unit crates along +z in front of the origin, on two layers.
class RaycastTest : public SceneTest {
protected:
    RaycastTest() {
        engine::LayerNames& layers = m_Engine.Context().layers;
        m_Enemy = layers.NameToLayer("Enemy");
        m_Grid = layers.NameToLayer("Grid");
        m_NearGrid = &AddCrate("NearGrid", 5.f, m_Grid);
        m_FarEnemy = &AddCrate("FarEnemy", 10.f, m_Enemy);
        m_FartherEnemy = &AddCrate("FartherEnemy", 20.f, m_Enemy);
    }

    engine::BoxCollider& AddCrate(const std::string& _Name, float _Z, int _Layer) {
        engine::GameObject& crate = Create(_Name);
        crate.SetLayer(_Layer);
        crate.GetTransform().SetPosition({0.f, 0.f, _Z});
        return crate.AddComponent<engine::BoxCollider>();
    }

    unsigned Mask(int _Layer) const { return 1u << _Layer; }

    static engine::BoxCollider* HitCollider(const std::optional<engine::RaycastHit>& _Hit) {
        return _Hit ? _Hit->collider : nullptr;
    }

    const engine::Ray m_Forward{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}};
    int m_Enemy = 0;
    int m_Grid = 0;
    engine::BoxCollider* m_NearGrid = nullptr;
    engine::BoxCollider* m_FarEnemy = nullptr;
    engine::BoxCollider* m_FartherEnemy = nullptr;
};

TEST_F(RaycastTest, HitsTheNearestColliderOfTheAskedLayersOnly) {
    const std::optional<engine::RaycastHit> hit = engine::Raycast(m_Forward, Mask(m_Enemy));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, m_FarEnemy);
    EXPECT_FLOAT_EQ(hit->distance, 9.5f);
    EXPECT_FLOAT_EQ(hit->point.z, 9.5f);

    EXPECT_EQ(HitCollider(engine::Raycast(m_Forward)), m_NearGrid);
    EXPECT_EQ(HitCollider(engine::Raycast(m_Forward, Mask(m_Grid) | Mask(m_Enemy))), m_NearGrid);
    EXPECT_EQ(HitCollider(engine::Raycast(m_Forward, m_Engine.Context().layers.Mask({"Enemy"}))), m_FarEnemy);
    EXPECT_FALSE(engine::Raycast(m_Forward, Mask(m_Engine.Context().layers.NameToLayer("UI"))));
}

TEST_F(RaycastTest, MaxDistanceLeavesOutFartherColliders) {
    EXPECT_FALSE(engine::Raycast(m_Forward, Mask(m_Enemy), 9.f));
    EXPECT_EQ(HitCollider(engine::Raycast(m_Forward, Mask(m_Enemy), 9.5f)), m_FarEnemy);
}

TEST_F(RaycastTest, InactiveObjectsAndDisabledCollidersAreNotHit) {
    m_FarEnemy->GetGameObject().SetActive(false);
    EXPECT_EQ(HitCollider(engine::Raycast(m_Forward, Mask(m_Enemy))), m_FartherEnemy);
    m_FartherEnemy->SetEnabled(false);
    EXPECT_FALSE(engine::Raycast(m_Forward, Mask(m_Enemy)));
}

TEST_F(RaycastTest, CollidersFollowTheirObjectsToOtherLayersAndOutOfTheScene) {
    EXPECT_EQ(HitCollider(engine::Raycast(m_Forward, Mask(m_Enemy))), m_FarEnemy);
    // Moved after the casts above: the lists by layer are made again.
    m_NearGrid->GetGameObject().SetLayer(m_Enemy);
    EXPECT_EQ(HitCollider(engine::Raycast(m_Forward, Mask(m_Enemy))), m_NearGrid);
    EXPECT_FALSE(engine::Raycast(m_Forward, Mask(m_Grid)));
    const engine::Ref<engine::BoxCollider> nearer(&AddCrate("NearerGrid", 2.f, m_Grid));
    EXPECT_EQ(HitCollider(engine::Raycast(m_Forward, Mask(m_Grid))), nearer.Get());
    GetScene().Destroy(nearer->GetGameObject());
    m_Engine.Step(1.f / 60.f);
    EXPECT_FALSE(nearer.Get());
    EXPECT_FALSE(engine::Raycast(m_Forward, Mask(m_Grid)));
    EXPECT_EQ(HitCollider(engine::Raycast(m_Forward)), m_NearGrid);
}

// Two crates at the same distance on two layers: the one created first is hit, whichever layer it is on
// and whichever layer is visited first.
TEST_F(RaycastTest, EquallyNearCollidersGoToTheFirstCreated) {
    const int low = m_Engine.Context().layers.NameToLayer("Low");
    const int high = m_Engine.Context().layers.NameToLayer("High");
    ASSERT_LT(low, high);
    engine::BoxCollider& first = AddCrate("First", 3.f, high);
    AddCrate("Second", 3.f, low);
    EXPECT_EQ(HitCollider(engine::Raycast(m_Forward, Mask(low) | Mask(high))), &first);
}

TEST_F(RaycastTest, ColliderFollowsItsObjectsScaleAndCentre) {
    m_FarEnemy->SetCenter({0.f, 0.f, -1.f});
    m_FarEnemy->GetTransform().SetLocalScale(glm::vec3(2.f));
    // Centre 2 units nearer in world space, half depth 1.
    const std::optional<engine::RaycastHit> hit = engine::Raycast(m_Forward, Mask(m_Enemy));
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, 7.f);
}

TEST_F(RaycastTest, RayThroughACameraPixelHitsWhatIsDrawnThere) {
    engine::GameObject& cameraObject = Create("Camera");
    cameraObject.GetTransform().SetPosition({0.f, 3.f, -10.f});
    const engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    m_FartherEnemy->GetTransform().SetPosition({4.f, 1.f, 20.f});

    const glm::vec3 onScreen = camera.WorldToScreenPoint(m_FartherEnemy->GetTransform().GetPosition());
    const engine::Ray ray = camera.ScreenPointToRay({onScreen.x, onScreen.y});
    EXPECT_EQ(HitCollider(engine::Raycast(ray, Mask(m_Enemy))), m_FartherEnemy);

    const engine::Ray centre = camera.ScreenPointToRay({270.f, 480.f});
    EXPECT_EQ(HitCollider(engine::Raycast(centre, Mask(m_Enemy))), nullptr)
        << "the crates sit below the view axis";
}

} // namespace
} // namespace enginetest
