/*
 * Enters game phases in order and checks which of four screens are visible after the last one.
 * Each case is a row of phases and expected flags, run by a single test body. Currency and
 * feedbacks are expected in all of the cases, while preparation and progression depend on the
 * phase.
 */
#include "GameInterfaceScene.h"

#include "game/ui/CurrencyView.h"
#include "game/ui/PreparationView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/UIFeedbacksView.h"

#include <string>
#include <vector>

namespace game {
namespace {

// The phases are entered in the order given, and the flags describe the screens after the last of
// them, not after each step.
struct BindingCase {
    const char* name;
    std::vector<GamePhase> phases;
    bool preparation;
    bool progression;
    bool currency;
    bool feedbacks;
};

class UIBindingTest : public testing::GameInterfaceScene,
                      public ::testing::WithParamInterface<BindingCase> {};

TEST_P(UIBindingTest, ShowsTheScreensOfThePhaseEntered) {
    const BindingCase& binding = GetParam();
    for (GamePhase phase : binding.phases) {
        FSMManager::Instance()->ChangePhase(phase);
        // Each change gets thirty frames before the next, so a screen that fades has time to
        // finish.
        Frames(30);
    }
    EXPECT_EQ(PreparationView::Instance()->IsVisible(), binding.preparation);
    EXPECT_EQ(ProgressionView::Instance()->IsVisible(), binding.progression);
    EXPECT_EQ(CurrencyView::Instance()->IsVisible(), binding.currency);
    EXPECT_EQ(UIFeedbacksView::Instance()->IsVisible(), binding.feedbacks);
    // The progression screen must also switch its object off when hidden, so it is checked beyond
    // mere visibility.
    EXPECT_EQ(ProgressionView::Instance()->GetGameObject().IsActiveSelf(), binding.progression);
}

// The function at the end turns the name of a case into the test's suffix, so names must be unique
// and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Phases, UIBindingTest,
    ::testing::Values(
        // A normal run starts PREPARATION to PREPARATION: hidden (already hidden), then shown.
        BindingCase{"Preparation", {GamePhase::PREPARATION}, true, false, true, true},
        BindingCase{
            "PreparationThenGame", {GamePhase::PREPARATION, GamePhase::GAME}, false, true, true, true},
        // A new player goes straight to the fight.
        BindingCase{"StraightToGame", {GamePhase::GAME}, false, true, true, true},
        // The end hides the head-up display only; the end screen comes from the chapter flow.
        BindingCase{"Success",
                    {GamePhase::PREPARATION, GamePhase::GAME, GamePhase::SUCCESS},
                    false,
                    false,
                    true,
                    true},
        BindingCase{"Failure",
                    {GamePhase::PREPARATION, GamePhase::GAME, GamePhase::FAILURE},
                    false,
                    false,
                    true,
                    true}),
    [](const ::testing::TestParamInfo<BindingCase>& _Info) { return std::string(_Info.param.name); });

} // namespace
} // namespace game
