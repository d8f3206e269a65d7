/*
 * Checks which saved values let the intro play, which keys the game writes, and that a finished
 * step stays finished. Each test fills the store or starts a fight through the shared fixture,
 * runs frames, then reads the tutorial manager, the intro step and the store. Stored keys outlast
 * a load, so what is set before LoadGame is what the new game reads.
 */
#include "IntroFixture.h"
#include "game/core/FSMManager.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using testing_support::IntroFixture;

class TutoManagerTest : public IntroFixture {};

/// What the intro's saved key holds before the game starts, and whether the intro then plays.
struct SavedIntroCase {
    const char* name;
    std::optional<int> saved;
    bool plays;
};

TEST_F(TutoManagerTest, TheIntroPlaysUnlessItsKeyHoldsExactlyOne) {
    const SavedIntroCase cases[] = {
        {"absent", std::nullopt, true},
        {"one", 1, false},
        {"two", 2, true},
        {"zero", 0, true},
    };
    for (const SavedIntroCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The cases share one store, so the key is removed first; otherwise a value left by an
        // earlier case would decide this one.
        Store().DeleteKey("TutoIntro");
        if (entry.saved) {
            Store().SetInt("TutoIntro", *entry.saved);
        }
        LoadGame();
        Step();
        Step(c_GlideFrames);
        const engine::Ref<game::TutoManager> tutorial(&Tutorial());
        ASSERT_TRUE(tutorial);
        EXPECT_EQ(tutorial->IsInGameTutoDone(), !entry.plays);
        EXPECT_EQ(Intro().IsPlaying(), entry.plays);
        EXPECT_EQ(tutorial->IsPlayingTuto(), entry.plays);
        // The intro's coins come with the intro, once.
        EXPECT_EQ(Coins(), entry.plays ? tutorial->GetIntroILCBonus() : 0);
        const game::GamePhase expected = entry.plays ? game::GamePhase::GAME : game::GamePhase::PREPARATION;
        EXPECT_EQ(game::FSMManager::Instance()->GetCurrentPhase(), expected);
        // Nothing is written by starting: only the end of the step saves it.
        EXPECT_EQ(Store().HasKey("TutoIntro"), entry.saved.has_value());
    }
}

TEST_F(TutoManagerTest, TheSavedTutoDoneFlagIsReadButNeverWritten) {
    StartFight();
    EXPECT_FALSE(Tutorial().IsTutoDone());
    PlayWholeIntro();
    ASSERT_TRUE(Intro().IsDone());
    EXPECT_FALSE(Store().HasKey("TutoDone"));

    // Playing the intro left this key absent, so the test writes it by hand; the new game must
    // then report true.
    Store().SetInt("TutoDone", 1);
    LoadGame();
    Step();
    EXPECT_TRUE(Tutorial().IsTutoDone());
}

TEST_F(TutoManagerTest, AStepThatEndedIsNotStartedAgainAndASecondEndDoesNothing) {
    StartFight();
    int ends = 0;
    struct Counter {
        int* ends;
        void OnDone(game::TutoStep*) { ++*ends; }
    } counter{&ends};
    Intro().onTutoStepDone.Join(
        game::TutoStep::OnTutoStepDone::CallbackType::Bind<&Counter::OnDone>(&counter));
    PlayWholeIntro();
    EXPECT_EQ(ends, 1);
    // PlayWholeIntro already ended the step, so this call must neither raise the event again nor
    // disturb the restored time scale.
    Intro().End();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(TimeScale(), 1.f);
}

} // namespace
