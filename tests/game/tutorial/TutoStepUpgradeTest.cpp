// The upgrade tutorial of the preparation screen: when it starts, the four taps it leads through the
// pointer (and the taps elsewhere that it keeps away), what it saves, and the new-unit popups it waits
// for.
#include "engine/core/EngineContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameContent.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"
#include "game/tutorial/TutoHandUI.h"
#include "game/tutorial/TutoManager.h"
#include "game/tutorial/TutoStep_Upgrade.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/AllyUnitPopup.h"
#include "game/ui/AllyUnitUI.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PanelUI_Combat.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PreparationView.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using Phase = game::TutoStep_Upgrade::Phase;

/// A returning player (the intro done) on the preparation screen, the archer holding the shards of its
/// next level unless the test says otherwise.
class TutoStepUpgradeTest : public testing_support::GameFixture {
protected:
    /// Frames that let the screen's and the popup's fades end.
    static constexpr int c_SettleFrames = 30;

    /// The shards the archer needs for its first level up, from its content.
    static int FirstGoal() {
        for (const game::AllyUnitData& kind : game::Content().allyUnits) {
            if (kind.m_Key == "archer") {
                return kind.GetShardGoal(0);
            }
        }
        return -1;
    }

    void Open(std::optional<int> _ArcherShards = std::nullopt) {
        const int shards = _ArcherShards ? *_ArcherShards : FirstGoal();
        Store().SetInt("TutoIntro", 1);
        Store().SetInt("archer_ShardCount", shards);
        LoadGame();
        Step(c_SettleFrames);
    }

    game::TutoManager& Tutorial() { return *game::TutoManager::Instance(); }
    game::TutoStep_Upgrade& Upgrade() { return *Tutorial().GetUpgrade(); }
    game::TutoView& Overlay() { return *game::TutoView::Instance(); }
    game::PreparationView& Preparation() { return *game::PreparationView::Instance(); }
    game::AllyUnitPopup& Popup() { return *game::AllyUnitPopup::Instance(); }
    game::AllyUnitData& Archer() { return *game::AllyUnitManager::Instance()->GetAllyUnit("archer"); }

    void TapAt(const glm::vec2& _Point) {
        m_Engine.Context().input.SetPointer(true, _Point);
        Step();
        m_Engine.Context().input.SetPointer(false, _Point);
        Step();
    }
    static glm::vec2 CentreOf(const engine::Component& _Element) {
        return _Element.GetGameObject().GetComponent<engine::RectTransform>()->GetWorldRect().Center();
    }
    /// Taps the control the line points at, as a player reading it would, and lets the next line show.
    void TapHighlighted() {
        const engine::RectTransform* control = Upgrade().GetHighlightedControl();
        ASSERT_NE(control, nullptr) << "nothing is highlighted";
        TapAt(control->GetWorldRect().Center());
        Step(c_SettleFrames);
    }
    bool UpgradeKeySaved() { return Store().HasKey("TutoUpgrade") && Store().GetInt("TutoUpgrade", 0) == 1; }
    /// The position of the one highlight on screen.
    glm::vec2 MaskPosition() {
        EXPECT_EQ(Overlay().GetMasks().size(), 1u);
        return Overlay().GetMasks().empty()
                   ? glm::vec2(-1.f)
                   : glm::vec2(Overlay().GetMasks().front()->GetTransform().GetPosition());
    }
};

/// What the store holds before the preparation screen opens, and whether the tutorial then starts.
struct StartCase {
    const char* name;
    /// Shards beside those of the archer's first level up.
    int shardsOverGoal;
    std::optional<int> saved;
    bool starts;
};

TEST_F(TutoStepUpgradeTest, ItStartsOnlyWhenAKindCanLevelUpAndItsKeyDoesNotHoldOne) {
    const StartCase cases[] = {
        {"one shard short", -1, std::nullopt, false},
        {"the shards of the next level", 0, std::nullopt, true},
        {"done", 0, 1, false},
        {"a saved two is not done", 0, 2, true},
    };
    for (const StartCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        Store().DeleteKey("TutoUpgrade");
        if (entry.saved) {
            Store().SetInt("TutoUpgrade", *entry.saved);
        }
        ASSERT_GT(FirstGoal(), 0);
        Open(FirstGoal() + entry.shardsOverGoal);
        const engine::Ref<game::TutoStep_Upgrade> upgrade(&Upgrade());
        ASSERT_TRUE(upgrade);
        EXPECT_EQ(upgrade->IsPlaying(), entry.starts);
        EXPECT_EQ(Tutorial().IsPlayingTuto(), entry.starts);
        EXPECT_EQ(Overlay().IsVisible(), entry.starts);
        if (entry.starts) {
            EXPECT_EQ(upgrade->GetAllyUnit(), &Archer());
            EXPECT_EQ(upgrade->GetPhase(), Phase::PanelUpgrade);
        }
        // Starting writes nothing; only the end of the step does.
        EXPECT_EQ(Store().HasKey("TutoUpgrade"), entry.saved.has_value());
    }
}

TEST_F(TutoStepUpgradeTest, FourTapsLevelTheKindUpCloseThePopupAndSaveTheStepOnce) {
    Open();
    const engine::Ref<game::TutoStep_Upgrade> upgrade(&Upgrade());
    ASSERT_TRUE(upgrade);
    const game::TutoStep_Upgrade::Settings& settings = upgrade->GetSettings();
    const int level = Archer().GetLevel();
    const glm::vec2 play = CentreOf(*Preparation().GetCombatPanel()->GetPlayButton());

    /// Each phase: the control highlighted, its text and the character's picture.
    struct Expected {
        Phase phase;
        const engine::Component* control;
        std::string text;
        game::TutoCharacterStance stance;
    };
    const auto check = [&](const Expected& _Expected) {
        ASSERT_EQ(upgrade->GetPhase(), _Expected.phase);
        ASSERT_NE(_Expected.control, nullptr);
        EXPECT_EQ(upgrade->GetHighlightedControl(),
                  _Expected.control->GetGameObject().GetComponent<engine::RectTransform>());
        EXPECT_EQ(MaskPosition(), CentreOf(*_Expected.control));
        EXPECT_TRUE(Overlay().IsInputFilterEnabled());
        EXPECT_FALSE(Overlay().IsValidationButtonEnabled());
        EXPECT_EQ(Overlay().GetTutoText(), _Expected.text);
        EXPECT_EQ(Overlay().GetCharacterSprite(),
                  "tuto_" + std::string(_Expected.stance == game::TutoCharacterStance::ACTION ? "action"
                                                                                              : "congrats"));
        // One hand glides from the authored point of the screen to the control.
        ASSERT_EQ(Overlay().GetTutoHands().size(), 1u);
        const game::TutoHandUI& hand = *Overlay().GetTutoHands().front();
        EXPECT_EQ(hand.GetInteraction(), game::TutoHandUI::InteractionType::MOVE);
        EXPECT_FALSE(hand.IsPingPong());
        EXPECT_FALSE(hand.IsWorldSpace());
        const engine::ScreenSize& screen = m_Engine.Context().screen;
        EXPECT_EQ(glm::vec2(hand.GetFromUIPos()),
                  settings.m_HandFromPosPercent * glm::vec2(screen.width, screen.height));
        EXPECT_EQ(glm::vec2(hand.GetToUIPos()), CentreOf(*_Expected.control));
        // A tap elsewhere, on Play, reaches nothing: the phase, the panel and the popup stay.
        const bool popupShown = Popup().IsVisible();
        TapAt(play);
        Step(c_SettleFrames);
        EXPECT_EQ(upgrade->GetPhase(), _Expected.phase);
        EXPECT_EQ(Popup().IsVisible(), popupShown);
        EXPECT_EQ(game::GameManager::Instance()->IsFightStarted(), false);
    };

    check({Phase::PanelUpgrade, Preparation().GetUpgradeButton()->GetButton(),
           settings.m_PanelUpgradeLine.m_Text, game::TutoCharacterStance::CONGRATS});
    EXPECT_EQ(Preparation().GetCurrentPanel(), game::PreparationView::Panel::COMBAT);
    TapHighlighted();
    EXPECT_EQ(Preparation().GetCurrentPanel(), game::PreparationView::Panel::UPGRADE);

    // The same text again, with the action stance, over the archer's entry.
    check({Phase::AllyUnit, game::AllyUnitManager::Instance()->GetAllyUnitUI(Archer()),
           settings.m_PanelUpgradeLine.m_Text, game::TutoCharacterStance::ACTION});
    TapHighlighted();
    ASSERT_TRUE(Popup().IsVisible());
    EXPECT_EQ(Popup().GetAllyUnitData(), &Archer());

    check({Phase::UpgradeUnit, Popup().GetUpgradeButton(), settings.m_UpgradeUnitLine.m_Text,
           game::TutoCharacterStance::ACTION});
    EXPECT_EQ(Archer().GetLevel(), level);
    TapHighlighted();
    EXPECT_EQ(Archer().GetLevel(), level + 1);
    EXPECT_FALSE(UpgradeKeySaved());

    check({Phase::Close, Popup().GetCloseButton(), settings.m_CloseLine.m_Text,
           game::TutoCharacterStance::CONGRATS});
    TapHighlighted();
    EXPECT_EQ(upgrade->GetPhase(), Phase::End);
    EXPECT_FALSE(upgrade->IsPlaying());
    EXPECT_FALSE(Tutorial().IsPlayingTuto());
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_FALSE(Overlay().IsVisible());
    EXPECT_EQ(upgrade->GetHighlightedControl(), nullptr);
    EXPECT_TRUE(UpgradeKeySaved());
    EXPECT_EQ(Archer().GetLevel(), level + 1) << "one level, not more";

    // The screen is the player's again: back on the combat panel, Play starts the fight.
    TapAt(CentreOf(*Preparation().GetCombatButton()->GetButton()));
    Step(c_SettleFrames);
    TapAt(play);
    Step();
    EXPECT_TRUE(game::GameManager::Instance()->IsFightStarted());
}

TEST_F(TutoStepUpgradeTest, AStepThatEndedDoesNotStartAgainWhenAnotherKindCanLevelUp) {
    Open();
    for (int tap = 0; tap < 4; ++tap) {
        TapHighlighted();
    }
    ASSERT_TRUE(UpgradeKeySaved());
    Store().SetInt("brute_ShardCount", 100);
    LoadGame();
    Step(c_SettleFrames);
    EXPECT_FALSE(Upgrade().IsPlaying());
    EXPECT_FALSE(Overlay().IsVisible());
}

TEST_F(TutoStepUpgradeTest, TheFirstHighlightFollowsTheMovingPanelButton) {
    Open();
    engine::RectTransform& button =
        *Preparation().GetUpgradeButton()->GetButton()->GetGameObject().GetComponent<engine::RectTransform>();
    button.SetAnchoredPosition(button.GetAnchoredPosition() + glm::vec2(40.f, 25.f));
    Step();
    EXPECT_EQ(MaskPosition(), button.GetWorldRect().Center());
    ASSERT_EQ(Overlay().GetTutoHands().size(), 1u);
    EXPECT_EQ(glm::vec2(Overlay().GetTutoHands().front()->GetToUIPos()), button.GetWorldRect().Center());
}

TEST_F(TutoStepUpgradeTest, AKindNoLongerUpgradableKeepsItsLevelAndTheStepGoesOn) {
    Open();
    TapHighlighted();
    TapHighlighted();
    ASSERT_EQ(Upgrade().GetPhase(), Phase::UpgradeUnit);
    // The shards are spent elsewhere before the tap.
    Archer().LevelUp();
    const int level = Archer().GetLevel();
    TapHighlighted();
    EXPECT_EQ(Upgrade().GetPhase(), Phase::Close);
    EXPECT_EQ(Archer().GetLevel(), level);
}

TEST_F(TutoStepUpgradeTest, ItWaitsForTheSecondOfTwoNewUnitPopups) {
    Store().SetInt("TutoIntro", 1);
    Store().SetInt("archer_ShardCount", FirstGoal());
    LoadGame();
    game::PopupManager& popups = *game::PopupManager::Instance();
    popups.RegisterNewShardablePopup("New Unit", "Viking", "viking");
    popups.RegisterNewShardablePopup("New Unit", "Wizard", "wizard");
    Step(c_SettleFrames);
    const engine::Ref<game::InfoPopup> info(game::InfoPopup::Instance());
    ASSERT_TRUE(info);
    for (int closed = 0; closed < 2; ++closed) {
        SCOPED_TRACE(closed);
        ASSERT_TRUE(info->IsVisible());
        EXPECT_FALSE(Upgrade().IsPlaying());
        TapAt(CentreOf(*info->GetOkButton()));
        Step(c_SettleFrames);
    }
    EXPECT_TRUE(Upgrade().IsPlaying());
    EXPECT_EQ(Upgrade().GetPhase(), Phase::PanelUpgrade);
}

} // namespace
