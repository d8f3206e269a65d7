// Handles on the flags that tell whether objects still exist: counted holds, cells reused once free, and
// flags that outlive their engine.
#include "engine/core/LivenessPool.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/events/Callback.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(LivenessPool, ACellStaysReadableForAsLongAsAnyHandleHoldsIt) {
    engine::LivenessPool pool;
    engine::LivenessHandle first = pool.Acquire();
    ASSERT_TRUE(first.IsAlive());
    engine::LivenessHandle copy = first;
    engine::LivenessHandle moved = std::move(copy);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_FALSE(copy.IsAlive());

    first.MarkDead();
    EXPECT_FALSE(moved.IsAlive()) << "every hold reads the one flag";
    first.Reset();
    EXPECT_FALSE(moved.IsAlive()) << "still held by the moved handle";

    // Assigning over a hold lets go of it; a handle assigned to itself keeps its cell.
    engine::LivenessHandle other = pool.Acquire();
    moved = other;
    EXPECT_TRUE(moved.IsAlive());
    other = *&other;
    EXPECT_TRUE(other.IsAlive());
}

TEST(LivenessPool, ACellIsHandedOutAgainOnlyOnceItsLastHolderHasLetGo) {
    engine::LivenessPool pool;
    // Enough cells to need several blocks, so that the free list runs across them.
    std::vector<engine::LivenessHandle> held;
    for (int index = 0; index < 3000; ++index) {
        held.push_back(pool.Acquire());
    }
    for (std::size_t index = 0; index < held.size(); index += 2) {
        held[index].MarkDead();
    }
    // Half let go, each kept once more by a copy: nothing is free, so new cells read alive and the dead
    // ones stay dead.
    std::vector<engine::LivenessHandle> copies(held.begin(), held.begin() + 1000);
    for (std::size_t index = 0; index < 1000; ++index) {
        held[index].Reset();
    }
    std::vector<engine::LivenessHandle> fresh;
    for (int index = 0; index < 2000; ++index) {
        fresh.push_back(pool.Acquire());
        ASSERT_TRUE(fresh.back().IsAlive());
    }
    for (std::size_t index = 0; index < copies.size(); ++index) {
        EXPECT_EQ(copies[index].IsAlive(), index % 2 == 1) << index;
    }
    for (std::size_t index = 1000; index < held.size(); ++index) {
        EXPECT_EQ(held[index].IsAlive(), index % 2 == 1) << index;
    }
    // Released cells come back alive.
    copies.clear();
    for (int index = 0; index < 1000; ++index) {
        fresh.push_back(pool.Acquire());
        ASSERT_TRUE(fresh.back().IsAlive());
    }
}

class Marker : public engine::Component {
public:
    using engine::Component::Component;
    void Hit() { ++hits; }
    int hits = 0;
};

TEST(LivenessPool, HandlesAndCallbacksOutliveTheirEngineAndReadTheTargetGone) {
    engine::Ref<Marker> kept;
    engine::Callback<> callback;
    engine::LivenessHandle spare;
    {
        engine::Engine engine;
        engine.Context().scenes.Register("Kept", [](engine::Scene&) {});
        engine.Context().LoadSceneNow("Kept");
        Marker& marker = engine.GetScene()->CreateGameObject("Marker").AddComponent<Marker>();
        kept = engine::Ref<Marker>(marker);
        callback = engine::Callback<>::Bind<&Marker::Hit>(&marker);
        spare = engine.Context().liveness.Acquire();
        ASSERT_TRUE(kept.IsAlive());
        callback();
        EXPECT_EQ(marker.hits, 1);
    }
    EXPECT_FALSE(kept.IsAlive());
    EXPECT_EQ(kept.Get(), nullptr);
    callback();
    EXPECT_TRUE(spare.IsAlive()) << "a flag nobody marked stays as it was";
    // The last holds of a block whose pool is gone let go in any order.
    spare.Reset();
    kept = nullptr;
    callback = engine::Callback<>();
}

} // namespace
