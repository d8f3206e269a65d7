// The card screen as the window draws it: cards stay opaque once a card is picked and every card is
// locked, while a switched-off button elsewhere keeps the disabled look.
#include "../../game/grid/BoardSceneFixture.h"

#include "engine/ui/Selectable.h"
#include "game/cards/CardChoiceView.h"
#include "game/cards/CardManager.h"
#include "game/cards/CardUI.h"
#include "platform/sdl/InterfaceRenderer.h"

#include <gtest/gtest.h>

namespace {

class CardScreenLookTest : public testing_support::BoardSceneFixture {};

TEST_F(CardScreenLookTest, LockedCardsAfterAPickAreDrawnOpaqueWhileADisabledButtonIsGreyed) {
    StartFight();
    game::CardManager::Instance()->ShowChoice();
    Step(c_GlideFrames);
    std::vector<engine::Ref<game::CardUI>> cards = game::CardChoiceView::Instance()->GetCardUIs();
    ASSERT_EQ(cards.size(), 3u);
    ASSERT_TRUE(cards[1]);
    Tap(*cards[1]->GetGameObject().GetComponent<engine::RectTransform>());
    Step(5);
    for (const engine::Ref<game::CardUI>& card : cards) {
        ASSERT_TRUE(card);
        EXPECT_FALSE(card->IsButtonEnabled()) << "every card is locked after the pick";
        EXPECT_EQ(platform::ElementTint(card->GetGameObject(), glm::vec4(1.f)), glm::vec4(1.f))
            << "a locked card keeps its colours: nothing shows through it";
    }

    engine::Button& reroll = RerollButton();
    reroll.SetInteractable(false);
    EXPECT_EQ(platform::ElementTint(reroll.GetGameObject(), glm::vec4(1.f)),
              engine::Selectable::c_DisabledTint);
}

} // namespace
