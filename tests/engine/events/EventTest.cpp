/*
 * Checks the order, matching and lifetime rules of engine::Event by joining callbacks, raising a
 * value and comparing what was recorded. Listener writes its name and the value into a string
 * vector shared through a pointer, so one list shows both who ran and in what order. EventTest
 * gives its tests a fresh event and two such listeners, while the scene test counts calls to a
 * component across its destruction. The last test drives an event and a plain vector of listener
 * numbers through the same pseudo-random steps and compares them.
 */
#include "engine/core/SceneTest.h"

#include "engine/events/Event.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using OnValue = engine::Event<int>;

/// A listener that notes who was called with what.
struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    void OnValue(int _Value) { calls->push_back(name + std::to_string(_Value)); }
    void OnOther(int _Value) { calls->push_back(name + "other" + std::to_string(_Value)); }
    // Binds this object's address, so callbacks built by separate calls compare equal, and the
    // listener must not move while joined.
    OnValue::CallbackType Callback() { return OnValue::CallbackType::Bind<&Listener::OnValue>(this); }
};

class EventTest : public ::testing::Test {
protected:
    std::vector<std::string> m_Calls;
    Listener m_A{"a", &m_Calls};
    Listener m_B{"b", &m_Calls};
    OnValue m_Event;
};

TEST_F(EventTest, CallbacksRunInJoinOrderAndTwiceWhenJoinedTwice) {
    m_Event.Join(m_A.Callback());
    m_Event.Join(m_B.Callback());
    m_Event.Join(m_A.Callback());
    m_Event.Raise(1);
    EXPECT_THAT(m_Calls, ElementsAre("a1", "b1", "a1"));
}

TEST_F(EventTest, LeaveRemovesTheLastEqualEntryOnly) {
    m_Event.Join(m_A.Callback());
    m_Event.Join(m_B.Callback());
    m_Event.Join(m_A.Callback());
    // The list goes from a, b, a to a, b. Removing the first entry instead would leave b, a and
    // record "b2" before "a2".
    m_Event.Leave(m_A.Callback());
    m_Event.Raise(2);
    EXPECT_THAT(m_Calls, ElementsAre("a2", "b2"));
}

TEST_F(EventTest, LeavingWithACallbackThatNeverJoinedChangesNothing) {
    m_Event.Join(m_A.Callback());
    m_Event.Join(m_B.Callback());
    m_Event.Leave(OnValue::CallbackType::Bind<&Listener::OnOther>(&m_A)); // same target, other handler
    // Shares m_A's name and call list, so only its address tells the two apart.
    Listener stranger{"a", &m_Calls};
    m_Event.Leave(stranger.Callback()); // same handler, other target
    m_Event.Raise(3);
    EXPECT_THAT(m_Calls, ElementsAre("a3", "b3"));
    EXPECT_EQ(m_Event.Count(), 2);
}

TEST_F(EventTest, RaisingAnEmptyEventCallsNothing) {
    m_Event.Raise(4);
    m_Event.Join(m_A.Callback());
    m_Event.Leave(m_A.Callback());
    m_Event.Raise(5);
    EXPECT_THAT(m_Calls, IsEmpty());
    EXPECT_TRUE(m_Event.IsEmpty());
}

TEST_F(EventTest, AnEventNeverJoinedAnswersEveryCall) {
    m_Event.Leave(m_A.Callback());
    m_Event.Clear();
    EXPECT_FALSE(m_Event.Contains(m_A.Callback()));
    EXPECT_EQ(m_Event.Count(), 0);
    m_Event.Raise(6);
    m_Event.Join(m_A.Callback());
    m_Event.Raise(7);
    m_Event.Clear();
    m_Event.Raise(8);
    EXPECT_THAT(m_Calls, ElementsAre("a7"));
}

TEST_F(EventTest, CallbacksCompareByHandlerAndTarget) {
    EXPECT_EQ(m_A.Callback(), m_A.Callback());
    EXPECT_FALSE(m_A.Callback() == m_B.Callback());
    EXPECT_FALSE(m_A.Callback() == OnValue::CallbackType::Bind<&Listener::OnOther>(&m_A));
    const int key = 0;
    const auto made = OnValue::CallbackType::Make(&m_A, &key, [](int) {});
    // The two lambdas have different types, so equality here has to come from the target and key,
    // not from the callable.
    EXPECT_EQ(made, OnValue::CallbackType::Make(&m_A, &key, [](int) {}));
    EXPECT_FALSE(made == m_A.Callback());
}

TEST_F(EventTest, RaiseInProgressFinishesOverTheListItStartedWith) {
    const int key = 0;
    const auto leaver = OnValue::CallbackType::Make(&m_Event, &key, [this](int _Value) {
        m_Calls.push_back("leaver" + std::to_string(_Value));
        // Runs while the list is leaver, b: b has still to be called and a is not yet in it. The
        // raise of 6 must still reach b and not a, and the changes show at the raise of 7.
        m_Event.Leave(m_B.Callback());
        m_Event.Join(m_A.Callback());
    });
    m_Event.Join(leaver);
    m_Event.Join(m_B.Callback());
    m_Event.Raise(6);
    EXPECT_THAT(m_Calls, ElementsAre("leaver6", "b6"));

    m_Calls.clear();
    m_Event.Leave(leaver);
    m_Event.Raise(7);
    EXPECT_THAT(m_Calls, ElementsAre("a7"));
}

/// A scene component listening to an event.
class ListeningComponent : public engine::Component {
public:
    ListeningComponent(engine::GameObject& _Owner, int* _Calls) : Component(_Owner), m_Calls(_Calls) {}
    void OnValue(int) { ++*m_Calls; }

private:
    int* m_Calls;
};

using EventTargetTest = SceneTest;

TEST_F(EventTargetTest, CallbackOfADestroyedTargetIsSkipped) {
    int calls = 0;
    OnValue event;
    ListeningComponent& listener = Create("Listener").AddComponent<ListeningComponent>(&calls);
    event.Join(OnValue::CallbackType::Bind<&ListeningComponent::OnValue>(&listener));
    GetScene().Destroy(listener.GetGameObject());
    event.Raise(1);
    EXPECT_EQ(calls, 1) << "the target lives until the end of the frame";

    // Ends the frame, after which the listener reference must not be used. Nothing leaves the
    // event here, so the second raise itself has to skip the dead target; the counter is a local
    // and stays readable.
    m_Engine.StepFrames(1);
    event.Raise(2);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace enginetest

namespace enginetest {
namespace {

// Many joins and leaves, with raises that join and leave while they run, give what a plain list copied
// at each raise gives: the order of joining, the last equal entry leaving, a raise over the list it
// started with. Entries that left are dropped along the way, so this also runs through those sweeps.
TEST(EventModelTest, ManyChangesMatchAPlainListCopiedAtEachRaise) {
    std::vector<std::string> calls;
    std::vector<std::string> expected;
    std::vector<Listener> listeners;
    for (int index = 0; index < 12; ++index) {
        // All listeners are added before the first Callback(), since a growing vector moves its
        // elements and would leave bound addresses dangling.
        listeners.push_back({std::to_string(index), &calls});
    }
    OnValue event;
    std::vector<int> model; // listener numbers, in join order
    // A fixed seed repeats the same steps on each run, so a failing step number can be reproduced.
    std::uint32_t state = 12345u;
    const auto next = [&state](std::uint32_t _Bound) {
        state = state * 1664525u + 1013904223u;
        // Drops the low bits, which repeat with short periods in a generator that wraps at a power
        // of two.
        return (state >> 8U) % _Bound;
    };
    for (int step = 0; step < 4000; ++step) {
        const auto who = static_cast<int>(next(static_cast<std::uint32_t>(listeners.size())));
        const std::uint32_t action = next(10);
        // Of ten values, 0 to 4 join, 5 to 8 leave and 9 raises, so the list tends to grow. A
        // leave may pick a listener that is not joined, which must change neither side.
        if (action < 5) {
            event.Join(listeners[static_cast<size_t>(who)].Callback());
            model.push_back(who);
        } else if (action < 9) {
            event.Leave(listeners[static_cast<size_t>(who)].Callback());
            const auto last = std::find(model.rbegin(), model.rend(), who);
            if (last != model.rend()) {
                // erase needs a forward iterator, and base() points one element past the reverse
                // one, hence the step first. With 3, 5, 3 and who 3, this erases index 2 and
                // leaves 3, 5.
                model.erase(std::next(last).base());
            }
        } else {
            calls.clear();
            expected.clear();
            for (const int joined : model) {
                expected.push_back(std::to_string(joined) + std::to_string(step % 10));
            }
            event.Raise(step % 10);
            ASSERT_EQ(calls, expected) << "at step " << step;
        }
        // Compared after each step, so a wrong join or leave shows at once rather than at the next
        // raise.
        ASSERT_EQ(event.Count(), static_cast<int>(model.size()));
    }
}

} // namespace
} // namespace enginetest
