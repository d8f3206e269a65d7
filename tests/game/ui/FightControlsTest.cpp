// The fight's own controls: chapter and soft currency, pause popup, game speed and the board hint.
#include "../grid/BoardSceneFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/Constants.h"
#include "game/progression/CurrencyStr.h"
#include "game/progression/SaveManager.h"
#include "game/ui/FightControlsView.h"
#include "game/ui/SoundSettingsUI.h"
#include "game/world/SoundManager.h"

#include <gtest/gtest.h>

namespace {

// Drives the controls through taps on named elements and reads the results from the clock, the
// labels and the store. Values that a fight should start with are put in the store before
// StartFight.
class FightControlsTest : public testing_support::BoardSceneFixture {
protected:
    // Dereferences the instance unchecked, so it may be called only once StartFight has put the
    // view in the scene.
    game::FightControlsView& Controls() { return *game::FightControlsView::Instance(); }
    game::GameManager& Game() { return *game::GameManager::Instance(); }
    void TapNamed(const std::string& _Name) { Tap(*FindNamed<engine::RectTransform>(_Name)); }
    float TimeScale() { return m_Engine.Context().time.GetTimeScale(); }
    static const engine::RectTransform& Rect(const engine::Component& _Element) {
        return *_Element.GetGameObject().GetComponent<engine::RectTransform>();
    }
    /// Game seconds that one frame at the fixed step advances.
    float GameSecondsOfAFrame() {
        // Steps first and reads afterwards, so the result belongs to a frame that already feels
        // the latest tap or pause. Each call also moves the fight on by one frame.
        Step();
        return m_Engine.Context().time.GetDeltaTime();
    }
};

TEST_F(FightControlsTest, TheHudShowsTheChapterAndTheSoftCurrencyDuringTheFight) {
    Store().SetInt(game::Constants::c_SCSaveKey, 1250);
    StartFight();
    ASSERT_NE(game::FightControlsView::Instance(), nullptr);
    EXPECT_TRUE(Controls().IsVisible());
    // Chapter indices start at zero and the label counts from one.
    EXPECT_EQ(FindNamed<engine::TextLabel>("ChapterText")->GetText(),
              "Chapter " + std::to_string(Game().GetChapterIndex() + 1));
    EXPECT_EQ(FindNamed<engine::TextLabel>("SoftText")->GetText(),
              game::CurrencyStr::Format(
                  game::CurrencyManager::Instance()->GetCurrency(game::GameCurrencyType::Soft)));
}

TEST_F(FightControlsTest, ThePausePopupStopsTimeUntilResumedAndSetsTheVibrationSetting) {
    StartFight();
    const float before = GameSecondsOfAFrame();
    // A zero here would make the later comparison with a stopped clock meaningless.
    ASSERT_GT(before, 0.f);
    TapNamed("PauseButton");
    EXPECT_TRUE(Controls().IsPausePopupShown());
    EXPECT_EQ(GameSecondsOfAFrame(), 0.f);

    auto& toggle = *FindNamed<engine::Toggle>("VibrationToggle");
    // Read instead of assumed, so the test holds whichever way the setting starts.
    const bool wasOn = game::SaveManager::Instance()->IsVibrationEnabled();
    EXPECT_EQ(toggle.IsOn(), wasOn);
    TapNamed("VibrationToggle");
    EXPECT_EQ(game::SaveManager::Instance()->IsVibrationEnabled(), !wasOn)
        << "the popup's toggle is the vibration setting";

    TapNamed("ResumeButton");
    EXPECT_FALSE(Controls().IsPausePopupShown());
    EXPECT_FLOAT_EQ(GameSecondsOfAFrame(), before);
}

TEST_F(FightControlsTest, ThePausePopupShowsTheStoredSoundSettingsAndChangesThemAtOnce) {
    // Only the music volume is stored. The other settings are expected at their defaults: both
    // toggles on and effects at full volume.
    Store().SetFloat(game::SaveManager::c_MusicVolumeKey, 0.5f);
    StartFight();
    TapNamed("PauseButton");
    ASSERT_TRUE(Controls().IsPausePopupShown());
    const engine::Ref<game::SoundSettingsUI> rows(Controls().GetSoundSettings());
    ASSERT_TRUE(rows);
    const engine::Ref<game::SoundManager> sounds(game::SoundManager::Instance());
    ASSERT_TRUE(sounds);
    const engine::Sounds& output = m_Engine.Context().sounds;
    EXPECT_TRUE(rows->GetSoundEffectsToggle()->IsOn());
    EXPECT_TRUE(rows->GetMusicToggle()->IsOn());
    EXPECT_FLOAT_EQ(rows->GetSoundEffectsSlider()->GetValue(), 1.f);
    EXPECT_FLOAT_EQ(rows->GetMusicSlider()->GetValue(), 0.5f);

    Tap(Rect(*rows->GetSoundEffectsToggle()));
    EXPECT_FALSE(sounds->IsSoundEffectsEnabled());
    // The key stores that effects are off, so disabling them writes 1. The fallback of 0 cannot
    // pass for a written value.
    EXPECT_EQ(Store().GetInt(game::SaveManager::c_SoundEffectsOffKey, 0), 1);
    const engine::Rect bar = Rect(*rows->GetMusicSlider()).GetWorldRect();
    // Three quarters along the bar: its left edge plus 0.75 of its width, at mid height.
    const glm::vec2 threeQuarters(bar.min.x + 0.75f * bar.size.x, bar.Center().y);
    Press(threeQuarters);
    Release(threeQuarters);
    // The fallback of -1 lies outside the volume range, so a value that was never stored fails
    // clearly.
    EXPECT_FLOAT_EQ(Store().GetFloat(game::SaveManager::c_MusicVolumeKey, -1.f), 0.75f);
    EXPECT_FLOAT_EQ(output.GetMusicVolume(), 0.75f) << "the music is louder while the game stands still";
    // Comes after the volume check, which needs the music still on.
    Tap(Rect(*rows->GetMusicToggle()));
    EXPECT_FALSE(output.IsMusicPlaying());
    EXPECT_EQ(Store().GetInt(game::SaveManager::c_MusicOffKey, 0), 1);

    // A press on the rows changed nothing else and the game goes on as before.
    TapNamed("ResumeButton");
    EXPECT_FALSE(Controls().IsPausePopupShown());
    EXPECT_FALSE(output.IsMusicPlaying());
    EXPECT_FALSE(sounds->IsSoundEffectsEnabled());
}

TEST_F(FightControlsTest, TheSpeedButtonDoublesGameTimeIsRememberedAndACardChoiceStillPauses) {
    StartFight();
    // Measured at normal speed as the yardstick for every later check.
    const float normal = GameSecondsOfAFrame();
    TapNamed("SpeedButton");
    EXPECT_EQ(Controls().GetSpeed(), 2);
    EXPECT_EQ(FindNamed<engine::TextLabel>("SpeedText")->GetText(), "2\u00D7");
    EXPECT_FLOAT_EQ(GameSecondsOfAFrame(), 2.f * normal);
    EXPECT_EQ(Store().GetInt(game::FightControlsView::c_GameSpeedKey, 0), 2);

    Game().PauseGame(game::GameManager::PauseReason::CARD_CHOICE);
    EXPECT_EQ(GameSecondsOfAFrame(), 0.f) << "a card choice stops time at 2x";
    // Pause and card choice together: time comes back only when both are gone, at the chosen speed.
    TapNamed("PauseButton");
    // Each pause reason is lifted separately. Dropping the card choice leaves the popup's reason
    // in force, so time stays at zero.
    Game().ResumeGame(game::GameManager::PauseReason::CARD_CHOICE);
    EXPECT_EQ(GameSecondsOfAFrame(), 0.f);
    TapNamed("ResumeButton");
    EXPECT_FLOAT_EQ(GameSecondsOfAFrame(), 2.f * normal);

    // A second tap goes back to normal speed, and the store holds 1 instead of keeping the old 2.
    TapNamed("SpeedButton");
    EXPECT_FLOAT_EQ(GameSecondsOfAFrame(), normal);
    EXPECT_EQ(Store().GetInt(game::FightControlsView::c_GameSpeedKey, 0), 1);
}

TEST_F(FightControlsTest, ARememberedFastSpeedIsTakenAtTheNextFight) {
    // Stored before the fight begins; no button is tapped, so the speed can come only from the
    // store.
    Store().SetInt(game::FightControlsView::c_GameSpeedKey, 2);
    StartFight();
    EXPECT_EQ(Controls().GetSpeed(), 2);
    EXPECT_FLOAT_EQ(TimeScale(), 2.f);
}

TEST_F(FightControlsTest, AnEmptyBoardSaysWhatThePlayerWaitsFor) {
    // Past the intro, whose starting coins would pay a reroll at once.
    StartFight(/*_IntroDone=*/true);
    EXPECT_EQ(Controls().GetBoardHint(), "") << "the board holds offers";
    // Without offers on the board, the hint turns to what the player needs for a reroll.
    Choices().GetBoard()->Clear();
    Step();
    // Worked out from the live price and coins, so the test survives changes in balance. With a
    // price of 10 and 4 coins held, 6 are missing.
    const int missing = Choices().GetRerollPrice() - Coins();
    ASSERT_GT(missing, 0);
    EXPECT_EQ(Controls().GetBoardHint(),
              "Defeat enemies: " + std::to_string(missing) + " more coins for a reroll");
    // Leaves exactly one coin missing, the case in which the hint uses the singular.
    EarnCoins(missing - 1);
    Step();
    EXPECT_EQ(Controls().GetBoardHint(), "Defeat enemies: 1 more coin for a reroll");
    // The last coin makes the price exactly affordable, which must already be enough.
    EarnCoins(1);
    Step();
    EXPECT_EQ(Controls().GetBoardHint(), "Tap Reroll for new offers");
    EXPECT_TRUE(RerollButton().IsInteractable());
}

} // namespace
