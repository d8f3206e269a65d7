/*
 * Plays the upgrade panel as a player would: the tests seed saved values, load the game, tap
 * elements through the pointer and read what the screen shows. Open has to run before the other
 * steps, because it loads the game and fills the view, manager and popup references that the
 * helpers use; saved values a test relies on are written to the store before it. Most expectations
 * compare the screen with the manager's unit data, so labels, badges and slots are checked against
 * the state behind them.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/content/GameContent.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"
#include "game/ui/AllyUnitBlockUI.h"
#include "game/ui/AllyUnitPopup.h"
#include "game/ui/AllyUnitSlotUI.h"
#include "game/ui/AllyUnitUI.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PanelUI_Upgrade.h"
#include "game/ui/PreparationView.h"
#include "game/ui/ShardableStatUI.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

/// A returning player on the upgrade panel, past both tutorials; the four start kinds fill the deck, the
/// wizard is locked.
class UpgradePanelTest : public testing_support::GameFixture {
protected:
    // The tutorial flags go into the store before LoadGame. The closing tap on the bar's upgrade
    // button brings up the panel, so tests start with it open. ASSERT macros return from the
    // function they stand in, which is why this helper and OpenPopup return void.
    void Open() {
        Store().SetInt("TutoIntro", 1);
        Store().SetInt("TutoUpgrade", 1);
        LoadGame();
        Step(30);
        m_View = engine::Ref<PreparationView>(PreparationView::Instance());
        ASSERT_TRUE(m_View);
        TapOn(*m_View->GetUpgradeButton()->GetButton());
        m_Manager = engine::Ref<AllyUnitManager>(AllyUnitManager::Instance());
        m_Popup = engine::Ref<AllyUnitPopup>(AllyUnitPopup::Instance());
        ASSERT_TRUE(m_Manager && m_Popup);
    }

    // Presses at the element's centre for one frame and releases there in the next. The tap
    // travels through the engine's input instead of calling the button, so it also depends on the
    // element being on screen and reachable. The element's object needs a RectTransform.
    void TapOn(const engine::Component& _Element) {
        const glm::vec2 centre =
            _Element.GetGameObject().GetComponent<engine::RectTransform>()->GetWorldRect().Center();
        m_Engine.Context().input.SetPointer(true, centre);
        Step();
        m_Engine.Context().input.SetPointer(false, centre);
        Step();
    }

    // Dereferences the manager's answer, so the key must name an existing kind and Open must have
    // run.
    AllyUnitData& Kind(const std::string& _Key) { return *m_Manager->GetAllyUnit(_Key); }
    AllyUnitUI& EntryOf(const std::string& _Key) { return *m_Manager->GetAllyUnitUI(Kind(_Key)); }
    /// Taps the kind's entry and waits for the popup's fade.
    void OpenPopup(const std::string& _Key) {
        TapOn(*EntryOf(_Key).GetButton());
        Step(20);
        ASSERT_TRUE(m_Popup->IsVisible());
        // Compares addresses: the popup must show the manager's own data object, not a copy.
        ASSERT_EQ(m_Popup->GetAllyUnitData(), &Kind(_Key));
    }
    static std::string Text(const engine::GameObject& _Root, const char* _Name) {
        const engine::GameObject* object =
            engine::FindDescendant(const_cast<engine::GameObject&>(_Root), _Name);
        const auto* label = object != nullptr ? object->GetComponent<engine::TextLabel>() : nullptr;
        return label != nullptr ? label->GetText() : std::string("<none>");
    }
    // Asks for activity in the hierarchy, so an element under an inactive parent counts as not
    // shown.
    static bool Shown(const engine::GameObject& _Root, const char* _Name) {
        const engine::GameObject* object =
            engine::FindDescendant(const_cast<engine::GameObject&>(_Root), _Name);
        return object != nullptr && object->IsActiveInHierarchy();
    }

    engine::Ref<PreparationView> m_View;
    engine::Ref<AllyUnitManager> m_Manager;
    engine::Ref<AllyUnitPopup> m_Popup;
};

TEST_F(UpgradePanelTest, ALockedKindShowsGreyWithoutBadgeAndItsPopupOffersNothing) {
    Open();
    AllyUnitUI& wizard = EntryOf("wizard");
    const engine::GameObject& entry = wizard.GetGameObject();
    EXPECT_TRUE(Shown(entry, "Locked"));
    EXPECT_FALSE(Shown(entry, "Unlocked"));
    EXPECT_FALSE(wizard.IsNotifShown());
    EXPECT_EQ(engine::FindDescendant(const_cast<engine::GameObject&>(entry), "Icon")
                  ->GetComponent<engine::Image>()
                  ->GetSprite(),
              Kind("wizard").m_GreyIcon);

    OpenPopup("wizard");
    // Levels are stored from 0 and shown from 1, so a kind never upgraded reads "1".
    EXPECT_EQ(m_Popup->GetLevelText(), "1");
    EXPECT_FALSE(m_Popup->GetUpgradeButton()->IsInteractable());
    EXPECT_FALSE(m_Popup->IsUpgradeNotifShown());
    EXPECT_EQ(Text(m_Popup->GetGameObject(), "UnitShardText"),
              "0/" + std::to_string(Kind("wizard").GetShardGoal()));
    // IsActiveSelf looks at the button's own switch, so this can't pass merely because a parent is
    // off.
    EXPECT_FALSE(m_Popup->GetEquipButton()->GetGameObject().IsActiveSelf());
}

TEST_F(UpgradePanelTest, ShardsOnTheGoalShowTheCompleteColourAndTheBadges) {
    // Level 1's goal in content/AllyUnits: base 10 + increment 7 × 1.
    Store().SetInt("archer_Level", 1);
    // 17 of 17 is the edge case: reaching the goal exactly already counts as complete.
    Store().SetInt("archer_ShardCount", 17);
    Open();
    const AllyUnitUI& archer = EntryOf("archer");
    EXPECT_EQ(Text(archer.GetGameObject(), "LevelText"), "LVL 2");
    EXPECT_EQ(Text(archer.GetGameObject(), "ShardText"), "17/17");
    const auto* fill =
        engine::FindDescendant(const_cast<engine::GameObject&>(archer.GetGameObject()), "ShardFill")
            ->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 1.f);
    // The bytes 3F, A3 and 4D are 63, 163 and 77, each divided by 255. The comparison is exact,
    // without a tolerance.
    EXPECT_EQ(fill->GetColor(), glm::vec4(0x3F / 255.f, 0xA3 / 255.f, 0x4D / 255.f, 1.f));
    EXPECT_TRUE(archer.IsNotifShown());
    // The bar's button repeats the badge, so a ready kind can be noticed from outside the panel.
    EXPECT_TRUE(m_View->GetUpgradeButton()->IsNotifShown());
}

TEST_F(UpgradePanelTest, TheUpgradeButtonLevelsTheKindUpThroughThePointer) {
    // At level 0 the goal is 10 + 7 × 0 = 10. The upgrade spends 10 of the 15 shards and leaves 5,
    // short of the next goal of 17, so the button and the badge go off again.
    Store().SetInt("archer_ShardCount", 15);
    Open();
    OpenPopup("archer");
    EXPECT_TRUE(m_Popup->IsUpgradeNotifShown());
    EXPECT_FALSE(m_Popup->GetEquipButton()->GetGameObject().IsActiveSelf()) << "the archer is on a slot";
    // Kept as a copy of the text, since the rows are expected to change with the level.
    const std::string damageBefore = m_Popup->GetStatUIs().front()->GetValue();
    TapOn(*m_Popup->GetUpgradeButton());
    EXPECT_EQ(Kind("archer").GetLevel(), 1);
    EXPECT_EQ(Kind("archer").GetShardCount(), 5);
    EXPECT_EQ(m_Popup->GetLevelText(), "2");
    EXPECT_NE(m_Popup->GetStatUIs().front()->GetValue(), damageBefore) << "the values follow the level";
    EXPECT_FALSE(m_Popup->GetUpgradeButton()->IsInteractable());
    EXPECT_FALSE(m_View->GetUpgradeButton()->IsNotifShown());
    TapOn(*m_Popup->GetCloseButton());
    Step(20);
    EXPECT_FALSE(m_Popup->IsVisible());
}

TEST_F(UpgradePanelTest, EquippingAKindPutsItOnTheTappedSlot) {
    // Unlocks the wizard in the save before loading; locked, it would have no equip button in its
    // popup.
    Store().SetInt("AllyUnit_wizard_Unlock", 1);
    Open();
    OpenPopup("wizard");
    ASSERT_TRUE(m_Popup->GetEquipButton()->GetGameObject().IsActiveSelf());
    TapOn(*m_Popup->GetEquipButton());
    Step(20);
    EXPECT_FALSE(m_Popup->IsVisible());
    const PanelUI_Upgrade& panel = *m_View->GetUpgradePanel();
    ASSERT_EQ(panel.GetSlotUIs().size(), 4u);
    // Equipping takes two taps: after the popup's button each slot offers its own, and the tapped
    // slot decides where the kind goes.
    for (const engine::Ref<AllyUnitSlotUI>& slot : panel.GetSlotUIs()) {
        EXPECT_TRUE(slot->GetEquipButton()->GetGameObject().IsActiveSelf());
    }
    TapOn(*panel.GetSlotUI(1)->GetEquipButton());
    // The saved key uses the same zero-based index as GetSlotUI. The wizard takes the brute's
    // place, and slot 0's button going off shows that the choice is over.
    EXPECT_EQ(Store().GetString("AllyUnit_1", ""), "wizard");
    EXPECT_EQ(panel.GetSlotUI(1)->GetAllyUnitData(), &Kind("wizard"));
    EXPECT_FALSE(m_Manager->IsAllyUnitEquiped(Kind("brute")));
    EXPECT_FALSE(panel.GetSlotUI(0)->GetEquipButton()->GetGameObject().IsActiveSelf());
}

TEST_F(UpgradePanelTest, LeavingThePanelCancelsAWaitingEquip) {
    Store().SetInt("AllyUnit_wizard_Unlock", 1);
    Open();
    OpenPopup("wizard");
    TapOn(*m_Popup->GetEquipButton());
    Step(20);
    // Leaves by the bar without having tapped a slot, so the equip is still waiting at this
    // moment.
    TapOn(*m_View->GetCombatButton()->GetButton());
    EXPECT_FALSE(m_Manager->IsEquipingAllyUnit());
    EXPECT_FALSE(m_View->GetUpgradePanel()->GetSlotUI(2)->GetEquipButton()->GetGameObject().IsActiveSelf());
}

TEST_F(UpgradePanelTest, AFreedSlotLosesItsEntryAndARefilledOneGetsANewOne) {
    Open();
    AllyUnitSlotUI& slot = *m_View->GetUpgradePanel()->GetSlotUI(3);
    // The reference doubles as a probe: it turns false once the entry it points to is destroyed,
    // which the test checks after one frame.
    const engine::Ref<AllyUnitUI> before(slot.GetAllyUnitUI());
    ASSERT_TRUE(before);
    slot.SetAllyUnit(nullptr);
    Step();
    EXPECT_FALSE(before);
    EXPECT_EQ(slot.GetAllyUnitUI(), nullptr);
    // No frame is stepped here: the new entry has to exist as soon as the call returns.
    slot.SetAllyUnit(&Kind("archer"));
    const engine::Ref<AllyUnitUI> after(slot.GetAllyUnitUI());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->GetAllyUnitData(), &Kind("archer"));
}

TEST_F(UpgradePanelTest, AKindWithOnlyHiddenStatsHasNoStatRows) {
    Open();
    AllyUnitData& wizard = Kind("wizard");
    // A copy by value, because the loop changes the live unit data the popup reads. Putting it
    // back and calling Init again shows that the rows are rebuilt from the current stats each
    // time.
    const std::vector<AllyUnitStat> stats = wizard.m_Stats;
    for (AllyUnitStat& stat : wizard.m_Stats) {
        stat.m_IsDisplayed = false;
    }
    m_Popup->Init(wizard);
    EXPECT_TRUE(m_Popup->GetStatUIs().empty());
    wizard.m_Stats = stats;
    m_Popup->Init(wizard);
    EXPECT_FALSE(m_Popup->GetStatUIs().empty());
}

TEST_F(UpgradePanelTest, UnlockedKindsComeFirstAndTheLockedOnesUnderAHeader) {
    Open();
    const std::vector<engine::Ref<AllyUnitBlockUI>>& blocks = m_View->GetUpgradePanel()->GetBlockUIs();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_FALSE(blocks[0]->HasHeader());
    EXPECT_EQ(blocks[0]->GetAllyUnitUIs().size(), 4u);
    EXPECT_TRUE(blocks[1]->HasHeader());
    EXPECT_EQ(Text(blocks[1]->GetGameObject(), "HeaderText"), "Locked");
    ASSERT_EQ(blocks[1]->GetAllyUnitUIs().size(), 1u);
    EXPECT_EQ(blocks[1]->GetAllyUnitUIs().front()->GetAllyUnitData(), &Kind("wizard"));
}

} // namespace
} // namespace game
