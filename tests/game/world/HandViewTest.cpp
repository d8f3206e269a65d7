/*
 * Tests that the hand image follows the pointer and swaps its sprite with the press, but only once
 * the view has been shown. Each test sets the pointer, steps one frame and reads the hand's
 * position, its sprite and the hold flag.
 */
#include "game/world/HandView.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

class HandViewTest : public testing::Test {
protected:
    // The hand is a child of the view's object. Its rectangle and image are created first because
    // SetParts takes pointers to them, followed by the held sprite and then the released one.
    HandViewTest() {
        m_Engine.Context().scenes.Register("Hand", [this](engine::Scene& _Scene) {
            engine::GameObject& view = _Scene.CreateGameObject("HandView");
            engine::GameObject& hand = _Scene.CreateGameObject("Hand", &view.GetTransform());
            m_Rect = &hand.AddComponent<engine::RectTransform>();
            m_Image = &hand.AddComponent<engine::Image>();
            m_View = &view.AddComponent<game::HandView>();
            m_View->SetParts(m_Rect, m_Image, "HandHold", "HandRelease");
        });
        m_Engine.Context().LoadSceneNow("Hand");
    }
    // The frame lets the view read the new input; without it the checks would see the previous
    // state.
    void Pointer(bool _Held, glm::vec2 _Position) {
        m_Engine.Context().input.SetPointer(_Held, _Position);
        m_Engine.StepFrames(1);
    }

    engine::Engine m_Engine;
    game::HandView* m_View = nullptr;
    engine::RectTransform* m_Rect = nullptr;
    engine::Image* m_Image = nullptr;
};

TEST_F(HandViewTest, FollowsThePointerAndShowsWhetherItIsHeld) {
    m_View->Show();
    Pointer(false, {10.f, 20.f});
    // The pointer's coordinates become the position unchanged, with z at 0.
    EXPECT_EQ(m_Rect->GetTransform().GetPosition(), glm::vec3(10.f, 20.f, 0.f));
    Pointer(true, {30.f, 40.f});
    EXPECT_TRUE(m_View->IsInputHold());
    EXPECT_EQ(m_Image->GetSprite(), "HandHold");
    Pointer(false, {50.f, 60.f});
    EXPECT_FALSE(m_View->IsInputHold());
    EXPECT_EQ(m_Image->GetSprite(), "HandRelease");
    EXPECT_EQ(m_Rect->GetTransform().GetPosition(), glm::vec3(50.f, 60.f, 0.f));
}

TEST_F(HandViewTest, StaysStillWhileHidden) {
    // Show is never called here, so a view that has just been created counts as hidden and ignores
    // both the press and the move.
    Pointer(true, {30.f, 40.f});
    EXPECT_FALSE(m_View->IsInputHold());
    EXPECT_NE(m_Rect->GetTransform().GetPosition(), glm::vec3(30.f, 40.f, 0.f));
}

} // namespace
