/*
 * Steps an engine one frame at a time and checks the order in which components are woken, enabled,
 * started, updated, disabled and destroyed. Recorders append "frame:name.step" lines to a journal
 * shared through the fixture, and each line carries the last frame stepped, or 0 before the first.
 * Callbacks such as onUpdate and onDestroy let a test change the scene in the middle of a pass. A
 * destruction takes effect at the end of a frame, so a test must step before looking for its
 * result. The closing tests build their own engine to cover objects that switch themselves on or
 * off from Awake.
 */
#include "engine/core/SceneTest.h"

#include "engine/core/Ref.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <tuple>

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = SceneTest;

// Awake and OnEnable run inside the creating call, hence frame 0. The other steps run as passes
// over all components: B.Start comes before A.Update, and both updates come before the first
// LateUpdate. Frame 2 has no Start lines because a component starts once.
TEST_F(LifecycleTest, StartPrecedesTheFirstUpdateAndLateUpdateFollowsEveryUpdate) {
    CreateRecorded("A");
    CreateRecorded("B");
    m_Engine.StepFrames(2);

    EXPECT_THAT(m_Journal, ElementsAre("0:A.Awake", "0:A.OnEnable", "0:B.Awake", "0:B.OnEnable", //
                                       "1:A.Start", "1:B.Start", "1:A.Update", "1:B.Update",     //
                                       "1:A.LateUpdate", "1:B.LateUpdate",                       //
                                       "2:A.Update", "2:B.Update", "2:A.LateUpdate", "2:B.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    Recorder& spawner = CreateRecorded("Spawner");
    spawner.onUpdate = [&] {
        // Without this guard the second frame would create another "Late", whose lines would mix
        // with those of the first.
        if (CurrentFrame() == 1) {
            CreateRecorded("Late");
        }
    };
    m_Engine.StepFrames(2);

    EXPECT_THAT(LinesOf(m_Journal, "Late"), ElementsAre("1:Late.Awake", "1:Late.OnEnable", "2:Late.Start",
                                                        "2:Late.Update", "2:Late.LateUpdate"));
}

// The passes drop destroyed components as they meet them: the others keep their order, and a component
// created in the same pass joins the list after them.
TEST_F(LifecycleTest, UpdatesKeepCreationOrderAsDestroyedComponentsLeaveAndNewOnesJoin) {
    Recorder& first = CreateRecorded("A");
    // B leaves by the destruction of its whole object, C below by that of the component alone, so
    // both ways out of the list are covered.
    engine::GameObject& doomed = CreateRecorded("B").GetGameObject();
    Recorder& lone = CreateRecorded("C");
    CreateRecorded("D");
    first.onUpdate = [&] {
        if (CurrentFrame() == 1) {
            GetScene().Destroy(doomed);
            GetScene().Destroy(lone);
        } else if (CurrentFrame() == 2) {
            // Created while frame 2 is updating, E has its first update in frame 3, behind D.
            CreateRecorded("E");
        }
    };
    m_Engine.StepFrames(3);

    Journal updates;
    for (const std::string& line : m_Journal) {
        // Frame 1 is left out because B and C still run to its end after being destroyed. The dot
        // in the suffix keeps ".LateUpdate" lines from matching.
        if (line.ends_with(".Update") && !line.starts_with("1:")) {
            updates.push_back(line);
        }
    }
    EXPECT_THAT(updates, ElementsAre("2:A.Update", "2:D.Update", "3:A.Update", "3:D.Update", "3:E.Update"));
}

// A component switched off leaves the frame passes and comes back when switched on again: switched on by
// one that comes before it, it is updated in that same pass; by one after it, from the next frame on.
TEST_F(LifecycleTest, AComponentSwitchedOnMidPassIsUpdatedWhenItsPlaceIsStillToCome) {
    Recorder& early = CreateRecorded("Early");
    Recorder& middle = CreateRecorded("Middle");
    Recorder& late = CreateRecorded("Late");
    const engine::Ref<Recorder> middleRef(middle);
    // Early comes before Middle, so its switch counts in the same pass: Middle misses frames 2 and
    // 3 and is back in frame 4.
    early.onUpdate = [&] {
        if (CurrentFrame() == 2) {
            middle.SetEnabled(false);
        } else if (CurrentFrame() == 4) {
            middle.SetEnabled(true);
        }
    };
    // Late comes after Middle, so Middle has already had its update in frame 5 when it is switched
    // off, and its place in frame 7 has passed when it is switched on. It misses 6 and 7 and
    // returns in 8. The object is switched here rather than the component, which must have the
    // same effect.
    late.onUpdate = [&] {
        if (CurrentFrame() == 5) {
            middle.GetGameObject().SetActive(false);
        } else if (CurrentFrame() == 7) {
            middle.GetGameObject().SetActive(true);
        }
    };
    m_Engine.StepFrames(8);

    // Switching off must not destroy: the handle still finds the component after all eight frames.
    ASSERT_TRUE(middleRef);
    Journal updates;
    for (const std::string& line : LinesOf(m_Journal, "Middle")) {
        if (line.ends_with(".Update")) {
            updates.push_back(line);
        }
    }
    EXPECT_THAT(updates,
                ElementsAre("1:Middle.Update", "4:Middle.Update", "5:Middle.Update", "8:Middle.Update"));
}

// Components switch each other, and each other's objects, on and off from their Update and LateUpdate
// steps at random; each pass steps exactly the components that are started, enabled and active at their
// turn, in creation order, as a pass that looks at every component would.
TEST_F(LifecycleTest, PassesStepWhatALookAtEveryComponentWouldStepAsComponentsSwitchOnAndOff) {
    constexpr int c_Count = 8;
    constexpr int c_Frames = 40;
    enum class Switch { Enabled, Active };
    struct Action {
        Switch what;
        int target;
    };
    // Objects 4 to 6 are children of objects 1 to 3, so a parent switched off switches off its child. The
    // first and the last component are never switched: they keep the switching going.
    const auto parentOf = [](int _Index) {
        // Gives 1 for 4, 2 for 5, 3 for 6 and -1 for a root. A parent's index is always lower than
        // its child's, so the creation loop below finds the parent already made.
        return _Index >= 4 && _Index <= 6 ? _Index - 3 : -1;
    };
    // Keyed by frame, acting component and pass (true for LateUpdate). The engine run and the
    // worked-out run both read this one script, so a difference between them can only come from
    // how the turns were chosen.
    std::map<std::tuple<long long, int, bool>, Action> script;
    // The fixed seed gives the same script on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (long long frame = 1; frame <= c_Frames; ++frame) {
        for (int index = 0; index < c_Count; ++index) {
            for (const bool lateStep : {false, true}) {
                if (random() % 3 == 0) {
                    const Switch what = random() % 2 == 0 ? Switch::Enabled : Switch::Active;
                    // The remainder is taken by 6 and so lies in 0 to 5, which makes the target 1
                    // to 6 and spares components 0 and 7.
                    script[{frame, index, lateStep}] = {what, 1 + static_cast<int>(random() % (c_Count - 2))};
                }
            }
        }
    }

    std::vector<engine::Ref<Recorder>> recorders;
    for (int index = 0; index < c_Count; ++index) {
        const int parent = parentOf(index);
        engine::GameObject* parentObject =
            parent >= 0 ? &recorders[static_cast<std::size_t>(parent)]->GetGameObject() : nullptr;
        recorders.emplace_back(&CreateRecorded("R" + std::to_string(index), parentObject));
    }
    // Runs inside a component's own turn, so an entry for a component that is off at that moment
    // is skipped and never made up for. The model below has to drop the same entries.
    const auto act = [&](int _Index, bool _Late) {
        const auto found = script.find({CurrentFrame(), _Index, _Late});
        if (found == script.end()) {
            return;
        }
        Recorder* target = recorders[static_cast<std::size_t>(found->second.target)].Get();
        ASSERT_NE(target, nullptr);
        if (found->second.what == Switch::Enabled) {
            target->SetEnabled(!target->IsEnabled());
        } else {
            // Flips the object's own flag, not the effective state: under a parent that is off,
            // IsActiveSelf can be true while the object does not run.
            target->GetGameObject().SetActive(!target->GetGameObject().IsActiveSelf());
        }
    };
    for (int index = 0; index < c_Count; ++index) {
        // The index is copied because the loop changes it, while act is held by reference and must
        // stay alive as long as frames are stepped.
        recorders[static_cast<std::size_t>(index)]->onUpdate = [&act, index] {
            act(index, false);
        };
        recorders[static_cast<std::size_t>(index)]->onLateUpdate = [&act, index] {
            act(index, true);
        };
    }
    // Starts with one component disabled and one object inactive, the latter taking its child,
    // number 5, with it. These have not started yet, so a Start put off to a later frame is tested
    // too. The model must begin from the same state.
    recorders[1]->SetEnabled(false);
    recorders[2]->GetGameObject().SetActive(false);
    m_Engine.StepFrames(c_Frames);

    // The same frames worked out by looking at every component in turn.
    std::array<bool, c_Count> enabled{};
    std::array<bool, c_Count> activeSelf{};
    std::array<bool, c_Count> started{};
    enabled.fill(true);
    activeSelf.fill(true);
    enabled[1] = false;
    activeSelf[2] = false;
    // A component runs when its own enabled flag is set and its object and all the parents above
    // are active. For 5 the walk looks at objects 5 and 2. A parent component's enabled flag plays
    // no part, since disabling a component does not touch child objects.
    const auto runs = [&](int _Index) {
        for (int at = _Index; at >= 0; at = parentOf(at)) {
            if (!activeSelf[static_cast<std::size_t>(at)]) {
                return false;
            }
        }
        return enabled[static_cast<std::size_t>(_Index)];
    };
    Journal expected;
    for (long long frame = 1; frame <= c_Frames; ++frame) {
        for (int index = 0; index < c_Count; ++index) {
            // Starting is settled once per frame, before the updates: a component switched on for
            // the first time in the middle of a frame is not stepped until the next one. Once
            // started, it stays started through later switches.
            started[static_cast<std::size_t>(index)] =
                started[static_cast<std::size_t>(index)] || runs(index);
        }
        for (const bool lateStep : {false, true}) {
            for (int index = 0; index < c_Count; ++index) {
                // Checked at each turn rather than once per pass, because a switch made earlier in
                // the same pass already counts for the components that follow.
                if (!started[static_cast<std::size_t>(index)] || !runs(index)) {
                    continue;
                }
                // Recorded before the switch is applied: a component may be its own target, and
                // then it has still had this step.
                expected.push_back(std::to_string(frame) + ":R" + std::to_string(index) +
                                   (lateStep ? ".LateUpdate" : ".Update"));
                const auto found = script.find({frame, index, lateStep});
                if (found != script.end()) {
                    const auto target = static_cast<std::size_t>(found->second.target);
                    bool& flag = found->second.what == Switch::Enabled ? enabled[target] : activeSelf[target];
                    flag = !flag;
                }
            }
        }
    }
    Journal stepped;
    for (const std::string& line : m_Journal) {
        if (line.ends_with(".Update") || line.ends_with(".LateUpdate")) {
            stepped.push_back(line);
        }
    }
    // However often they were switched, no component may have been destroyed.
    for (const engine::Ref<Recorder>& recorder : recorders) {
        EXPECT_TRUE(recorder);
    }
    EXPECT_EQ(stepped, expected);
    // Components 0 and 7 are never off and alone give 2 components x 2 passes x 40 frames = 160
    // lines. Only a larger count proves that some of the switched components ran as well.
    EXPECT_GT(expected.size(), std::size_t{c_Frames * 4}) << "the script leaves enough switched on to test";
}

TEST_F(LifecycleTest, ObjectCreatedDuringStartWaitsForTheNextFrameToStart) {
    Recorder& spawner = CreateRecorded("Spawner");
    // The new object appears while the starts of frame 1 are being run, yet it is not picked up by
    // them: it wakes at once and waits for frame 2 to start.
    spawner.onStart = [&] {
        CreateRecorded("Late");
    };
    m_Engine.StepFrames(2);

    EXPECT_THAT(LinesOf(m_Journal, "Late"), ElementsAre("1:Late.Awake", "1:Late.OnEnable", "2:Late.Start",
                                                        "2:Late.Update", "2:Late.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyedObjectRunsTheRestOfItsFrameThenDisablesAndIsDestroyed) {
    Recorder& killer = CreateRecorded("Killer");
    Recorder& victim = CreateRecorded("Victim");
    // Handles to the component and to its object, since both must turn false. The plain reference
    // may not be used once the frame has ended.
    const engine::Ref<Recorder> victimRef(victim);
    const engine::Ref<engine::GameObject> victimObject(victim.GetGameObject());
    bool aliveWhenDrawn = false;
    killer.onUpdate = [&] {
        if (CurrentFrame() == 1) {
            GetScene().Destroy(victim.GetGameObject());
            EXPECT_TRUE(victimRef) << "a destroyed object lives until the end of the frame";
        }
    };
    // The second argument is called after the update passes and before the destructions, so it
    // sees the scene as it would be drawn.
    m_Engine.Step(1.f / 60.f, [&] { aliveWhenDrawn = static_cast<bool>(victimRef); });

    EXPECT_TRUE(aliveWhenDrawn) << "the frame is drawn before destructions run";
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(victimObject);
    EXPECT_EQ(victimRef.Get(), nullptr);
    EXPECT_THAT(LinesOf(m_Journal, "Victim"),
                ElementsAre("0:Victim.Awake", "0:Victim.OnEnable", "1:Victim.Start", "1:Victim.Update",
                            "1:Victim.LateUpdate", "1:Victim.OnDisable", "1:Victim.OnDestroy"));
    m_Engine.StepFrames(1);
    // A component left in a pass would add an eighth line here.
    EXPECT_THAT(LinesOf(m_Journal, "Victim"), ::testing::SizeIs(7)) << "gone the next frame";
    EXPECT_EQ(GetScene().GetObjectCount(), 1);
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParent) {
    Recorder& parent = CreateRecorded("Parent");
    Recorder& child = CreateRecorded("Child", &parent.GetGameObject());
    CreateRecorded("Grandchild", &child.GetGameObject());
    Recorder& survivor = CreateRecorded("Survivor");
    m_Engine.StepFrames(1);
    // Drops the lines of frames 0 and 1, so that the expectations below cover only the frame of
    // the destruction.
    m_Journal.clear();

    GetScene().Destroy(parent.GetGameObject());
    m_Engine.StepFrames(1);

    // Each name is checked on its own, so the order in which parent and children are taken down is
    // left open.
    for (const char* name : {"Parent", "Child", "Grandchild"}) {
        EXPECT_THAT(LinesOf(m_Journal, name), ElementsAre(std::string("2:") + name + ".Update",
                                                          std::string("2:") + name + ".LateUpdate",
                                                          std::string("2:") + name + ".OnDisable",
                                                          std::string("2:") + name + ".OnDestroy"))
            << name;
    }
    EXPECT_EQ(GetScene().GetObjectCount(), 1);
    EXPECT_EQ(GetScene().FindObjectOfType<Recorder>(), &survivor);
}

// Asking for a child's destruction before its parent's, in the same frame, must still destroy it once.
TEST_F(LifecycleTest, ChildDestroyedBeforeItsParentInTheSameFrameIsDestroyedOnce) {
    Recorder& parent = CreateRecorded("Parent");
    Recorder& child = CreateRecorded("Child", &parent.GetGameObject());
    GetScene().Destroy(child.GetGameObject());
    GetScene().Destroy(parent.GetGameObject());
    m_Engine.StepFrames(1);

    // A second destruction would show as a repeated OnDisable or OnDestroy after these seven
    // lines.
    EXPECT_THAT(LinesOf(m_Journal, "Child"),
                ElementsAre("0:Child.Awake", "0:Child.OnEnable", "1:Child.Start", "1:Child.Update",
                            "1:Child.LateUpdate", "1:Child.OnDisable", "1:Child.OnDestroy"));
    EXPECT_EQ(GetScene().GetObjectCount(), 0);
}

// Whatever a destruction step puts under the dying object goes with it, in the same frame.
TEST_F(LifecycleTest, ObjectCreatedUnderADyingObjectDuringItsDestructionGoesWithIt) {
    Recorder& dying = CreateRecorded("Dying");
    dying.onDestroy = [&] {
        // The destruction is already under way when Spark is created. Spark is still woken and
        // enabled, then disabled and destroyed within frame 1, without ever starting.
        CreateRecorded("Spark", &dying.GetGameObject());
    };
    GetScene().Destroy(dying.GetGameObject());
    // The second frame would bring out anything left over, as lines marked with frame 2 or as a
    // remaining object.
    m_Engine.StepFrames(2);

    EXPECT_THAT(LinesOf(m_Journal, "Spark"),
                ElementsAre("1:Spark.Awake", "1:Spark.OnEnable", "1:Spark.OnDisable", "1:Spark.OnDestroy"));
    EXPECT_EQ(GetScene().GetObjectCount(), 0);
}

// The same rule for a component added to the dying object itself: it gets its matching OnDisable
// and OnDestroy although the object's destruction had already begun.
TEST_F(LifecycleTest, ComponentAddedToADyingObjectDuringItsDestructionGoesWithIt) {
    Recorder& dying = CreateRecorded("Dying");
    dying.onDestroy = [&] {
        AddRecorder(dying.GetGameObject(), "Late");
    };
    GetScene().Destroy(dying.GetGameObject());
    m_Engine.StepFrames(2);

    EXPECT_THAT(LinesOf(m_Journal, "Late"),
                ElementsAre("1:Late.Awake", "1:Late.OnEnable", "1:Late.OnDisable", "1:Late.OnDestroy"));
    EXPECT_EQ(GetScene().GetObjectCount(), 0);
}

TEST_F(LifecycleTest, ObjectsMovedInOrOutOfADyingHierarchyDuringItsDestructionLeaveNothingBehind) {
    Recorder& dying = CreateRecorded("Dying");
    Recorder& child = CreateRecorded("Child", &dying.GetGameObject());
    Recorder& survivor = CreateRecorded("Survivor");
    Recorder& newcomer = CreateRecorded("Newcomer");
    dying.onDestroy = [&] {
        // Moving Child under a living object comes too late to save it, and Survivor must not be
        // left with a dead child in its list. Newcomer goes the other way and is destroyed
        // although no one asked for it.
        child.GetTransform().SetParent(&survivor.GetTransform());
        newcomer.GetTransform().SetParent(&dying.GetTransform());
    };
    GetScene().Destroy(dying.GetGameObject());
    m_Engine.StepFrames(2);

    EXPECT_EQ(LinesOf(m_Journal, "Child").back(), "1:Child.OnDestroy") << "it was dying already";
    EXPECT_EQ(LinesOf(m_Journal, "Newcomer").back(), "1:Newcomer.OnDestroy")
        << "it went under a dying parent";
    // Together with the object count of 1, this shows that Survivor stands alone.
    EXPECT_EQ(survivor.GetTransform().GetChildCount(), 0);
    EXPECT_EQ(GetScene().GetObjectCount(), 1);
}

// Plain objects without recorders are enough here: the point is that a dying child takes itself
// off its parent's list of children.
TEST_F(LifecycleTest, DestroyedChildLeavesItsSurvivingParent) {
    engine::GameObject& parent = Create("Parent");
    engine::GameObject& child = Create("Child", &parent);
    GetScene().Destroy(child);
    m_Engine.StepFrames(1);

    EXPECT_EQ(parent.GetTransform().GetChildCount(), 0);
    EXPECT_EQ(GetScene().GetObjectCount(), 1);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject) {
    engine::GameObject& object = Create("Object");
    Recorder& doomed = AddRecorder(object, "Doomed");
    AddRecorder(object, "Kept");
    m_Engine.StepFrames(1);
    // Asked for between frames 1 and 2, so the component still has the whole of frame 2 before it
    // goes, while its neighbour runs on into frame 3.
    doomed.DestroySelf();
    m_Engine.StepFrames(2);

    EXPECT_THAT(LinesOf(m_Journal, "Doomed"),
                ElementsAre("0:Doomed.Awake", "0:Doomed.OnEnable", "1:Doomed.Start", "1:Doomed.Update",
                            "1:Doomed.LateUpdate", "2:Doomed.Update", "2:Doomed.LateUpdate",
                            "2:Doomed.OnDisable", "2:Doomed.OnDestroy"));
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(LinesOf(m_Journal, "Kept").back(), "3:Kept.LateUpdate");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyOnceActivated) {
    engine::GameObject& object = Create("Sleeper");
    // Must come before the recorder is added, because adding one to an active object wakes it at
    // once.
    object.SetActive(false);
    AddRecorder(object, "Sleeper");
    m_Engine.StepFrames(2);
    EXPECT_THAT(m_Journal, IsEmpty());

    object.SetActive(true);
    m_Engine.StepFrames(1);
    // Off and on again between two frames gives an OnDisable and an OnEnable right away, marked
    // with frame 3, but no second Awake or Start.
    object.SetActive(false);
    object.SetActive(true);
    m_Engine.StepFrames(1);

    EXPECT_THAT(m_Journal, ElementsAre("2:Sleeper.Awake", "2:Sleeper.OnEnable", "3:Sleeper.Start",
                                       "3:Sleeper.Update", "3:Sleeper.LateUpdate", "3:Sleeper.OnDisable",
                                       "3:Sleeper.OnEnable", "4:Sleeper.Update", "4:Sleeper.LateUpdate"));
}

TEST_F(LifecycleTest, ChildOfAnInactiveParentWakesWhenTheParentIsActivated) {
    engine::GameObject& parent = Create("Parent");
    parent.SetActive(false);
    // The child's own flag is on. The inactive parent alone keeps it from waking, and activating
    // that parent wakes it without touching the child.
    CreateRecorded("Child", &parent);
    m_Engine.StepFrames(1);
    EXPECT_THAT(m_Journal, IsEmpty());

    parent.SetActive(true);
    m_Engine.StepFrames(1);
    EXPECT_THAT(m_Journal, ElementsAre("1:Child.Awake", "1:Child.OnEnable", "2:Child.Start", "2:Child.Update",
                                       "2:Child.LateUpdate"));
}

// No frame is stepped: a change of parent acts on the component immediately, so all three lines
// belong to frame 0. Created under an inactive parent, Mover is not woken until its first move.
TEST_F(LifecycleTest, AnObjectMovedUnderAnActiveParentWakesAndOneMovedBackUnderAnInactiveOneIsDisabled) {
    engine::GameObject& off = Create("Off");
    off.SetActive(false);
    engine::GameObject& on = Create("On");
    Recorder& mover = CreateRecorded("Mover", &off);
    mover.GetTransform().SetParent(&on.GetTransform(), false);
    mover.GetTransform().SetParent(&off.GetTransform(), false);
    EXPECT_THAT(m_Journal, ElementsAre("0:Mover.Awake", "0:Mover.OnEnable", "0:Mover.OnDisable"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndStopsTheirFrames) {
    Recorder& parent = CreateRecorded("Parent");
    CreateRecorded("Child", &parent.GetGameObject());
    m_Engine.StepFrames(1);
    m_Journal.clear();

    parent.GetGameObject().SetActive(false);
    m_Engine.StepFrames(2);

    // Both lines are written by SetActive itself, parent first, and so carry frame 1. The two
    // frames stepped afterwards add nothing.
    EXPECT_THAT(m_Journal, ElementsAre("1:Parent.OnDisable", "1:Child.OnDisable"));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    Recorder& recorder = CreateRecorded("Late");
    // Unlike a component on an inactive object, this one has already been woken and enabled, so it
    // records an OnDisable. Only its Start is held back, until the first frame after it is enabled
    // again.
    recorder.SetEnabled(false);
    m_Engine.StepFrames(1);
    recorder.SetEnabled(true);
    m_Engine.StepFrames(1);

    EXPECT_THAT(m_Journal,
                ElementsAre("0:Late.Awake", "0:Late.OnEnable", "0:Late.OnDisable", "1:Late.OnEnable",
                            "2:Late.Start", "2:Late.Update", "2:Late.LateUpdate"));
}

// OnDisable and OnDestroy answer an earlier OnEnable and Awake. As neither of those ran, the
// object goes without a line in the journal.
TEST_F(LifecycleTest, DestroyingAnInactiveObjectSkipsStepsItNeverWokeFor) {
    engine::GameObject& object = Create("Sleeper");
    object.SetActive(false);
    AddRecorder(object, "Sleeper");
    GetScene().Destroy(object);
    m_Engine.StepFrames(1);

    EXPECT_THAT(m_Journal, IsEmpty());
    EXPECT_EQ(GetScene().GetObjectCount(), 0);
}

// Components still waiting for their Start while a crowd dies and the scene frees its dead: the one
// switched on later starts, the destroyed ones never do.
TEST_F(LifecycleTest, WaitingComponentsOutliveTheFreeingOfTheDeadAndStartOnceSwitchedOn) {
    engine::GameObject& sleeper = Create("Sleeper");
    sleeper.SetActive(false);
    AddRecorder(sleeper, "Sleeper");
    engine::GameObject& doomed = Create("Doomed");
    doomed.SetActive(false);
    AddRecorder(doomed, "Doomed");
    std::vector<engine::GameObject*> crowd;
    for (int index = 0; index < 200; ++index) {
        crowd.push_back(&CreateRecorded("Crowd").GetGameObject());
    }
    GetScene().Destroy(doomed);
    for (engine::GameObject* object : crowd) {
        GetScene().Destroy(*object);
    }
    // Frees 201 objects in one frame, the crowd and Doomed, while Sleeper still has its Start to
    // come.
    m_Engine.StepFrames(1);
    sleeper.SetActive(true);
    m_Engine.StepFrames(1);

    EXPECT_THAT(LinesOf(m_Journal, "Sleeper"),
                ElementsAre("1:Sleeper.Awake", "1:Sleeper.OnEnable", "2:Sleeper.Start", "2:Sleeper.Update",
                            "2:Sleeper.LateUpdate"));
    EXPECT_THAT(LinesOf(m_Journal, "Doomed"), IsEmpty());
    EXPECT_EQ(GetScene().GetObjectCount(), 1);
}

TEST_F(LifecycleTest, RefsNameTheirTargetAndConvertBetweenClasses) {
    const engine::Ref<Recorder> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);

    Recorder& recorder = CreateRecorded("Target");
    const engine::Ref<Recorder> ref(recorder);
    // A handle to a derived class converts to one of its base without a cast. Going back needs As,
    // which gives an empty handle when the target is of another class.
    const engine::Ref<engine::Component> asBase = ref;
    EXPECT_EQ(asBase.Get(), &recorder);
    EXPECT_EQ(asBase.As<Recorder>().Get(), &recorder);
    EXPECT_FALSE(asBase.As<engine::Transform>()) << "not a transform";
    EXPECT_TRUE(asBase == ref);

    GetScene().Destroy(recorder);
    m_Engine.StepFrames(1);
    // Comparing with null asks whether the target is still alive, while comparing two handles asks
    // whether they name the same object, which stays true after its death.
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(asBase == ref) << "handles still name the same, destroyed, object";
    EXPECT_FALSE(ref.As<Recorder>());
}

TEST_F(LifecycleTest, HandlesMadeAnyTimeBeforeTheEndTestFalseOnceTheTargetIsGone) {
    Recorder& parent = CreateRecorded("Parent");
    const engine::Ref<engine::GameObject> child(Create("Child", &parent.GetGameObject()));
    const engine::Ref<Recorder> early(parent);
    const engine::Ref<engine::Transform> transform(parent.GetTransform());
    // Filled from inside the target's own OnDestroy, the latest moment at which a handle can be
    // made here. It must turn false like the ones made earlier.
    engine::Ref<Recorder> duringEnd;
    parent.onDestroy = [&] {
        duringEnd = engine::Ref<Recorder>(parent);
    };
    GetScene().Destroy(parent.GetGameObject());
    EXPECT_TRUE(early && transform && child) << "until the end of the frame";

    m_Engine.StepFrames(1);
    EXPECT_FALSE(early);
    EXPECT_FALSE(transform);
    EXPECT_FALSE(child);
    EXPECT_FALSE(duringEnd) << "made in its own end step";
}

TEST_F(LifecycleTest, InstanceIdsAreUnique) {
    const engine::GameObject& first = Create("First");
    const engine::GameObject& second = Create("Second");
    EXPECT_NE(first.GetInstanceID(), second.GetInstanceID());
    // An object and its own transform are told apart too, so ids are not merely unique among
    // objects.
    EXPECT_NE(first.GetInstanceID(), first.GetTransform().GetInstanceID());
}

} // namespace
} // namespace enginetest

namespace {

/// Switches its own object off while it is created, as a hidden-at-start screen does.
class HidesItself : public engine::Component {
public:
    using engine::Component::Component;
    // A count rather than a flag, so that being enabled twice would show.
    int enabled = 0;

protected:
    // Runs in the middle of the SetActive(true) that woke the component, so the object is off
    // again before that call returns. Awake is not repeated, so a later activation holds.
    void Awake() override { GetGameObject().SetActive(false); }
    void OnEnable() override { ++enabled; }
};

/// Counts its OnEnable calls.
class CountsEnables : public engine::Component {
public:
    using engine::Component::Component;
    int enabled = 0;

protected:
    void OnEnable() override { ++enabled; }
};

/// Switches its own object on from its Awake, though the object is on already or about to be.
class SwitchesOnInAwake : public engine::Component {
public:
    SwitchesOnInAwake(engine::GameObject& _Owner, std::vector<std::string>& _Steps)
        : Component(_Owner), m_Steps(_Steps) {}

protected:
    void Awake() override {
        m_Steps.push_back("Awake begins");
        // This nested call enables the component before it returns, which puts OnEnable between
        // the two lines recorded around it.
        GetGameObject().SetActive(true);
        m_Steps.push_back("Awake ends");
    }
    void OnEnable() override { m_Steps.push_back("OnEnable"); }

private:
    std::vector<std::string>& m_Steps;
};

// A step that switches on an object which is on sets off a walk that finds the component half woken, and
// enables it there and then: whether added to an object that is on or woken when its object is switched on.
TEST(LifecycleReentry, SwitchingOnItsOwnObjectFromAwakeEnablesTheComponentBeforeAwakeEnds) {
    engine::Engine engine;
    // The engine needs a loaded scene before GetScene can be used. This one is registered with a
    // function that adds nothing to it.
    engine.Context().scenes.Register("Reentry", [](engine::Scene&) {});
    engine.Context().LoadSceneNow("Reentry");
    for (const bool startsOff : {false, true}) {
        SCOPED_TRACE(startsOff ? "woken by switching on" : "added to an object that is on");
        std::vector<std::string> steps;
        engine::GameObject& object = engine.GetScene()->CreateGameObject("Eager");
        object.SetActive(!startsOff);
        // On an active object Awake runs inside this call, and the SetActive below changes
        // nothing. On an inactive one nothing happens here, and the SetActive below wakes the
        // component.
        object.AddComponent<SwitchesOnInAwake>(steps);
        object.SetActive(true);
        // The single OnEnable also shows that the outer call does not enable the component a
        // second time once Awake has ended.
        EXPECT_THAT(steps, ::testing::ElementsAre("Awake begins", "OnEnable", "Awake ends"));
    }
}

TEST(LifecycleSelfHide, AnObjectSwitchedOffInAwakeIsNotEnabled) {
    engine::Engine engine;
    engine.Context().scenes.Register("Hide", [](engine::Scene&) {});
    engine.Context().LoadSceneNow("Hide");
    engine::GameObject& object = engine.GetScene()->CreateGameObject("View");
    // Keeps both components asleep while they are added, so that one activation has to deal with
    // the two of them.
    object.SetActive(false);
    HidesItself& hider = object.AddComponent<HidesItself>();
    CountsEnables& other = object.AddComponent<CountsEnables>();
    // The first component's Awake switches the object off during this call. Neither component may
    // then be enabled, not even the second, which did nothing to hide the object.
    object.SetActive(true);
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_EQ(hider.enabled, 0);
    EXPECT_EQ(other.enabled, 0);
    // Nothing switches the object off this time, so each component gets its first and only
    // OnEnable.
    object.SetActive(true);
    EXPECT_EQ(hider.enabled, 1);
    EXPECT_EQ(other.enabled, 1);
}

} // namespace
