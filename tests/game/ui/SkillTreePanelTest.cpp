/*
 * Checks the row of three skill tree entries, the one bought last, the one on offer and the one
 * after it, against a saved level and balance. Each test calls Open first, which stores both
 * values, loads the game and taps through to the panel. The entries are then read as plain values
 * and compared whole. A purchase is saved at once while the row slides for some frames, so the
 * tests look at the state during and after the slide.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/SaveManager.h"
#include "game/progression/SkillTreeManager.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PanelUI_SkillTree.h"
#include "game/ui/PreparationView.h"
#include "game/ui/SkillTreeStatUI.h"
#include "game/ui/SkillTreeStepUI.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using State = SkillTreeStepUI::State;

/// A returning player with some soft currency and skill tree level, on the skill tree panel.
class SkillTreePanelTest : public testing_support::GameFixture {
protected:
    // Everything is stored before LoadGame, since the scene takes level and balance from there. A
    // failed assertion leaves only this helper, so the caller would go on with empty references.
    void Open(int _Level, int _SoftCurrency) {
        Store().SetInt("TutoIntro", 1);
        Store().SetInt("SkillTree__Level", _Level);
        Store().SetInt("SoftCurrency", _SoftCurrency);
        LoadGame();
        Step(30);
        m_View = engine::Ref<PreparationView>(PreparationView::Instance());
        ASSERT_TRUE(m_View);
        TapOn(*m_View->GetSkillTreeButton()->GetButton());
        m_Panel = engine::Ref<PanelUI_SkillTree>(m_View->GetSkillTreePanel());
        ASSERT_TRUE(m_Panel);
    }

    void TapOn(const engine::Component& _Element) {
        const glm::vec2 centre =
            _Element.GetGameObject().GetComponent<engine::RectTransform>()->GetWorldRect().Center();
        m_Engine.Context().input.SetPointer(true, centre);
        // The press needs a frame of its own before the release, or it would be overwritten
        // unseen.
        Step();
        m_Engine.Context().input.SetPointer(false, centre);
        Step();
    }

    /// Level text, price text and state of an entry.
    struct Entry {
        std::string level;
        std::string price;
        State state;
        // The defaulted comparison covers level, price and state, so one check tests the complete
        // entry.
        bool operator==(const Entry&) const = default;
    };
    // A null entry marks the test as failed and yields an empty Entry, so the comparison that
    // follows does not touch the pointer.
    static Entry Read(const SkillTreeStepUI* _Entry) {
        EXPECT_NE(_Entry, nullptr);
        return _Entry != nullptr ? Entry{_Entry->GetLevelText(), _Entry->GetPriceText(), _Entry->GetState()}
                                 : Entry{};
    }

    engine::Ref<PreparationView> m_View;
    engine::Ref<PanelUI_SkillTree> m_Panel;
};

TEST_F(SkillTreePanelTest, AtLevelZeroThereIsNoLeftEntry) {
    Open(0, 0);
    // Level 0 means nothing has been bought, so the left place has no entry at all rather than an
    // empty one.
    EXPECT_EQ(m_Panel->GetOldStepUI(), nullptr);
    EXPECT_EQ(Read(m_Panel->GetCurrentStepUI()), (Entry{"Lvl 1", "100", State::ACTIVE}));
    EXPECT_EQ(Read(m_Panel->GetNextStepUI()), (Entry{"Lvl 2", "110", State::LOCKED}));
    ASSERT_EQ(m_Panel->GetStatUIs().size(), SkillTreeManager::Instance()->GetStats().size());
}

TEST_F(SkillTreePanelTest, AtLevelThreeTheRowReadsLevelsThreeToFive) {
    Open(3, 0);
    // At level n the row reads n, n + 1 and n + 2. The expected prices rise by a tenth per level
    // from 100 with the fraction cut off: 121, then 133.1 as 133 and 146.41 as 146.
    EXPECT_EQ(Read(m_Panel->GetOldStepUI()), (Entry{"Lvl 3", "121", State::VALIDATED}));
    EXPECT_EQ(Read(m_Panel->GetCurrentStepUI()), (Entry{"Lvl 4", "133", State::ACTIVE}));
    EXPECT_EQ(Read(m_Panel->GetNextStepUI()), (Entry{"Lvl 5", "146", State::LOCKED}));
}

struct BuyableCase {
    int softCurrency;
    bool buyable;
};

class SkillTreeBuyable : public SkillTreePanelTest, public ::testing::WithParamInterface<BuyableCase> {};

TEST_P(SkillTreeBuyable, ThePriceIsRedAndTheButtonOffBelowThePrice) {
    Open(0, GetParam().softCurrency);
    const SkillTreeStepUI* current = m_Panel->GetCurrentStepUI();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetBuyButton()->IsInteractable(), GetParam().buyable);
    EXPECT_EQ(current->GetBuyPriceText()->GetColor(),
              GetParam().buyable ? SkillTreeStepUI::c_BuyableColor : SkillTreeStepUI::c_NotBuyableColor);
    // The mark on the tab follows the same condition as the buy button, so it appears only when
    // the next level can be paid.
    EXPECT_EQ(m_View->GetSkillTreeButton()->IsNotifShown(), GetParam().buyable);
}

// The first level costs 100, so 99 and 100 lie on either side of the limit and a balance equal to
// the price is enough.
INSTANTIATE_TEST_SUITE_P(SoftCurrency, SkillTreeBuyable,
                         ::testing::Values(BuyableCase{99, false}, BuyableCase{100, true}));

TEST_F(SkillTreePanelTest, APurchaseSlidesTheRowOnePlaceLeft) {
    Open(0, 150);
    TapOn(*m_Panel->GetCurrentStepUI()->GetBuyButton());
    EXPECT_TRUE(m_Panel->IsPending());
    // Level and balance are saved while the slide is still pending: 150 - 100 = 50. Leaving the
    // game during the animation would not lose the purchase.
    EXPECT_EQ(Store().GetInt("SkillTree__Level", 0), 1);
    EXPECT_EQ(Store().GetInt("SoftCurrency", 0), 50);
    Step(60);
    EXPECT_FALSE(m_Panel->IsPending());
    EXPECT_EQ(Read(m_Panel->GetOldStepUI()), (Entry{"Lvl 1", "100", State::VALIDATED}));
    EXPECT_EQ(Read(m_Panel->GetCurrentStepUI()), (Entry{"Lvl 2", "110", State::ACTIVE}));
    EXPECT_EQ(Read(m_Panel->GetNextStepUI()), (Entry{"Lvl 3", "121", State::LOCKED}));
    // The entry that slid in must rest exactly in the middle place, with no remainder from the
    // movement.
    EXPECT_EQ(m_Panel->GetCurrentStepUI()->GetTransform().GetLocalPosition().x, 0.f);
    EXPECT_FALSE(m_Panel->GetCurrentStepUI()->GetBuyButton()->IsInteractable()) << "50 does not pay 110";
}

TEST_F(SkillTreePanelTest, SwitchingPanelsDuringTheSlideLeavesAConsistentRow) {
    Open(0, 500);
    TapOn(*m_Panel->GetCurrentStepUI()->GetBuyButton());
    ASSERT_TRUE(m_Panel->IsPending());
    // Leaves the panel in the middle of the slide. The row has to take its final content without
    // the frames the animation still needed.
    TapOn(*m_View->GetCombatButton()->GetButton());
    EXPECT_FALSE(m_Panel->IsPending());
    EXPECT_EQ(Read(m_Panel->GetOldStepUI()).level, "Lvl 1");
    EXPECT_EQ(Read(m_Panel->GetCurrentStepUI()), (Entry{"Lvl 2", "110", State::ACTIVE}));
    EXPECT_EQ(Read(m_Panel->GetNextStepUI()).level, "Lvl 3");

    TapOn(*m_View->GetSkillTreeButton()->GetButton());
    // Coming back must not resume the slide or move the row a second time.
    EXPECT_EQ(Read(m_Panel->GetCurrentStepUI()), (Entry{"Lvl 2", "110", State::ACTIVE}));
    EXPECT_TRUE(m_Panel->GetCurrentStepUI()->GetBuyButton()->IsInteractable()) << "390 pays 110";
}

} // namespace
} // namespace game
