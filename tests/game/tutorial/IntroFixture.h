#pragma once

#include "engine/core/EngineContext.h"
#include "engine/ui/Button.h"
#include "game/grid/BoardSceneFixture.h"
#include "game/tutorial/TutoManager.h"
#include "game/tutorial/TutoStep_Intro.h"
#include "game/tutorial/TutoView.h"

#include <gtest/gtest.h>

namespace testing_support {

/// The scene "Game" of a new player, whose first fight opens with the intro tutorial, played through
/// the pointer: taps on the overlay's buttons and highlights, drags of the taught items.
class IntroFixture : public BoardSceneFixture {
protected:
    using Phase = game::TutoStep_Intro::Phase;

    IntroFixture() { m_KeepsIntro = true; }

    game::TutoManager& Tutorial() { return *game::TutoManager::Instance(); }
    game::TutoStep_Intro& Intro() { return *Tutorial().GetIntro(); }
    game::TutoView& Overlay() { return *game::TutoView::Instance(); }
    float TimeScale() { return m_Engine.Context().time.GetTimeScale(); }

    /// A tap on the centre of an interface object.
    void TapObject(const engine::GameObject& _Object) { Tap(*_Object.GetComponent<engine::RectTransform>()); }
    void TapValidation() {
        ASSERT_NE(Overlay().GetValidationButton(), nullptr);
        TapObject(Overlay().GetValidationButton()->GetGameObject());
    }
    /// A tap on the first highlight that can be tapped.
    void TapMask() {
        for (const engine::Ref<game::TutoMask>& mask : Overlay().GetMasks()) {
            if (mask && mask->GetButton() != nullptr && mask->GetButton()->IsInteractable()) {
                TapObject(mask->GetGameObject());
                return;
            }
        }
        ADD_FAILURE() << "no highlight can be tapped";
    }
    /// Drags the taught item to the target its line shows.
    void PlayTaughtLine() {
        const engine::Ref<game::ChoiceItem> item(Intro().GetTaughtItem());
        ASSERT_TRUE(item);
        if (const game::GridGPObject* target = Intro().GetTaughtMergeTarget()) {
            Drag(ScreenOf(*item), ScreenOf(*target));
        } else {
            ASSERT_NE(Intro().GetTaughtSlot(), nullptr);
            Drag(ScreenOf(*item), ScreenOf(Intro().GetTaughtSlot()->GetCoords()));
        }
    }
    /// Plays the intro from its greeting through both boards and the reroll.
    void PlayWholeIntro() {
        TapValidation();
        for (int line = 0; line < 3; ++line) {
            PlayTaughtLine();
        }
        ASSERT_EQ(Intro().GetPhase(), Phase::Reroll);
        TapMask();
        Step(c_GlideFrames);
        for (std::size_t line = 0; line < Tutorial().GetIntroSecondChoices().size(); ++line) {
            PlayTaughtLine();
        }
    }
    bool IntroKeySaved(int _Value) {
        return Store().HasKey("TutoIntro") && Store().GetInt("TutoIntro", 0) == _Value;
    }
};

} // namespace testing_support
