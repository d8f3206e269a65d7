/*
 * Checks in which frame a sequence resumes and what ends it, by running coroutines that note the
 * frame number in a Marks. Tests start sequences on m_Host, mostly before any frame has run, so
 * the code up to the first wait marks frame 0; StepFrames then advances the engine and the marks
 * are compared with exact frame numbers. Endings by stop, deactivation or destruction show up as
 * marks that cease and as flags set by EndWitness. The coroutines hold plain pointers to these
 * marks and flags, which therefore must live as long as anything may write to them.
 */
#include "engine/core/SceneTest.h"

#include "engine/sequence/Sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace enginetest {
namespace {

using ::testing::ElementsAre;

/// Notes the frame in which each step of a sequence happened.
struct Marks {
    std::vector<long long> frames;
    // Reads the engine's current frame count at the moment of the call, so two marks in one frame
    // give the same number twice.
    void Mark() { frames.push_back(engine::CurrentContext().time.GetFrameCount()); }
};

/// Marks the frame it ends in once the awaited thing is over.
template <class Awaitable>
engine::Sequence MarkAfter(Awaitable _Wait, Marks* _Marks) {
    co_await _Wait;
    _Marks->Mark();
}

/// Marks every frame until stopped.
engine::Sequence MarkEveryFrame(Marks* _Marks) {
    for (;;) {
        _Marks->Mark();
        co_await engine::NextFrame();
    }
}

/// Waits the given number of frames, marking the frame it ends in.
engine::Sequence WaitFrames(int _Frames, Marks* _Marks) {
    // With zero frames the loop body is skipped and the sequence ends without waiting at all,
    // which ChildThatNeverWaitsLetsItsParentGoOnAtOnce uses.
    for (int frame = 0; frame < _Frames; ++frame) {
        co_await engine::NextFrame();
    }
    _Marks->Mark();
}

/// Notes that the sequence's frame was torn down, whichever way it ended.
struct EndWitness {
    // Usually a local of the test, so the sequence has to be torn down before that test returns.
    bool* ended;
    ~EndWitness() { *ended = true; }
};

engine::Sequence WaitForever(bool* _Ended) {
    // Lives in the coroutine's frame, so its destructor runs when the suspended sequence is
    // destroyed. The loop below has no exit, which makes teardown the one way for the flag to
    // become true.
    const EndWitness witness{_Ended};
    for (;;) {
        co_await engine::WaitSeconds(1.f);
    }
}

/// Runs a child sequence that waits a quarter of a second, then waits half a second itself; both mark.
engine::Sequence ChildThenWait(Marks* _Marks) {
    // Awaiting a sequence runs it as a child and resumes here in the frame it ends. Started before
    // the first frame, the child marks 15 (0.25 s at 60 frames per second) and this sequence marks
    // 45, another 30 frames later.
    co_await MarkAfter(engine::WaitSeconds{0.25f}, _Marks);
    co_await engine::WaitSeconds{0.5f};
    _Marks->Mark();
}

class SequenceTest : public SceneTest {
protected:
    SequenceTest() : m_Host(CreateRecorded("Host")) {}

    // A reference into the scene: tests that destroy its object must not use it after stepping
    // past that frame.
    Recorder& m_Host;
    Marks m_Marks;
};

struct WaitCase {
    float seconds;
    // The frame in which the mark is expected, counted from 0 before the first step.
    long long endFrame;
};

void PrintTo(const WaitCase& _Case, std::ostream* _Out) {
    *_Out << _Case.seconds << " s";
}

class ScaledWaitTest : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

// Started before the first frame, at 60 frames per second.
TEST_P(ScaledWaitTest, EndsOnTheFrameItsDurationIsReached) {
    m_Host.StartSequence(MarkAfter(engine::WaitSeconds{GetParam().seconds}, &m_Marks));
    // Forty frames cover the longest case, which ends on frame 31.
    m_Engine.StepFrames(40);
    EXPECT_THAT(m_Marks.frames, ElementsAre(GetParam().endFrame));
}

// A wait ends on the first frame that reaches its duration: 0.51 s is 30.6 frames and so ends on
// 31. A wait of zero seconds still gives up the current frame and ends on 1, the same as a wait of
// one frame.
INSTANTIATE_TEST_SUITE_P(SixtyFramesPerSecond, ScaledWaitTest,
                         ::testing::Values(WaitCase{0.f, 1}, WaitCase{1.f / 60.f, 1}, WaitCase{0.1f, 6},
                                           WaitCase{0.5f, 30}, WaitCase{0.51f, 31}));

// A host whose sequences all wait for a later time is passed over until then: a sequence started on it
// meanwhile (here from another component's step) and a wait inside a child sequence keep their frames.
TEST_F(SequenceTest, AHostWaitingForALaterTimeStillRunsWhatIsStartedOnItMeanwhile) {
    Marks started;
    Marks nested;
    m_Host.StartSequence(MarkAfter(engine::WaitSeconds{1.f}, &m_Marks));
    m_Host.StartSequence(ChildThenWait(&nested));
    Recorder& starter = CreateRecorded("Starter");
    starter.onUpdate = [&] {
        // Starting in the update of frame 20 and waiting two frames gives the mark at 22, although
        // the host's other sequences are waiting for 45 and 60 by then.
        if (CurrentFrame() == 20) {
            m_Host.StartSequence(WaitFrames(2, &started));
        }
    };
    m_Engine.StepFrames(70);
    EXPECT_THAT(m_Marks.frames, ElementsAre(60));
    EXPECT_THAT(nested.frames, ElementsAre(15, 45));
    EXPECT_THAT(started.frames, ElementsAre(22));
}

TEST_F(SequenceTest, WaitStartedDuringAFrameCountsFromThatFrame) {
    // The start callback runs in frame 1, so 30 frames of waiting end on 31 rather than on 30 as
    // for a wait started before the first frame.
    m_Host.onStart = [&] {
        m_Host.StartSequence(MarkAfter(engine::WaitSeconds{0.5f}, &m_Marks));
    };
    m_Engine.StepFrames(40);
    EXPECT_THAT(m_Marks.frames, ElementsAre(31));
}

TEST_F(SequenceTest, ScaledWaitStandsStillAtTimeScaleZeroWhileARealTimeWaitRunsOn) {
    Marks real;
    m_Engine.Context().time.SetTimeScale(0.f);
    m_Host.StartSequence(MarkAfter(engine::WaitSeconds{0.1f}, &m_Marks));
    m_Host.StartSequence(MarkAfter(engine::WaitRealSeconds{0.1f}, &real));
    m_Engine.StepFrames(60);
    EXPECT_THAT(real.frames, ElementsAre(6));
    EXPECT_TRUE(m_Marks.frames.empty());

    // No scaled time has passed in the 60 frames so far, so the full 0.1 s, six frames, is still
    // to come and the wait ends on 66.
    m_Engine.Context().time.SetTimeScale(1.f);
    m_Engine.StepFrames(10);
    EXPECT_THAT(m_Marks.frames, ElementsAre(66));
}

TEST_F(SequenceTest, FasterTimeScaleShortensAScaledWait) {
    m_Engine.Context().time.SetTimeScale(2.f);
    m_Host.StartSequence(MarkAfter(engine::WaitSeconds{0.5f}, &m_Marks));
    m_Engine.StepFrames(20);
    // At double speed half a second of scaled time takes 0.25 s, or 15 frames.
    EXPECT_THAT(m_Marks.frames, ElementsAre(15));
}

TEST_F(SequenceTest, NextFrameAndConditionsResumeInTheFrameTheyAreMet) {
    Marks condition;
    bool open = false;
    m_Host.StartSequence(MarkAfter(engine::NextFrame{}, &m_Marks));
    m_Host.StartSequence(MarkAfter(engine::WaitUntil{[&open] {
                                       return open;
                                   }},
                                   &condition));
    m_Host.onUpdate = [&] {
        // True during frame 4 alone: the update of frame 5 sets it back. A check made before the
        // updates would see the value from the frame before and mark 5 instead.
        open = CurrentFrame() == 4;
    };
    m_Engine.StepFrames(6);

    EXPECT_THAT(m_Marks.frames, ElementsAre(1));
    EXPECT_THAT(condition.frames, ElementsAre(4)) << "checked after the frame's updates";
}

TEST_F(SequenceTest, SequenceRunsAtOnceUntilItFirstWaits) {
    // StartSequence runs the body up to its first wait before it returns, so the mark of frame 0
    // is there without any step.
    const engine::SequenceId id = m_Host.StartSequence(MarkEveryFrame(&m_Marks));
    EXPECT_THAT(m_Marks.frames, ElementsAre(0));
    EXPECT_TRUE(m_Host.GetSequences().IsRunning(id));

    m_Host.StartSequence(MarkAfter(engine::WaitUntil{[] {
                                       return true;
                                   }},
                                   &m_Marks));
    EXPECT_THAT(m_Marks.frames, ElementsAre(0, 0)) << "a condition already met does not wait";
    // The one left is MarkEveryFrame; the other sequence finished inside its own StartSequence.
    EXPECT_EQ(m_Host.GetSequences().Count(), 1) << "an ended sequence is not kept";
}

// Marks three times: at once, in the frame the child ends, and one frame after that.
engine::Sequence ParentOfFrames(int _ChildFrames, Marks* _Parent, Marks* _Child) {
    _Parent->Mark();
    co_await WaitFrames(_ChildFrames, _Child);
    _Parent->Mark();
    co_await engine::NextFrame();
    _Parent->Mark();
}

TEST_F(SequenceTest, ParentGoesOnInTheFrameItsChildEnds) {
    Marks child;
    m_Host.StartSequence(ParentOfFrames(3, &m_Marks, &child));
    m_Engine.StepFrames(6);

    EXPECT_THAT(child.frames, ElementsAre(3));
    // The child ends on frame 3 and the parent resumes in that same frame; a hand-over in the next
    // frame would give 0, 4, 5.
    EXPECT_THAT(m_Marks.frames, ElementsAre(0, 3, 4));
    EXPECT_TRUE(m_Host.GetSequences().IsEmpty());
}

TEST_F(SequenceTest, ChildThatNeverWaitsLetsItsParentGoOnAtOnce) {
    Marks child;
    // With zero frames the child finishes inside the parent's first run, so both parent marks fall
    // in frame 0 before any step. The third would need a frame.
    m_Host.StartSequence(ParentOfFrames(0, &m_Marks, &child));
    EXPECT_THAT(child.frames, ElementsAre(0));
    EXPECT_THAT(m_Marks.frames, ElementsAre(0, 0));
}

engine::Sequence NestedTwice(Marks* _Marks) {
    co_await MarkAfter(engine::WaitSeconds{0.1f}, _Marks);
    // The same Marks goes to parent and child so that the list shows their order. After MarkAfter
    // notes 6, ParentOfFrames notes 6 at its start, WaitFrames notes 8, and ParentOfFrames notes 8
    // and 9.
    co_await ParentOfFrames(2, _Marks, _Marks);
}

TEST_F(SequenceTest, ChildrenNestAndRunOneAfterAnother) {
    m_Host.StartSequence(NestedTwice(&m_Marks));
    m_Engine.StepFrames(12);
    // 0.1 s ends on frame 6; then the grandchild waits two frames and its parent one more.
    EXPECT_THAT(m_Marks.frames, ElementsAre(6, 6, 8, 8, 9));
}

engine::Sequence AwaitForever(bool* _ParentEnded, bool* _ChildEnded) {
    // Covers the parent's frame while the child has its own witness, so the test can tell the two
    // teardowns apart.
    const EndWitness witness{_ParentEnded};
    co_await WaitForever(_ChildEnded);
}

TEST_F(SequenceTest, StoppingAParentThatAwaitsAChildTearsDownBoth) {
    bool parentEnded = false;
    bool childEnded = false;
    m_Host.StartSequence(AwaitForever(&parentEnded, &childEnded));
    // Seventy frames take the child past its first one-second wait, so the stop meets it suspended
    // in a later round of its loop.
    m_Engine.StepFrames(70);
    m_Host.StopAllSequences();
    EXPECT_TRUE(parentEnded);
    EXPECT_TRUE(childEnded);
}

/// A child that stops every sequence of its component, its own parent included, then waits.
engine::Sequence ChildStoppingAll(engine::Component* _Owner, Marks* _Marks) {
    co_await engine::NextFrame();
    // The stop reaches the very sequence that is running. It is not cut off here: the mark below
    // is still made, and the end comes at the following wait, so the second mark is not reached.
    _Owner->StopAllSequences();
    _Marks->Mark();
    co_await engine::NextFrame();
    _Marks->Mark();
}

engine::Sequence ParentOfStopper(engine::Component* _Owner, Marks* _Marks) {
    co_await ChildStoppingAll(_Owner, _Marks);
    // Not reached in the test, because stopping everything ends the parent along with the child it
    // awaits.
    _Marks->Mark();
}

TEST_F(SequenceTest, ChildStoppingItsParentEndsBothAtItsNextWait) {
    m_Host.StartSequence(ParentOfStopper(&m_Host, &m_Marks));
    m_Engine.StepFrames(4);
    EXPECT_THAT(m_Marks.frames, ElementsAre(1));
    EXPECT_TRUE(m_Host.GetSequences().IsEmpty());
}

TEST_F(SequenceTest, StoppingOneSequenceLeavesTheOthersRunning) {
    Marks other;
    const engine::SequenceId stopped = m_Host.StartSequence(MarkEveryFrame(&m_Marks));
    m_Host.StartSequence(MarkEveryFrame(&other));
    m_Engine.StepFrames(2);
    m_Host.StopSequence(stopped);
    m_Engine.StepFrames(2);

    // Frame 2 was the last one run before the stop, while the other sequence goes on to frame 4.
    EXPECT_THAT(m_Marks.frames, ElementsAre(0, 1, 2));
    EXPECT_THAT(other.frames, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_FALSE(m_Host.GetSequences().IsRunning(stopped));
}

TEST_F(SequenceTest, StoppingAllEndsEverySequenceOfTheComponentAndTearsThemDown) {
    bool ended = false;
    m_Host.StartSequence(MarkEveryFrame(&m_Marks));
    m_Host.StartSequence(WaitForever(&ended));
    m_Engine.StepFrames(1);
    m_Host.StopAllSequences();
    // Stepping on after the stop shows that nothing resumes any more; the marks end at frame 1.
    m_Engine.StepFrames(2);

    EXPECT_THAT(m_Marks.frames, ElementsAre(0, 1));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(m_Host.GetSequences().IsEmpty());
}

/// Marks each frame and, on its third, runs the action, then marks once more if it still runs.
engine::Sequence ActOnThirdFrame(Marks* _Marks, std::function<void()> _Action) {
    // The counter starts at 0 in the run made by StartSequence, so for a sequence started before
    // the first step the action falls in frame 2.
    for (int frame = 0;; ++frame) {
        _Marks->Mark();
        if (frame == 2) {
            // Runs inside the sequence, so an action that stops it does so while it is executing.
            // Such a stop takes effect at the wait below; otherwise the marking goes on each
            // frame.
            _Action();
        }
        co_await engine::NextFrame();
    }
}

TEST_F(SequenceTest, SequenceCanStopItself) {
    engine::SequenceId self;
    // The lambda takes self by reference because the id is known only once StartSequence returns.
    // The action runs in frame 2, when self has long been set.
    self = m_Host.StartSequence(ActOnThirdFrame(&m_Marks, [&] { m_Host.StopSequence(self); }));
    m_Engine.StepFrames(5);

    EXPECT_THAT(m_Marks.frames, ElementsAre(0, 1, 2));
    EXPECT_TRUE(m_Host.GetSequences().IsEmpty());
}

TEST_F(SequenceTest, SequenceCanStopAllOfItsComponentsSequences) {
    Marks other;
    m_Host.StartSequence(MarkEveryFrame(&other));
    m_Host.StartSequence(ActOnThirdFrame(&m_Marks, [&] { m_Host.StopAllSequences(); }));
    m_Engine.StepFrames(5);

    EXPECT_THAT(m_Marks.frames, ElementsAre(0, 1, 2));
    // The other sequence was started first and so had already made its mark in frame 2 when the
    // stop came.
    EXPECT_THAT(other.frames, ElementsAre(0, 1, 2));
    EXPECT_TRUE(m_Host.GetSequences().IsEmpty());
}

TEST_F(SequenceTest, StopsAndStartsDuringAPassKeepTheOrderOfTheOthers) {
    // The middle one, on its third frame, stops the ones before and after it and starts a new one: the
    // others of that pass run in their order, the stopped ones never again, the new one from the next.
    Marks before;
    Marks after;
    Marks last;
    Marks started;
    engine::SequenceId first;
    engine::SequenceId third;
    first = m_Host.StartSequence(MarkEveryFrame(&before));
    // Both ids are captured by reference; third is still unset when the lambda is made, but it is
    // assigned before frame 2, when the action runs.
    m_Host.StartSequence(ActOnThirdFrame(&m_Marks, [&] {
        m_Host.StopSequence(first);
        m_Host.StopSequence(third);
        m_Host.StartSequence(MarkEveryFrame(&started));
    }));
    third = m_Host.StartSequence(MarkEveryFrame(&after));
    m_Host.StartSequence(MarkEveryFrame(&last));
    m_Engine.StepFrames(4);

    EXPECT_THAT(before.frames, ElementsAre(0, 1, 2));
    EXPECT_THAT(m_Marks.frames, ElementsAre(0, 1, 2, 3, 4));
    // Its turn in frame 2 would have come after the middle one, which had stopped it by then. The
    // first one, ahead in the order, still got its mark of frame 2.
    EXPECT_THAT(after.frames, ElementsAre(0, 1));
    EXPECT_THAT(last.frames, ElementsAre(0, 1, 2, 3, 4));
    // The mark of frame 2 comes from StartSequence itself. A second 2 would mean the new sequence
    // had also been resumed later in the same pass.
    EXPECT_THAT(started.frames, ElementsAre(2, 3, 4));
    EXPECT_FALSE(m_Host.GetSequences().IsRunning(first));
    EXPECT_FALSE(m_Host.GetSequences().IsRunning(third));
    // The middle one, the last one and the newly started one remain.
    EXPECT_EQ(m_Host.GetSequences().Count(), 3);
}

TEST_F(SequenceTest, SequenceStoppingAllBeforeItFirstWaitsIsNotKept) {
    m_Host.StartSequence(ActOnThirdFrame(&m_Marks, [] {}));
    Marks stopping;
    // The condition is first checked inside StartSequence, so the stop arrives before this
    // sequence has been suspended once. Returning false asks for a wait, yet the sequence is
    // dropped instead of being stored. The earlier sequence ends too, with its mark of frame 0.
    m_Host.StartSequence(MarkAfter(engine::WaitUntil{[&] {
                                       m_Host.StopAllSequences();
                                       return false;
                                   }},
                                   &stopping));
    m_Engine.StepFrames(3);

    EXPECT_THAT(m_Marks.frames, ElementsAre(0));
    EXPECT_TRUE(stopping.frames.empty());
    EXPECT_TRUE(m_Host.GetSequences().IsEmpty());
}

TEST_F(SequenceTest, SequenceDeactivatingItsOwnObjectEndsAndDisablesIt) {
    Marks other;
    m_Host.StartSequence(MarkEveryFrame(&other));
    m_Host.StartSequence(ActOnThirdFrame(&m_Marks, [&] { m_Host.GetGameObject().SetActive(false); }));
    m_Engine.StepFrames(4);
    // Comes after frame 4, so the journal shows OnEnable with a 4 in front, and frames 5 and 6 add
    // no marks.
    m_Host.GetGameObject().SetActive(true);
    m_Engine.StepFrames(2);

    EXPECT_THAT(m_Marks.frames, ElementsAre(0, 1, 2));
    EXPECT_THAT(other.frames, ElementsAre(0, 1, 2)) << "started first, it had already run in frame 2";
    EXPECT_TRUE(m_Host.GetSequences().IsEmpty()) << "reactivating does not bring sequences back";
    EXPECT_THAT(LinesOf(m_Journal, "Host"), ::testing::IsSupersetOf({"2:Host.OnDisable", "4:Host.OnEnable"}));
}

TEST_F(SequenceTest, DeactivatingAParentEndsTheSequencesOfItsChildren) {
    bool ended = false;
    Recorder& child = CreateRecorded("Child", &m_Host.GetGameObject());
    child.StartSequence(WaitForever(&ended));
    // No frame is stepped in this test: the child's sequence is torn down within the call that
    // switches the parent off.
    m_Host.GetGameObject().SetActive(false);
    EXPECT_TRUE(ended);
}

// A template built under a switched-off parent is switched on at the end of its building and stays off:
// that ends the sequences its components started while it was built, as switching it off does. Switching
// on again an object that is on ends nothing.
TEST_F(SequenceTest, SwitchingOnUnderAnOffParentEndsWhatStartedWhileOffAndSwitchingOnAgainEndsNothing) {
    engine::GameObject& parent = Create("Parent");
    parent.SetActive(false);
    engine::GameObject& built = Create("Built", &parent);
    built.SetActive(false);
    bool ended = false;
    // A sequence can be started on a switched-off object and runs to its first wait; the switch
    // below then ends it, as the parent is still off.
    AddRecorder(built, "Inside").StartSequence(WaitForever(&ended));
    built.SetActive(true);
    EXPECT_TRUE(ended);

    m_Host.StartSequence(MarkEveryFrame(&m_Marks));
    // The object is already on, so the call changes nothing and the marks continue through frame
    // 2.
    m_Host.GetGameObject().SetActive(true);
    m_Engine.StepFrames(2);
    EXPECT_THAT(m_Marks.frames, ElementsAre(0, 1, 2));
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequencesAtTheEndOfTheFrame) {
    bool ended = false;
    m_Host.StartSequence(MarkEveryFrame(&m_Marks));
    m_Host.StartSequence(WaitForever(&ended));
    m_Host.onUpdate = [&] {
        if (CurrentFrame() == 2) {
            // Destroy is called in the update of frame 2, before the sequences resume, so they
            // still get their turn in that frame and are torn down at its end.
            GetScene().Destroy(m_Host.GetGameObject());
        }
    };
    m_Engine.StepFrames(4);

    EXPECT_THAT(m_Marks.frames, ElementsAre(0, 1, 2)) << "still resumed in the frame it was destroyed in";
    EXPECT_TRUE(ended);
}

TEST_F(SequenceTest, SequenceDestroyingItsOwnerRunsToItsNextWaitAndEnds) {
    bool ended = false;
    m_Host.StartSequence(WaitForever(&ended));
    // Destroying the owner from within the sequence lets the current run finish. The sequence
    // marks no frame after 2, and the waiting one started before it is torn down too.
    m_Host.StartSequence(ActOnThirdFrame(&m_Marks, [&] { m_Host.DestroySelf(); }));
    m_Engine.StepFrames(4);

    EXPECT_THAT(m_Marks.frames, ElementsAre(0, 1, 2));
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace enginetest
