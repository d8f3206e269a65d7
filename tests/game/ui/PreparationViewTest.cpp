/*
 * Plays the preparation screen through simulated pointer input and checks panels, tab widths,
 * settings and the start of a fight. One fixture loads the full game scene and turns taps and
 * drags into pointer states with a frame after each; its tests then read the views, the managers
 * and the store. The other builds a bare bar with one button, so that the width animation can be
 * checked against exact numbers. Saved values must be in the store before LoadGame, because the
 * tests expect the loaded scene to show them.
 */
#include "game/ui/PreparationView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/FSMManager.h"
#include "game/grid/GridGP.h"
#include "game/progression/SaveManager.h"
#include "game/scenes/GameManager.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PanelButtonUI_Selection.h"
#include "game/ui/PanelUI_Combat.h"
#include "game/ui/PanelUI_SkillTree.h"
#include "game/ui/PanelUI_Upgrade.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/SoundSettingsUI.h"
#include "game/ui/TextUIFeedback.h"
#include "game/world/SoundManager.h"
#include "game/world/VibrationManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace game {
namespace {

using Panel = PreparationView::Panel;

/// The scene "Game" for a returning player (the intro is done), on the preparation screen once its
/// fade-in has ended.
class PreparationTest : public testing_support::GameFixture {
protected:
    // The flag goes into the store before the scene loads; set afterwards, it would come too late
    // for the choice of the first screen.
    PreparationTest() {
        Store().SetInt("TutoIntro", 1);
        LoadGame();
        Step(30);
        m_View = engine::Ref<PreparationView>(PreparationView::Instance());
        // A fatal ASSERT returns from its function and is not allowed in a constructor, so a
        // missing view is reported here but does not stop the test.
        EXPECT_TRUE(m_View);
    }

    PreparationView& View() { return *m_View; }

    /// Presses and releases the pointer on the centre of the element.
    void TapOn(const engine::Component& _Element) {
        // The world rectangle is used directly as the screen position, so the element must be laid
        // out before the tap.
        const glm::vec2 centre =
            _Element.GetGameObject().GetComponent<engine::RectTransform>()->GetWorldRect().Center();
        // Press and release each get their own frame. Without the step in between, the second call
        // would replace the pressed state before a frame had seen it.
        m_Engine.Context().input.SetPointer(true, centre);
        Step();
        m_Engine.Context().input.SetPointer(false, centre);
        Step();
    }
    /// The screen point at a share of the element's width, on its middle line.
    glm::vec2 PointAtShare(const engine::Component& _Element, float _Share) {
        // Shares count from the left edge: for an element that starts at x = 100 and is 400 wide,
        // a share of 0.25 gives x = 200.
        const engine::Rect rect =
            _Element.GetGameObject().GetComponent<engine::RectTransform>()->GetWorldRect();
        return {rect.min.x + _Share * rect.size.x, rect.Center().y};
    }
    void TapAtShare(const engine::Component& _Element, float _Share) {
        const glm::vec2 point = PointAtShare(_Element, _Share);
        m_Engine.Context().input.SetPointer(true, point);
        Step();
        m_Engine.Context().input.SetPointer(false, point);
        Step();
    }
    /// Presses at one share of the element's width, moves in four frames to the other and lets go.
    void DragOver(const engine::Component& _Element, float _From, float _To) {
        // Four moves make five pressed positions, since the loop includes both ends. From 1 to
        // 0.25 the shares are 1, 0.8125, 0.625, 0.4375 and 0.25.
        constexpr int c_Moves = 4;
        for (int move = 0; move <= c_Moves; ++move) {
            const float share = _From + (_To - _From) * static_cast<float>(move) / c_Moves;
            m_Engine.Context().input.SetPointer(true, PointAtShare(_Element, share));
            Step();
        }
        // The release happens at the last pressed point, so letting go does not move the value
        // again.
        m_Engine.Context().input.SetPointer(false, PointAtShare(_Element, _To));
        Step();
    }
    void TapOn(const PanelButtonUI* _Button) {
        // The assertion leaves only this helper: with a null button the test is marked as failed
        // and runs on without the tap.
        ASSERT_NE(_Button, nullptr);
        TapOn(*_Button->GetButton());
    }

    /// The panels switched on, in the order upgrade, combat, skill tree.
    std::vector<bool> PanelsShown() {
        return {View().GetUpgradePanel()->GetGameObject().IsActiveSelf(),
                View().GetCombatPanel()->GetGameObject().IsActiveSelf(),
                View().GetSkillTreePanel()->GetGameObject().IsActiveSelf()};
    }
    // The width includes the effect of the spacing, so it is smaller than the button's share of
    // the bar.
    float Width(const PanelButtonUI* _Button) {
        return _Button->GetGameObject().GetComponent<engine::RectTransform>()->GetSize().x;
    }

    engine::Ref<PreparationView> m_View;
};

TEST_F(PreparationTest, OpensOnTheCombatPanelWithThePlaceholdersLocked) {
    EXPECT_EQ(FSMManager::Instance()->GetCurrentPhase(), GamePhase::PREPARATION);
    EXPECT_EQ(View().GetCurrentPanel(), Panel::COMBAT);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(View().GetCombatButton()->IsSelected());
    EXPECT_FALSE(View().GetUpgradeButton()->IsSelected());
    EXPECT_EQ(View().GetCombatPanel()->GetChapterText(), "Chapter 1");
    // Checked first because the loop below would pass without testing anything if the list were
    // empty.
    ASSERT_EQ(View().GetFakeButtons().size(), 2u);
    for (const engine::Ref<PanelButtonUI>& fake : View().GetFakeButtons()) {
        ASSERT_TRUE(fake);
        EXPECT_TRUE(fake->IsLocked());
        EXPECT_FALSE(fake->GetButton()->IsInteractable());
        EXPECT_FALSE(fake->GetIcon()->GetGameObject().IsActiveSelf());
        EXPECT_EQ(fake->GetButtonImage()->GetSprite(), "tab_locked");
    }
}

TEST_F(PreparationTest, TheSelectedButtonTakesItsShareOfTheBarAndTheOthersShareTheRest) {
    const float bar = View().GetCombatButton()->GetSelection()->GetCurrentWidthPercent();
    // This value is the selected button's share of the bar, not a length.
    EXPECT_FLOAT_EQ(bar, 0.32f);
    const auto* barRect = View()
                              .GetCombatButton()
                              ->GetTransform()
                              .GetParent()
                              ->GetGameObject()
                              .GetComponent<engine::RectTransform>();
    EXPECT_NEAR(Width(View().GetCombatButton()), barRect->GetSize().x * 0.32f - 12.f, 1e-3f);
    // Five buttons share the bar: three panels and two placeholders. The selected one takes 0.32,
    // which leaves 0.68 for the other four, or 0.17 each. The spacing of 12 then comes off each
    // button's own width.
    EXPECT_NEAR(Width(View().GetUpgradeButton()), barRect->GetSize().x * 0.17f - 12.f, 1e-3f);
}

TEST_F(PreparationTest, TabsChangeThePanelAndReselectingRaisesTheChangeAgain) {
    std::vector<Panel> changes;
    // The callback writes to a local vector, so it has to leave the event before the test ends.
    View().onPanelChanged.Join(PreparationView::OnPanelChanged::CallbackType::Make(
        this, &changes, [&changes](Panel _Panel) { changes.push_back(_Panel); }));

    TapOn(View().GetUpgradeButton());
    EXPECT_EQ(View().GetCurrentPanel(), Panel::UPGRADE);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(View().GetUpgradeButton()->IsSelected());
    EXPECT_FALSE(View().GetCombatButton()->IsSelected());
    Step(20);

    // A second tap on the selected tab restarts no animation, yet it does raise the change event,
    // which is why UPGRADE is expected twice in the list below.
    TapOn(View().GetUpgradeButton());
    EXPECT_FALSE(View().GetUpgradeButton()->GetSelection()->IsAnimating())
        << "a selected button stays as it is";
    TapOn(View().GetSkillTreeButton());
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changes, (std::vector<Panel>{Panel::UPGRADE, Panel::UPGRADE, Panel::SKILL_TREE}));
    // The callback to remove is named by the same two pointers as in the Join; the empty lambda
    // only fills the third place.
    View().onPanelChanged.Leave(
        PreparationView::OnPanelChanged::CallbackType::Make(this, &changes, [](Panel) {}));
}

TEST_F(PreparationTest, APlaceholderPressedFloatsComingSoonUpwardsInWhite) {
    const engine::Ref<PanelButtonUI> fake = View().GetFakeButtons().front();
    ASSERT_TRUE(fake);
    // The placeholder's own button is not interactable, so the tap goes to the separate button on
    // its locked container.
    TapOn(*fake->GetLockedContainer()->GetComponent<engine::Button>());
    std::vector<TextUIFeedback*> texts = m_Engine.GetScene()->FindObjectsOfType<TextUIFeedback>(false);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->GetText(), "Coming\nsoon");
    EXPECT_EQ(texts.front()->GetColor(), glm::vec4(1.f));
    EXPECT_EQ(texts.front()->GetTextOffset(), glm::vec3(0.f, 150.f, 0.f));
    // Only x and y are compared: the text starts at the button, and its depth is left open.
    EXPECT_EQ(glm::vec2(texts.front()->GetFromUIPos()), glm::vec2(fake->GetButtonPos()));
    // A locked placeholder gives feedback but does not change the panel.
    EXPECT_EQ(View().GetCurrentPanel(), Panel::COMBAT);
}

TEST_F(PreparationTest, TheVibrationToggleIsOffOnAFreshInstallationAndOnlyThePlayerWritesIt) {
    TapOn(*View().GetCombatPanel()->GetSettingsButton());
    Step(20);
    const engine::Ref<SettingsPopup> settings(SettingsPopup::Instance());
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->IsVisible());
    // Read before the first tap, so this is the default for a store without the key.
    EXPECT_FALSE(settings->GetVibrationToggle()->IsOn());
    EXPECT_FALSE(Store().HasKey(SaveManager::c_VibrationEnabledKey)) << "showing the popup writes nothing";

    TapOn(*settings->GetVibrationToggle());
    EXPECT_TRUE(settings->GetVibrationToggle()->IsOn());
    // The fallback is the opposite of the expected value, here 0 against 1 and further down 1
    // against 0. A key that was not written therefore fails the check.
    EXPECT_EQ(Store().GetInt(SaveManager::c_VibrationEnabledKey, 0), 1);
    EXPECT_TRUE(VibrationManager::Instance()->IsVibrationEnabled());

    TapOn(*settings->GetVibrationToggle());
    EXPECT_EQ(Store().GetInt(SaveManager::c_VibrationEnabledKey, 1), 0);
}

TEST_F(PreparationTest, TheToggleShowsASavedSettingWhenTheSceneComesBack) {
    Store().SetInt(SaveManager::c_VibrationEnabledKey, 1);
    // The constructor has already loaded the scene once with no saved value; this second load has
    // to pick up the 1.
    LoadGame();
    Step(30);
    EXPECT_TRUE(SettingsPopup::Instance()->GetVibrationToggle()->IsOn());
    // Setting the toggle from the store must not write a different value back.
    EXPECT_EQ(Store().GetInt(SaveManager::c_VibrationEnabledKey, 0), 1);
}

TEST_F(PreparationTest, TheSoundRowsStartOnAndFullAndThePlayersChangesReachTheStoreAndTheSound) {
    TapOn(*View().GetCombatPanel()->GetSettingsButton());
    Step(20);
    const engine::Ref<SettingsPopup> settings(SettingsPopup::Instance());
    ASSERT_TRUE(settings);
    const engine::Ref<SoundSettingsUI> rows(settings->GetSoundSettings());
    ASSERT_TRUE(rows);
    const engine::Ref<SoundManager> sounds(SoundManager::Instance());
    ASSERT_TRUE(sounds);
    // Taken from the engine and not from the scene, because it is read again after the reload
    // below.
    const engine::Sounds& output = m_Engine.Context().sounds;

    // A fresh installation: both on and full, and showing them wrote nothing.
    EXPECT_TRUE(rows->GetSoundEffectsToggle()->IsOn());
    EXPECT_TRUE(rows->GetMusicToggle()->IsOn());
    EXPECT_FLOAT_EQ(rows->GetSoundEffectsSlider()->GetValue(), 1.f);
    EXPECT_FLOAT_EQ(rows->GetMusicSlider()->GetValue(), 1.f);
    // Both switches and both volumes are covered, so a row that saves its default while it is
    // being shown is caught.
    for (const char* key : {SaveManager::c_SoundEffectsOffKey, SaveManager::c_MusicOffKey,
                            SaveManager::c_SoundEffectsVolumeKey, SaveManager::c_MusicVolumeKey}) {
        EXPECT_FALSE(Store().HasKey(key)) << key;
    }
    EXPECT_TRUE(output.IsMusicPlaying());

    TapOn(*rows->GetMusicToggle());
    EXPECT_FALSE(rows->GetMusicToggle()->IsOn());
    // The store keeps the opposite of the toggle: music off is saved as 1, and a missing key or 0
    // means on.
    EXPECT_EQ(Store().GetInt(SaveManager::c_MusicOffKey, 0), 1);
    EXPECT_FALSE(output.IsMusicPlaying()) << "the music stops at once";
    // Music is switched on again, so that after the reload the two toggles differ and a mix-up
    // between them would show.
    TapOn(*rows->GetMusicToggle());
    EXPECT_TRUE(output.IsMusicPlaying());

    // Dragged from the right end to a quarter of the bar (slider steps are a twentieth).
    TapAtShare(*rows->GetMusicSlider(), 1.f);
    // A quarter is exactly five slider steps of 0.05, so rounding to a step leaves the expected
    // value at 0.25.
    DragOver(*rows->GetMusicSlider(), 1.f, 0.25f);
    EXPECT_FLOAT_EQ(rows->GetMusicSlider()->GetValue(), 0.25f);
    // The fallback of -1 lies outside the slider's range, so a missing key cannot pass for a saved
    // volume. The same holds for the effects volume, where 0 is a real value.
    EXPECT_FLOAT_EQ(Store().GetFloat(SaveManager::c_MusicVolumeKey, -1.f), 0.25f);
    EXPECT_FLOAT_EQ(output.GetMusicVolume(), 0.25f) << "the music follows the drag";

    TapOn(*rows->GetSoundEffectsToggle());
    EXPECT_EQ(Store().GetInt(SaveManager::c_SoundEffectsOffKey, 0), 1);
    EXPECT_FALSE(sounds->IsSoundEffectsEnabled());
    // The effects are off at this point: the slider still takes the tap, and its volume is stored
    // separately from the switch.
    TapAtShare(*rows->GetSoundEffectsSlider(), 0.f);
    EXPECT_FLOAT_EQ(Store().GetFloat(SaveManager::c_SoundEffectsVolumeKey, -1.f), 0.f);
    EXPECT_FLOAT_EQ(sounds->GetSoundEffectsVolume(), 0.f);

    // The next scene shows what was stored.
    LoadGame();
    Step(30);
    // Fetched anew because the rows used so far belong to the scene that was just replaced.
    const engine::Ref<SoundSettingsUI> again(SettingsPopup::Instance()->GetSoundSettings());
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->GetSoundEffectsToggle()->IsOn());
    EXPECT_TRUE(again->GetMusicToggle()->IsOn());
    EXPECT_FLOAT_EQ(again->GetSoundEffectsSlider()->GetValue(), 0.f);
    EXPECT_FLOAT_EQ(again->GetMusicSlider()->GetValue(), 0.25f);
    EXPECT_FLOAT_EQ(output.GetMusicVolume(), 0.25f);
}

TEST_F(PreparationTest, PlayPressedTwiceStartsOneFight) {
    int loads = 0;
    GameManager& game = *GameManager::Instance();
    // Counts finished loads, since a second start would show up as a second load.
    game.onGameLoaded.Join(engine::Event<>::CallbackType::Make(this, &loads, [&loads] { ++loads; }));
    const engine::Ref<engine::Button> play(View().GetCombatPanel()->GetPlayButton());
    TapOn(*play);
    TapOn(*play); // during the fade out of the screen
    // The third request skips the button and calls the manager directly, so the protection has to
    // work there too and not just in the button.
    game.OnPlayButton();
    Step(30);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(FSMManager::Instance()->GetCurrentPhase(), GamePhase::GAME);
    // A second load on top of the first could leave two grids in the scene, so the objects are
    // counted as well.
    EXPECT_EQ(m_Engine.GetScene()->FindObjectsOfType<GridGP>(false).size(), 1u);
    EXPECT_FALSE(View().IsVisible());
    // The counter is a local variable, so the callback must be gone before it goes out of scope.
    game.onGameLoaded.Leave(engine::Event<>::CallbackType::Make(this, &loads, [] {}));
}

/// One button of a bar of three in a bare scene, the smallest bar whose widths can be worked out by hand.
class SelectionTest : public ::testing::Test {
protected:
    SelectionTest() {
        // The scene builder is empty: the bar, the button and the icon made below are all the test
        // adds to it.
        m_Engine.Context().scenes.Register("Bare", [](engine::Scene&) {});
        m_Engine.Context().LoadSceneNow("Bare");
        engine::Scene& scene = *m_Engine.GetScene();
        engine::GameObject& bar = scene.CreateGameObject("Bar");
        engine::EnsureRectTransform(bar).SetSizeDelta({1000.f, 200.f});
        engine::GameObject& button = scene.CreateGameObject("Button", &bar.GetTransform());
        engine::EnsureRectTransform(button).SetSizeDelta({100.f, 100.f});
        engine::Image& image = button.AddComponent<engine::Image>();
        engine::GameObject& icon = scene.CreateGameObject("Icon", &button.GetTransform());
        m_Selection = engine::Ref<PanelButtonUI_Selection>(button.AddComponent<PanelButtonUI_Selection>());
        PanelButtonUI_Selection::Settings settings;
        settings.m_ButtonSpacing = 10.f;
        // The selected button takes half of the bar, so the other two of the three get (1 - 0.5) /
        // 2 = 0.25 each.
        settings.m_SelectionWidthPercent = 0.5f;
        // In each pair the first value is for the unselected button and the second for the
        // selected one.
        settings.m_SelectionHeight = {100.f, 140.f};
        settings.m_SelectionIconY = {0.f, 30.f};
        settings.m_SelectionDuration = 0.5f;
        // With a linear curve the width at any time follows from the elapsed share of the
        // duration, which the half-way test relies on.
        settings.m_SelectionCurve = engine::Curve::Linear();
        m_Selection->SetUp(&image, &engine::EnsureRectTransform(icon), settings);
        // The share of an unselected button depends on the number of buttons, and its width on the
        // size of the bar, so both are passed here.
        m_Selection->SetBar(bar.GetComponent<engine::RectTransform>(), 3);
        m_Button = engine::Ref<engine::RectTransform>(button.GetComponent<engine::RectTransform>());
    }

    engine::Engine m_Engine;
    engine::Ref<PanelButtonUI_Selection> m_Selection;
    engine::Ref<engine::RectTransform> m_Button;
};

TEST_F(SelectionTest, UnselectedButtonsTakeAQuarterOfTheBarMinusTheSpacing) {
    ASSERT_TRUE(m_Selection && m_Button);
    EXPECT_FLOAT_EQ(m_Selection->GetDefaultWidthPercent(), 0.25f);
    // The size is read after a frame: 1000 * 0.25 - 10 = 240.
    m_Engine.StepFrames(1);
    EXPECT_FLOAT_EQ(m_Button->GetSize().x, 240.f);
    EXPECT_FLOAT_EQ(m_Button->GetSize().y, 100.f);
    m_Selection->Select(true);
    // Forty frames of a sixtieth of a second are about 0.67 s, longer than the animation of 0.5 s.
    // The width ends at 1000 * 0.5 - 10 = 490.
    m_Engine.StepFrames(40);
    EXPECT_FLOAT_EQ(m_Button->GetSize().x, 490.f);
    EXPECT_FLOAT_EQ(m_Button->GetSize().y, 140.f);
    EXPECT_FALSE(m_Selection->IsAnimating());
}

TEST_F(SelectionTest, DeselectingHalfWayJumpsToSelectedAndAnimatesDownFromThere) {
    ASSERT_TRUE(m_Selection);
    m_Selection->Select(true);
    m_Engine.StepFrames(15); // half of the half second
    // Half of the way from 0.25 to 0.5 is 0.375. One frame moves the width by about 0.0083, so the
    // tolerance allows for one frame more or less.
    EXPECT_NEAR(m_Selection->GetCurrentWidthPercent(), 0.375f, 0.01f);
    // The width goes up from 0.375 to about 0.4917 here instead of shrinking from where it was.
    // The call itself takes the first step: one of the 30 frames of the animation, or 0.25 / 30.
    m_Selection->Select(false);
    // The new sequence starts from t = 0, that is from fully selected, and steps down at once.
    EXPECT_NEAR(m_Selection->GetCurrentWidthPercent(), 0.5f - 0.25f / 30.f, 1e-4f);
    m_Engine.StepFrames(40);
    EXPECT_FLOAT_EQ(m_Selection->GetCurrentWidthPercent(), 0.25f);
    // Unscaled time drives it: a paused game does not hold it.
    m_Engine.Context().time.SetTimeScale(0.f);
    m_Selection->Select(true);
    // The time scale is zero during these frames, so scaled time would leave the width at 0.25.
    m_Engine.StepFrames(40);
    EXPECT_FLOAT_EQ(m_Selection->GetCurrentWidthPercent(), 0.5f);
}

} // namespace
} // namespace game
