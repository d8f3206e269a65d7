#include "engine/core/SceneTest.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace enginetest {
namespace {

constexpr float c_Tolerance = 1e-4f;

void ExpectNear(const glm::vec3& _Actual, const glm::vec3& _Expected) {
    EXPECT_NEAR(_Actual.x, _Expected.x, c_Tolerance);
    EXPECT_NEAR(_Actual.y, _Expected.y, c_Tolerance);
    EXPECT_NEAR(_Actual.z, _Expected.z, c_Tolerance);
}

glm::quat Yaw(float _Degrees) {
    return glm::angleAxis(glm::radians(_Degrees), glm::vec3(0.f, 1.f, 0.f));
}

/// Counts the moves a watched transform tells of.
struct MoveCounter final : engine::TransformWatcher {
    int moves = 0;
    void OnTransformMoved(const engine::Transform&) override { ++moves; }
};

/// The nearest child as a scan reading each child's own position finds it: the first of equal distances,
/// the first child when no distance compares.
glm::vec3 ScanForNearestChild(const engine::Transform& _Parent, const glm::vec3& _From) {
    float nearestDistance = std::numeric_limits<float>::max();
    glm::vec3 nearest = _Parent.GetChild(0).GetPosition();
    for (const engine::Transform* child : _Parent.GetChildren()) {
        const float distance = glm::distance(_From, child->GetPosition());
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = child->GetPosition();
        }
    }
    return nearest;
}

class TransformTest : public SceneTest {
protected:
    // A parent moved, turned a quarter around the vertical and doubled, with a child one unit to its right.
    TransformTest() : m_Parent(Create("Parent").GetTransform()), m_Child(Create("Child").GetTransform()) {
        m_Parent.SetLocalPosition({1.f, 2.f, 3.f});
        m_Parent.SetLocalRotation(Yaw(90.f));
        m_Parent.SetLocalScale(glm::vec3(2.f));
        m_Child.SetParent(&m_Parent, false);
        m_Child.SetLocalPosition({1.f, 0.f, 0.f});
    }

    engine::Transform& m_Parent;
    engine::Transform& m_Child;
};

TEST_F(TransformTest, ChildWorldValuesComposeItsParents) {
    // A quarter turn about +y takes local +x to world -z; the parent's scale doubles the offset.
    ExpectNear(m_Child.GetPosition(), {1.f, 2.f, 1.f});
    ExpectNear(m_Child.Forward(), {1.f, 0.f, 0.f});
    ExpectNear(m_Child.GetLossyScale(), glm::vec3(2.f));

    m_Parent.SetPosition({0.f, 0.f, 0.f});
    ExpectNear(m_Child.GetPosition(), {0.f, 0.f, -2.f});
}

// World values are kept once composed; every change above a transform reaches it, and its watcher hears
// of each move once between two reads.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveAndTellTheWatcher) {
    MoveCounter watcher;
    engine::Transform& grandchild = Create("Grandchild").GetTransform();
    grandchild.SetParent(&m_Child, false);
    grandchild.SetWatcher(&watcher);
    ExpectNear(grandchild.GetPosition(), {1.f, 2.f, 1.f});

    m_Parent.SetLocalScale(glm::vec3(1.f));
    m_Parent.SetLocalPosition({0.f, 0.f, 0.f}); // no read in between: heard once
    EXPECT_EQ(watcher.moves, 1);
    ExpectNear(grandchild.GetPosition(), {0.f, 0.f, -1.f});
    m_Parent.SetLocalRotation(Yaw(0.f));
    EXPECT_EQ(watcher.moves, 2);
    ExpectNear(grandchild.GetPosition(), {1.f, 0.f, 0.f});

    engine::Transform& other = Create("Other").GetTransform();
    other.SetLocalPosition({0.f, 5.f, 0.f});
    m_Child.SetParent(&other, false);
    EXPECT_EQ(watcher.moves, 3);
    ExpectNear(grandchild.GetPosition(), {1.f, 5.f, 0.f});
    grandchild.SetWatcher(nullptr);
}

// A move passes over the children that nothing composed or watched since the last one, but reaches every
// matrix composed below, a watcher given after the read it is owed, and only real changes: the same
// value again is none, a zero of the other sign is one.
TEST_F(TransformTest, AMoveReachesWhatWasComposedOrWatchedBelowAndNothingElse) {
    MoveCounter watcher;
    engine::Transform& grandchild = Create("Grandchild").GetTransform();
    grandchild.SetParent(&m_Child, false);
    grandchild.SetLocalPosition({0.f, 1.f, 0.f});
    ExpectNear(glm::vec3(grandchild.GetLocalToWorldMatrix()[3]), {1.f, 4.f, 1.f});
    m_Parent.SetLocalPosition({0.f, 0.f, 0.f});
    ExpectNear(glm::vec3(grandchild.GetLocalToWorldMatrix()[3]), {0.f, 2.f, -2.f});

    m_Parent.SetLocalPosition({0.f, 0.f, 1.f});
    ExpectNear(grandchild.GetPosition(), {0.f, 2.f, -1.f});
    grandchild.SetWatcher(&watcher);
    m_Parent.SetLocalPosition({0.f, 0.f, 0.f});
    EXPECT_EQ(watcher.moves, 1);

    ExpectNear(grandchild.GetPosition(), {0.f, 2.f, -2.f});
    m_Parent.SetLocalPosition({0.f, 0.f, 0.f});
    m_Parent.SetLocalRotation(Yaw(90.f));
    m_Parent.SetLocalScale(glm::vec3(2.f));
    EXPECT_EQ(watcher.moves, 1);
    m_Child.SetLocalPosition({1.f, -0.f, 0.f});
    EXPECT_EQ(watcher.moves, 2);
    ExpectNear(grandchild.GetPosition(), {0.f, 2.f, -2.f});
    grandchild.SetWatcher(nullptr);
}

TEST_F(TransformTest, SettingWorldPositionUnderAParentStoresTheLocalOffset) {
    m_Child.SetPosition({1.f, 2.f, 7.f});
    ExpectNear(m_Child.GetLocalPosition(), {-2.f, 0.f, 0.f});
    ExpectNear(m_Child.GetPosition(), {1.f, 2.f, 7.f});
}

// A transform keeps the inverse of its matrix (to place world points under it) and, once composed again
// while only a parent moved, its local matrix; both follow every later change, of the transform itself
// or of anything above it. Expected values are composed here from the plain values.
TEST_F(TransformTest, KeptInverseAndLocalMatricesFollowEveryChangeAboveAndWithin) {
    const engine::Ref<engine::Transform> grandchild(Create("Grandchild").GetTransform());
    ASSERT_TRUE(grandchild);
    grandchild->SetParent(&m_Child, false);
    const auto compose = [](const engine::Transform& _Transform) {
        return glm::translate(glm::mat4(1.f), _Transform.GetLocalPosition()) *
               glm::mat4_cast(_Transform.GetLocalRotation()) *
               glm::scale(glm::mat4(1.f), _Transform.GetLocalScale());
    };
    // Each row sets the local values of one transform (or none); only those that differ change.
    struct Change {
        const char* what;
        engine::Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    const glm::quat none = glm::identity<glm::quat>();
    const std::vector<Change> changes = {
        {"first placing", nullptr, {}, none, {}},
        {"the parent turns", &m_Parent, {1.f, 2.f, 3.f}, Yaw(45.f), glm::vec3(2.f)},
        {"the parent moves, the child stays", &m_Parent, {-3.f, 0.f, 2.f}, Yaw(45.f), glm::vec3(2.f)},
        {"then the child itself scales", &m_Child, {1.f, 0.f, 0.f}, none, glm::vec3(0.5f)},
        {"and moves", &m_Child, {0.f, 1.f, 0.f}, none, glm::vec3(0.5f)},
        {"the parent moves once more", &m_Parent, {2.f, 0.f, 0.f}, Yaw(45.f), glm::vec3(2.f)},
    };
    const glm::vec3 target{4.f, 5.f, 6.f};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        if (change.transform != nullptr) {
            change.transform->SetLocalPosition(change.position);
            change.transform->SetLocalRotation(change.rotation);
            change.transform->SetLocalScale(change.scale);
        }
        ASSERT_TRUE(grandchild);
        grandchild->SetPosition(target);
        const glm::mat4 childWorld = compose(m_Parent) * compose(m_Child);
        ExpectNear(grandchild->GetLocalPosition(),
                   glm::vec3(glm::inverse(childWorld) * glm::vec4(target, 1.f)));
        ExpectNear(grandchild->GetPosition(), target);
        ExpectNear(glm::vec3(m_Child.GetLocalToWorldMatrix()[3]), glm::vec3(childWorld[3]));
    }
}

// A child that only reads its position is not told of its parent's moves: it compares the parent's count
// of moves when read. Whatever was read before (a position only, a matrix, nothing), every kept value
// must be bit for bit the one composed afresh from the local values, in the same order of products.
TEST_F(TransformTest, KeptPositionsAndMatricesEqualFreshOnesBitForBitAfterAnyChange) {
    // m_Parent > m_Child > leaf, a second child beside m_Child, and another root to move things under.
    const engine::Ref<engine::Transform> leaf(Create("Leaf").GetTransform());
    const engine::Ref<engine::Transform> sibling(Create("Sibling").GetTransform());
    const engine::Ref<engine::Transform> other(Create("Other").GetTransform());
    ASSERT_TRUE(leaf && sibling && other);
    leaf->SetParent(&m_Child, false);
    leaf->SetLocalPosition({0.3f, -1.7f, 0.9f});
    sibling->SetParent(&m_Parent, false);
    sibling->SetLocalPosition({-0.6f, 0.2f, 1.1f});
    other->SetLocalPosition({4.f, 0.f, -2.f});
    // Composed from the root down, as a kept matrix is: each one is its parent's times its own local one.
    const auto fresh = [](const engine::Transform& _Transform) {
        std::vector<const engine::Transform*> chain;
        for (const engine::Transform* above = &_Transform; above != nullptr; above = above->GetParent()) {
            chain.push_back(above);
        }
        glm::mat4 world = chain.back()->GetLocalMatrix();
        for (auto below = chain.rbegin() + 1; below != chain.rend(); ++below) {
            world = world * (*below)->GetLocalMatrix();
        }
        return world;
    };
    const auto freshPosition = [&fresh](const engine::Transform& _Transform) {
        const engine::Transform* parent = _Transform.GetParent();
        return parent != nullptr ? glm::vec3(fresh(*parent) * glm::vec4(_Transform.GetLocalPosition(), 1.f))
                                 : _Transform.GetLocalPosition();
    };
    // Each row changes something (or nothing), then reads one transform's position and, when asked, its
    // matrix: reading only some keeps the others' stale or position-only state into the next rows.
    struct Step {
        const char* what;
        std::function<void()> change;
        engine::Transform* read;
        bool readMatrix;
    };
    engine::Transform& parent = m_Parent;
    engine::Transform& child = m_Child;
    const std::vector<Step> steps = {
        {"first read of the leaf's position", [] {}, leaf.Get(), false},
        {"the root moves",
         [&] {
             parent.SetLocalPosition({0.5f, 1.f, -3.f});
         },
         leaf.Get(), false},
        {"the root moves twice unread",
         [&] {
             parent.SetLocalPosition({0.1f, 0.2f, 0.3f});
             parent.SetLocalRotation(Yaw(33.f));
         },
         leaf.Get(), false},
        {"the middle turns", [&] { child.SetLocalRotation(Yaw(-71.f)); }, leaf.Get(), false},
        {"the leaf itself moves",
         [&] {
             leaf->SetLocalPosition({1.f, 1.f, 1.f});
         },
         leaf.Get(), false},
        {"the sibling's position is read", [] {}, sibling.Get(), false},
        {"the root scales; the leaf's matrix is read",
         [&] {
             parent.SetLocalScale({1.f, 3.f, 0.5f});
         },
         leaf.Get(), true},
        {"the root moves after the matrix read",
         [&] {
             parent.SetLocalPosition({-2.f, 0.f, 0.f});
         },
         leaf.Get(), false},
        {"the sibling, unread since, after that move", [] {}, sibling.Get(), false},
        {"the middle goes under another root, keeping its local values",
         [&] { child.SetParent(other.Get(), false); }, leaf.Get(), false},
        {"the old root moves: nothing of the leaf changes",
         [&] {
             parent.SetLocalPosition({9.f, 9.f, 9.f});
         },
         leaf.Get(), false},
        {"the new root moves", [&] { other->SetLocalRotation(Yaw(120.f)); }, leaf.Get(), false},
        {"the middle comes back, keeping its world placement", [&] { child.SetParent(&parent); }, leaf.Get(),
         true},
        {"the middle is switched off and on while the root moves",
         [&] {
             child.GetGameObject().SetActive(false);
             parent.SetLocalPosition({1.f, -1.f, 2.f});
             child.GetGameObject().SetActive(true);
         },
         leaf.Get(), false},
        {"the middle moves; the sibling is read",
         [&] {
             child.SetLocalPosition({0.f, 2.f, 0.f});
         },
         sibling.Get(), false},
        {"and then the leaf", [] {}, leaf.Get(), false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_TRUE(leaf && sibling && other);
        EXPECT_EQ(step.read->GetPosition(), freshPosition(*step.read));
        if (step.readMatrix) {
            EXPECT_EQ(step.read->GetLocalToWorldMatrix(), fresh(*step.read));
        }
    }
    for (const engine::Transform* transform : {&parent, &child, leaf.Get(), sibling.Get(), other.Get()}) {
        EXPECT_EQ(transform->GetPosition(), freshPosition(*transform))
            << transform->GetGameObject().GetName();
        EXPECT_EQ(transform->GetLocalToWorldMatrix(), fresh(*transform))
            << transform->GetGameObject().GetName();
    }
}

// The nearest child is the one a scan reading each child's position and distance finds: the same bits,
// the first of equal distances, the first child when no distance compares, a watched child still owed
// its next move, for every count of children around the blocks of four.
TEST_F(TransformTest, NearestChildPositionIsTheScanOfEveryChildsPosition) {
    MoveCounter watcher;
    EXPECT_FALSE(m_Child.NearestChildPosition({0.f, 0.f, 0.f}).has_value());
    m_Parent.SetLocalRotation(glm::angleAxis(glm::radians(17.f), glm::normalize(glm::vec3(0.3f, 1.f, 0.2f))));
    m_Parent.SetLocalScale({1.5f, 0.7f, 2.f});
    // Planks on a grid, two rows of them at equal distances from points on the middle line.
    std::vector<engine::Ref<engine::Transform>> planks;
    const std::vector<glm::vec3> froms = {{0.f, 0.f, 0.f},
                                          {1.f, 2.f, 3.f},
                                          {-40.f, 3.f, 12.5f},
                                          {2.5f, 2.f, 4.2f},
                                          {1e-3f, -0.f, 1e6f},
                                          {std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f},
                                          {1.f, std::numeric_limits<float>::infinity(), 0.f}};
    for (int count = 1; count <= 9; ++count) {
        engine::Transform& plank = Create("Plank").GetTransform();
        plank.SetParent(&m_Parent, false);
        plank.SetLocalPosition({static_cast<float>((count - 1) / 2), 0.f, (count - 1) % 2 == 0 ? 1.f : -1.f});
        planks.emplace_back(plank);
        if (count == 6) {
            plank.SetWatcher(&watcher);
        }
        for (const glm::vec3& from : froms) {
            SCOPED_TRACE(testing::Message()
                         << count << " children, from " << from.x << ", " << from.y << ", " << from.z);
            const std::optional<glm::vec3> nearest = m_Parent.NearestChildPosition(from);
            ASSERT_TRUE(nearest.has_value());
            const glm::vec3 expected = ScanForNearestChild(m_Parent, from);
            EXPECT_EQ(std::memcmp(&*nearest, &expected, sizeof(expected)), 0);
        }
    }
    for (const engine::Ref<engine::Transform>& plank : planks) {
        ASSERT_TRUE(plank);
    }
    // Unturned, the two rows lie exactly as far from a point between them: the first plank wins. From
    // (1, 2, 3) the first child of all (m_Child, at (3, 2, 3)) is as far as the first two planks.
    m_Parent.SetLocalRotation(glm::identity<glm::quat>());
    m_Parent.SetLocalScale(glm::vec3(2.f));
    EXPECT_EQ(m_Parent.NearestChildPosition({1.f, 2.f, 3.f}),
              std::optional<glm::vec3>(glm::vec3(3.f, 2.f, 3.f)));
    EXPECT_EQ(m_Parent.NearestChildPosition({7.f, 2.f, 3.f}),
              std::optional<glm::vec3>(glm::vec3(7.f, 2.f, 5.f)));
    EXPECT_EQ(m_Parent.NearestChildPosition({9.f, 2.f, 3.f}),
              std::optional<glm::vec3>(glm::vec3(9.f, 2.f, 5.f)));
    // The watched plank was read: the parent's next move reaches its watcher.
    const int heard = watcher.moves;
    m_Parent.SetLocalPosition({0.f, 1.f, 0.f});
    EXPECT_EQ(watcher.moves, heard + 1);
    planks[5]->SetWatcher(nullptr);
}

// Children placed so that several lie exactly as far from the point, in any lane of a block of four and
// in blocks before and after each other: the first of them wins, whichever lane and block it is in, and
// a child without a distance (NaN) never does unless none has one.
TEST_F(TransformTest, NearestChildPositionKeepsTheFirstOfEqualDistancesInAnyLaneAndBlock) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Every place here but the NaN ones and (0, 0, 9) is 5 away from the parent's origin.
    struct Layout {
        const char* what;
        std::vector<glm::vec3> places;
        std::size_t expected;
    };
    const std::vector<Layout> layouts = {
        {"all as far, in three blocks",
         {{3, 0, 4},
          {4, 0, 3},
          {0, 0, 5},
          {-3, 0, 4},
          {-4, 0, 3},
          {5, 0, 0},
          {0, 5, 0},
          {3, 4, 0},
          {0, 3, 4},
          {-5, 0, 0}},
         0},
        {"a far one first, the equal ones in later lanes",
         {{0, 0, 9}, {0, 0, 9}, {0, 0, 9}, {3, 0, 4}, {0, 0, 9}, {0, 0, 9}, {4, 0, 3}, {0, 0, 5}},
         3},
        {"the first near one in the last block's first lane",
         {{0, 0, 9},
          {0, 0, 9},
          {0, 0, 9},
          {0, 0, 9},
          {0, 0, 9},
          {0, 0, 9},
          {0, 0, 9},
          {0, 0, 9},
          {4, 0, 3},
          {3, 0, 4}},
         8},
        {"an earlier lane of a later block after a later lane of an earlier one",
         {{0, 0, 9}, {0, 0, 9}, {0, 0, 9}, {0, 3, 4}, {3, 0, 4}, {0, 0, 9}},
         3},
        {"NaN before and between",
         {{nan, 0, 0}, {0, 0, 9}, {nan, nan, nan}, {0, 0, 9}, {0, 0, 5}, {5, 0, 0}},
         4},
        {"no distance at all", {{nan, 0, 0}, {0, nan, 0}, {0, 0, nan}, {nan, 1, 1}, {1, nan, 1}}, 0},
    };
    // Once a child was watched, the parent's children are read one by one: the same answers.
    MoveCounter watcher;
    engine::Transform& plain = Create("Raft").GetTransform();
    engine::Transform& watched = Create("WatchedRaft").GetTransform();
    for (const Layout& layout : layouts) {
        for (engine::Transform* parent : {&plain, &watched}) {
            SCOPED_TRACE(testing::Message() << layout.what << (parent == &watched ? ", watched" : ""));
            std::vector<engine::Ref<engine::GameObject>> planks;
            for (const glm::vec3& place : layout.places) {
                engine::GameObject& plank = Create("Plank");
                plank.GetTransform().SetParent(parent, false);
                plank.GetTransform().SetLocalPosition(place);
                planks.emplace_back(plank);
            }
            if (parent == &watched) {
                planks.back()->GetTransform().SetWatcher(&watcher);
            }
            const std::optional<glm::vec3> nearest = parent->NearestChildPosition({0.f, 0.f, 0.f});
            ASSERT_TRUE(nearest.has_value());
            ASSERT_TRUE(planks[layout.expected]);
            const glm::vec3 expected = planks[layout.expected]->GetTransform().GetPosition();
            EXPECT_EQ(std::memcmp(&*nearest, &expected, sizeof(expected)), 0);
            for (const engine::Ref<engine::GameObject>& plank : planks) {
                ASSERT_TRUE(plank);
                plank->GetTransform().SetWatcher(nullptr);
                plank->GetTransform().SetParent(nullptr, false);
            }
        }
    }
}

// The search keeps a copy of the children's local positions between calls: every move of a child, a
// child coming, going or changing places, and a child going while another comes, is seen by the next call.
TEST_F(TransformTest, NearestChildPositionFollowsChildrenThatMoveComeAndGo) {
    engine::Transform& raft = Create("Raft").GetTransform();
    raft.SetLocalRotation(Yaw(30.f));
    std::vector<engine::Ref<engine::GameObject>> planks;
    const auto addPlank = [&](const glm::vec3& _Place) {
        engine::GameObject& plank = Create("Plank");
        plank.GetTransform().SetParent(&raft, false);
        plank.GetTransform().SetLocalPosition(_Place);
        planks.emplace_back(plank);
    };
    for (int index = 0; index < 6; ++index) {
        addPlank({static_cast<float>(index), 0.f, 0.f});
    }
    const auto plank = [&](std::size_t _Index) -> engine::Transform& {
        return planks[_Index]->GetTransform();
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"first search",
         [] {
         }},
        {"a child moves near",
         [&] {
             plank(4).SetLocalPosition({-9.f, 0.f, 1.f});
         }},
        {"it moves away again",
         [&] {
             plank(4).SetLocalPosition({40.f, 0.f, 0.f});
         }},
        {"the raft turns",
         [&] {
             raft.SetLocalRotation(Yaw(-60.f));
         }},
        {"a child goes",
         [&] {
             plank(0).SetParent(nullptr, false);
         }},
        {"a child comes, nearest of all",
         [&] {
             addPlank({-8.f, 0.f, 0.f});
         }},
        {"one goes and one comes: the count stays",
         [&] {
             plank(6).SetParent(nullptr, false);
             addPlank({-7.f, 1.f, 0.f});
         }},
        {"a child is destroyed",
         [&] {
             GetScene().Destroy(*planks[7]);
         }},
        {"the frame ends",
         [&] {
             m_Engine.StepFrames(1);
         }},
        {"a far child moves to the front of the children",
         [&] {
             plank(5).SetAsFirstSibling();
         }},
        {"it comes as near as another: the first wins",
         [&] {
             plank(5).SetLocalPosition({1.f, 0.f, 0.f});
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        for (const glm::vec3& from :
             {glm::vec3(-10.f, 0.f, 0.f), glm::vec3(3.f, 0.f, 1.f), glm::vec3(45.f, 0.f, 0.f)}) {
            const std::optional<glm::vec3> nearest = raft.NearestChildPosition(from);
            ASSERT_TRUE(nearest.has_value());
            const glm::vec3 expected = ScanForNearestChild(raft, from);
            EXPECT_EQ(std::memcmp(&*nearest, &expected, sizeof(expected)), 0);
        }
    }
    for (std::size_t index = 0; index < planks.size(); ++index) {
        EXPECT_EQ(static_cast<bool>(planks[index]), index != 7);
    }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAskedToKeepLocalValues) {
    engine::Transform& other = Create("Other").GetTransform();
    other.SetLocalPosition({-5.f, 0.f, 0.f});
    other.SetLocalRotation(Yaw(-90.f));

    const glm::vec3 worldBefore = m_Child.GetPosition();
    const glm::vec3 forwardBefore = m_Child.Forward();
    m_Child.SetParent(&other);
    ExpectNear(m_Child.GetPosition(), worldBefore);
    ExpectNear(m_Child.Forward(), forwardBefore);
    ExpectNear(m_Child.GetLossyScale(), glm::vec3(2.f));
    EXPECT_EQ(m_Parent.GetChildCount(), 0);
    EXPECT_EQ(&other.GetChild(0), &m_Child);

    const glm::vec3 local = m_Child.GetLocalPosition();
    m_Child.SetParent(nullptr, false);
    ExpectNear(m_Child.GetPosition(), local);
    EXPECT_EQ(m_Child.GetParent(), nullptr);
}

TEST_F(TransformTest, ParentCannotBecomeItsOwnDescendant) {
    m_Parent.SetParent(&m_Child);
    EXPECT_EQ(m_Parent.GetParent(), nullptr);
    EXPECT_EQ(m_Child.GetParent(), &m_Parent);
    m_Parent.SetParent(&m_Parent);
    EXPECT_EQ(m_Parent.GetParent(), nullptr);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDisablesTheObject) {
    engine::GameObject& hidden = Create("Hidden");
    hidden.SetActive(false);
    engine::GameObject& mover = Create("Mover");
    AddRecorder(mover, "Mover");
    mover.GetTransform().SetParent(&hidden.GetTransform());

    EXPECT_FALSE(mover.IsActiveInHierarchy());
    EXPECT_EQ(m_Journal.back(), "0:Mover.OnDisable");
}

TEST_F(TransformTest, MovingOutOfAnInactiveParentWakesTheObject) {
    engine::GameObject& hidden = Create("Hidden");
    hidden.SetActive(false);
    engine::GameObject& sleeper = Create("Sleeper", &hidden);
    AddRecorder(sleeper, "Sleeper");
    EXPECT_TRUE(m_Journal.empty());

    sleeper.GetTransform().SetParent(&m_Parent);
    EXPECT_EQ(m_Journal, (Journal{"0:Sleeper.Awake", "0:Sleeper.OnEnable"}));
}

} // namespace
} // namespace enginetest
