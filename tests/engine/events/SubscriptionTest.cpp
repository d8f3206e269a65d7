// Subscriptions leave their event by themselves: when destroyed, reset, moved over, or with the component
// that holds them; and an event that died with its owner is not touched again.
#include "engine/core/SceneTest.h"

#include "engine/events/Subscription.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using OnValue = engine::Event<int>;

struct Counter {
    int calls = 0;
    void OnValue(int /*_Value*/) { ++calls; }
    OnValue::CallbackType Callback() { return OnValue::CallbackType::Bind<&Counter::OnValue>(this); }
};

TEST(Subscription, LeavesWhenDestroyedResetOrAssignedOverAndAMoveKeepsOneJoin) {
    OnValue event;
    Counter counter;
    {
        engine::Subscription first(event, counter.Callback());
        EXPECT_EQ(event.Count(), 1);
        engine::Subscription moved = std::move(first);
        EXPECT_FALSE(first.IsJoined());
        EXPECT_EQ(event.Count(), 1);
        event.Raise(1);
        moved = engine::Subscription(event, counter.Callback());
        EXPECT_EQ(event.Count(), 1) << "the subscription assigned over left";
        moved.Reset();
        EXPECT_EQ(event.Count(), 0);
        engine::Subscription last(event, counter.Callback());
    }
    EXPECT_EQ(event.Count(), 0);
    EXPECT_EQ(counter.calls, 1);
}

/// A scene object that owns an event, and one that joins it.
class Speaker : public engine::Component {
public:
    using engine::Component::Component;
    OnValue onValue;
};

class Hearer : public engine::Component {
public:
    Hearer(engine::GameObject& _Owner, Speaker& _Speaker) : engine::Component(_Owner) {
        Subscribe(_Speaker, _Speaker.onValue, OnValue::CallbackType::Bind<&Hearer::OnValue>(this));
    }
    int calls = 0;

private:
    void OnValue(int /*_Value*/) { ++calls; }
};

class ComponentSubscriptionTest : public SceneTest {};

TEST_F(ComponentSubscriptionTest, AComponentsSubscriptionsLeaveWhenItIsDestroyed) {
    auto& speaker = Create("Speaker").AddComponent<Speaker>();
    const engine::Ref<Hearer> hearer(&Create("Hearer").AddComponent<Hearer>(speaker));
    speaker.onValue.Raise(1);
    ASSERT_TRUE(hearer.IsAlive());
    EXPECT_EQ(hearer->calls, 1);
    GetScene().Destroy(hearer->GetGameObject());
    m_Engine.StepFrames(1);
    EXPECT_FALSE(hearer.IsAlive());
    EXPECT_EQ(speaker.onValue.Count(), 0);
}

// Under the address sanitizer, touching the speaker's event after it was freed would fail this test.
TEST_F(ComponentSubscriptionTest, AnEventThatDiedWithItsOwnerIsNotLeftAgain) {
    engine::GameObject& speakerObject = Create("Speaker");
    auto& speaker = speakerObject.AddComponent<Speaker>();
    const engine::Ref<Hearer> hearer(&Create("Hearer").AddComponent<Hearer>(speaker));
    GetScene().Destroy(speakerObject);
    m_Engine.StepFrames(1);
    ASSERT_TRUE(hearer.IsAlive());
    GetScene().Destroy(hearer->GetGameObject());
    m_Engine.StepFrames(1);
    EXPECT_FALSE(hearer.IsAlive());
}

} // namespace
} // namespace enginetest
