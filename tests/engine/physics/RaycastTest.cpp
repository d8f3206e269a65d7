/*
 * Casts rays at box colliders in a scene and checks which collider, distance and point come back,
 * depending on layers, maximum distance, active state and changes made between casts. The
 * fixture's constructor places three crates before each test, which then moves, disables or adds
 * to them. Raycast is given no scene, so a collider takes part simply by being a component of a
 * scene object. The last test compares Raycast with a loop over every box, on random boxes and
 * rays.
 */
#include "engine/core/SceneTest.h"

#include "engine/geometry/RayBox.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

namespace enginetest {
namespace {

/// A row of one-unit crates along +z in front of the origin, on two layers.
class RaycastTest : public SceneTest {
protected:
    RaycastTest() {
        engine::LayerNames& layers = m_Engine.Context().layers;
        m_Enemy = layers.NameToLayer("Enemy");
        m_Grid = layers.NameToLayer("Grid");
        // The crates reach half a unit either side of their centres, so their near faces lie at
        // 4.5, 9.5 and 19.5.
        m_NearGrid = &AddCrate("NearGrid", 5.f, m_Grid);
        m_FarEnemy = &AddCrate("FarEnemy", 10.f, m_Enemy);
        m_FartherEnemy = &AddCrate("FartherEnemy", 20.f, m_Enemy);
    }

    // The collider goes away with its object, so a test that destroys a crate holds an engine::Ref
    // to it rather than this reference.
    engine::BoxCollider& AddCrate(const std::string& _Name, float _Z, int _Layer) {
        engine::GameObject& crate = Create(_Name);
        crate.SetLayer(_Layer);
        crate.GetTransform().SetPosition({0.f, 0.f, _Z});
        return crate.AddComponent<engine::BoxCollider>();
    }

    // The layer is a bit index and must be from 0 to 31, since a shift by the full width of the
    // type is undefined.
    unsigned Mask(int _Layer) const { return 1u << _Layer; }

    // A miss becomes null, so one comparison tells a miss, the right collider and a wrong one
    // apart.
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
    // NearGrid is closer, but its layer is not in the mask, so the ray passes it and enters
    // FarEnemy at 10 - 0.5 = 9.5.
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
    // The limit is inclusive: a face at exactly 9.5 still counts.
    EXPECT_EQ(HitCollider(engine::Raycast(m_Forward, Mask(m_Enemy), 9.5f)), m_FarEnemy);
}

TEST_F(RaycastTest, InactiveObjectsAndDisabledCollidersAreNotHit) {
    // Two separate switches are tried, the object's active state here and the component's enabled
    // state below. Each one uncovers whatever lies behind.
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
    // Held by Ref because the object is destroyed below: the Ref then reads null, where a raw
    // pointer would dangle.
    const engine::Ref<engine::BoxCollider> nearer(&AddCrate("NearerGrid", 2.f, m_Grid));
    EXPECT_EQ(HitCollider(engine::Raycast(m_Forward, Mask(m_Grid))), nearer.Get());
    GetScene().Destroy(nearer->GetGameObject());
    // The collider is expected to be gone only after a step, not straight after Destroy.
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
    // The crate created first sits on the higher layer, so visiting layers in ascending order
    // meets the wrong one first. Without this order the test would not prove that creation order
    // decides.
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
    // The centre offset is scaled with the object: -1 becomes -2, the box centre lies at 8 and its
    // near face at 8 - 1 = 7. An unscaled offset would give 8.
    EXPECT_FLOAT_EQ(hit->distance, 7.f);
}

TEST_F(RaycastTest, RayThroughACameraPixelHitsWhatIsDrawnThere) {
    engine::GameObject& cameraObject = Create("Camera");
    cameraObject.GetTransform().SetPosition({0.f, 3.f, -10.f});
    const engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    // Off the view axis both ways, 4 to the side and 2 below the camera's height, so a flipped
    // screen axis would send the ray past the crate.
    m_FartherEnemy->GetTransform().SetPosition({4.f, 1.f, 20.f});

    const glm::vec3 onScreen = camera.WorldToScreenPoint(m_FartherEnemy->GetTransform().GetPosition());
    const engine::Ray ray = camera.ScreenPointToRay({onScreen.x, onScreen.y});
    EXPECT_EQ(HitCollider(engine::Raycast(ray, Mask(m_Enemy))), m_FartherEnemy);

    // This ray stays at the camera's height of 3, while the enemy crates reach up only to 0.5 and
    // 1.5.
    const engine::Ray centre = camera.ScreenPointToRay({270.f, 480.f});
    EXPECT_EQ(HitCollider(engine::Raycast(centre, Mask(m_Enemy))), nullptr)
        << "the crates sit below the view axis";
}

/// The nearest hit among every collider of the mask, each box tested exactly: what a cast must find.
std::optional<engine::RaycastHit>
CastAgainstEveryBox(const std::vector<engine::Ref<engine::BoxCollider>>& _Boxes, const engine::Ray& _Ray,
                    float _MaxDistance) {
    std::optional<engine::RaycastHit> nearest;
    for (const engine::Ref<engine::BoxCollider>& box : _Boxes) {
        const std::optional<float> distance = engine::IntersectRayOrientedBox(_Ray, box->WorldBox());
        // The limit is inclusive, as in Raycast. The strict comparison keeps the earlier box on a
        // tie, which is the first created as long as the list is in creation order.
        if (distance && *distance <= _MaxDistance && (!nearest || *distance < nearest->distance)) {
            nearest = engine::RaycastHit{box.Get(), _Ray.At(*distance), *distance};
        }
    }
    return nearest;
}

// Turned, stretched boxes under a turned, scaled parent, and rays from everywhere: aimed at the boxes'
// corners and edges (grazing them), starting inside a box, pointing away from it, and cut off exactly at
// the distance of the box they hit. Every cast finds what testing every box exactly finds, bit for bit.
TEST_F(RaycastTest, CastsFindWhatTestingEveryBoxFinds) {
    // NearGrid shares the layer cast against below, but the fixture's crates are not in the list
    // of boxes, so a hit on it would break the comparison.
    for (engine::BoxCollider* crate : {m_NearGrid, m_FarEnemy, m_FartherEnemy}) {
        crate->SetEnabled(false);
    }
    // The fixed seed repeats the same scene on each run, though the distributions may draw other
    // numbers with another standard library.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> place(-8.f, 8.f);
    std::uniform_real_distribution<float> size(0.05f, 3.f);
    std::uniform_real_distribution<float> angle(-3.2f, 3.2f);
    const auto direction = [&] {
        // The small offset keeps a draw of three zeros from reaching normalize, which would divide
        // by zero.
        return glm::normalize(glm::vec3(place(random), place(random), place(random)) + glm::vec3(1e-3f));
    };
    engine::GameObject& parent = Create("Parent");
    parent.GetTransform().SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0.f, 1.f, 0.f)));
    // Uneven scale above turned children can shear them, which an oriented box cannot express. The
    // expected hits use WorldBox too, so both sides are judged by the same box.
    parent.GetTransform().SetLocalScale({1.5f, 0.5f, 2.f});
    std::vector<engine::Ref<engine::BoxCollider>> boxes;
    for (int index = 0; index < 40; ++index) {
        engine::GameObject& object = Create("Box", index % 2 == 0 ? &parent : nullptr);
        object.SetLayer(m_Grid);
        engine::Transform& transform = object.GetTransform();
        transform.SetLocalPosition({place(random), place(random), place(random)});
        transform.SetLocalRotation(glm::angleAxis(angle(random), direction()));
        transform.SetLocalScale({size(random), size(random), size(random)});
        engine::BoxCollider& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize({size(random), size(random), size(random)});
        box.SetCenter({place(random) * 0.1f, 0.f, place(random) * 0.1f});
        boxes.emplace_back(&box);
    }
    std::vector<engine::Ray> rays;
    for (const engine::Ref<engine::BoxCollider>& box : boxes) {
        const engine::OrientedBox world = box->WorldBox();
        const glm::vec3 corner = world.center + world.rotation * world.halfExtents;
        // Zeroing the local z extent gives the midpoint of the edge that runs along the box's z
        // axis.
        const glm::vec3 edge = world.center + world.rotation * (world.halfExtents * glm::vec3(1.f, 1.f, 0.f));
        const glm::vec3 from(place(random) * 3.f, place(random) * 3.f, place(random) * 3.f);
        rays.push_back({from, glm::normalize(corner - from)});
        rays.push_back({from, glm::normalize(edge - from)});
        rays.push_back({world.center, direction()});
        rays.push_back({from, glm::normalize(from - world.center)});
        rays.push_back({from, direction()});
    }
    int hits = 0;
    for (const engine::Ray& ray : rays) {
        const std::optional<engine::RaycastHit> expected = CastAgainstEveryBox(boxes, ray, FLT_MAX);
        const std::optional<engine::RaycastHit> found = engine::Raycast(ray, Mask(m_Grid));
        // Also compares misses, as null with null. Past this point an expected hit means that
        // found holds one too, so it can be dereferenced.
        ASSERT_EQ(HitCollider(found), HitCollider(expected));
        if (!expected) {
            continue;
        }
        ++hits;
        EXPECT_EQ(found->distance, expected->distance);
        // Cut off exactly at the hit, and just before it.
        EXPECT_EQ(HitCollider(engine::Raycast(ray, Mask(m_Grid), expected->distance)), expected->collider);
        // For a ray starting inside a box the distance is 0 and nextafter leaves it at 0, so the
        // box is still hit. That is why the expected result is computed again instead of assumed
        // to be a miss.
        const float before = std::nextafter(expected->distance, 0.f);
        EXPECT_EQ(HitCollider(engine::Raycast(ray, Mask(m_Grid), before)),
                  HitCollider(CastAgainstEveryBox(boxes, ray, before)));
    }
    // Misses skip the checks above, so too few hits would let the test pass with little compared.
    // The 40 rays starting at box centres hit by themselves; passing 50 needs others as well.
    EXPECT_GT(hits, 50) << "the rays should meet many boxes";
}

} // namespace
} // namespace enginetest
