// The tutorial overlay on its own: highlights that catch only what they should and follow a control,
// hands that move, bounce, tap and follow world objects, the character's pictures and the swipe hint.
#include "engine/core/EngineContext.h"
#include "engine/math/Curve.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/TutoHandUI.h"
#include "game/tutorial/TutoSwipe.h"
#include "game/tutorial/TutoView.h"
#include "game/world/MainCamera.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class TutoOverlayTest : public testing_support::GameFixture {
protected:
    /// A new player's fight with the intro set aside, and the overlay shown for the test's own use.
    void SetUp() override {
        LoadGame();
        Step();
        SetIntroAside();
        Step(30);
        Overlay().Show();
        Step(30);
    }

    game::TutoView& Overlay() { return *game::TutoView::Instance(); }
    // Press and release each get a step of their own, so the frame that sees the pointer down
    // comes before the one that sees it up.
    void Tap(const glm::vec2& _Point) {
        m_Engine.Context().input.SetPointer(true, _Point);
        Step();
        m_Engine.Context().input.SetPointer(false, _Point);
        Step();
    }
    game::TutoHandUI& NewHand() {
        game::TutoHandUI* hand = Overlay().RegisterHand(glm::vec3(0.f));
        EXPECT_NE(hand, nullptr);
        return *hand;
    }
    /// Frames covering that many seconds of the fixed step.
    static int FramesOf(float _Seconds) { return static_cast<int>(std::lround(_Seconds * 60.f)); }
    // Drops z, so that positions compare in the same plane as the pointer points and the centres
    // of interface rects.
    static glm::vec2 At(const engine::Component& _Component) {
        return glm::vec2(_Component.GetTransform().GetPosition());
    }

    /// Counts the highlight's taps and keeps the last parameter.
    struct TapLog {
        int taps = 0;
        // Starts at a value that no highlight here is registered with, so reading 7 proves that a
        // tap delivered it.
        int param = -1;
        void OnTap(int _Param) {
            ++taps;
            param = _Param;
        }
    } m_Log;
    // Binds to the fixture's log by address, so every highlight of a test counts into the same
    // log; only the parameter tells which one called, 7 or 3 in the first test.
    game::TutoMask::MaskCallback Callback() {
        return game::TutoMask::MaskCallback::Bind<&TapLog::OnTap>(&m_Log);
    }

    const glm::vec3 m_Point{300.f, 700.f, 0.f};
};

TEST_F(TutoOverlayTest, AnEnabledHighlightTakesTheTapAndADisabledOneLetsItThrough) {
    Overlay().EnableMaskContainer(true);
    const engine::Ref<game::TutoMask> enabled(
        Overlay().RegisterMask(m_Point, {120.f, 120.f}, true, Callback(), 7));
    // The boxes are 120 wide and stand 400 apart, so they cannot overlap and each tap tests one
    // highlight alone.
    const engine::Ref<game::TutoMask> disabled(
        Overlay().RegisterMask(m_Point + glm::vec3(400.f, 0.f, 0.f), {120.f, 120.f}, false, Callback(), 3));
    ASSERT_TRUE(enabled);
    ASSERT_TRUE(disabled);
    Step();
    // The later highlight is drawn beneath the earlier one.
    EXPECT_EQ(&disabled->GetTransform().GetParent()->GetChild(0), &disabled->GetTransform());

    EXPECT_EQ(engine::EventSystem::RaycastTopmost(glm::vec2(m_Point)), enabled->GetImage());
    Tap(glm::vec2(m_Point));
    EXPECT_EQ(m_Log.taps, 1);
    EXPECT_EQ(m_Log.param, 7);

    const glm::vec2 through = glm::vec2(m_Point) + glm::vec2(400.f, 0.f);
    // The point is the disabled highlight's own centre, so a different result means that the ray
    // went through it, not beside it.
    EXPECT_NE(engine::EventSystem::RaycastTopmost(through), disabled->GetImage());
    Tap(through);
    EXPECT_EQ(m_Log.taps, 1) << "a disabled highlight never calls back";

    // The list must be empty as soon as this returns, while the highlights themselves are checked
    // one step later, when the Refs to them must have turned null.
    Overlay().ClearMasks();
    EXPECT_TRUE(Overlay().GetMasks().empty());
    Step();
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(disabled);
}

TEST_F(TutoOverlayTest, AHighlightFollowsTheControlItWasGiven) {
    Overlay().EnableMaskContainer(true);
    // The text container merely serves as a control that the test can move; its text plays no part
    // here.
    auto* target = Overlay().GetTutoTextContainer();
    ASSERT_NE(target, nullptr);
    const engine::Ref<game::TutoMask> mask(
        Overlay().RegisterMask(*target, {80.f, 80.f}, true, Callback(), 0));
    ASSERT_TRUE(mask);
    Step();
    EXPECT_EQ(At(*mask), target->GetWorldRect().Center());
    // The rect is read afresh after this move, so the last check passes only if the highlight has
    // taken the new centre within one step instead of keeping the one from its registration.
    target->SetAnchoredPosition(target->GetAnchoredPosition() + glm::vec2(-90.f, 250.f));
    Step();
    ASSERT_TRUE(mask);
    EXPECT_EQ(At(*mask), target->GetWorldRect().Center());
}

TEST_F(TutoOverlayTest, TheTextTakesTheStancesPictureAndTheBoxItsHeight) {
    const struct {
        game::TutoCharacterStance stance;
        const char* sprite;
    } cases[] = {{game::TutoCharacterStance::EXPLAIN, "tuto_explain"},
                 {game::TutoCharacterStance::ACTION, "tuto_action"},
                 {game::TutoCharacterStance::CONGRATS, "tuto_congrats"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.sprite);
        Overlay().SetTutoText("Hello", 640.f, 310.f, entry.stance);
        EXPECT_EQ(Overlay().GetCharacterSprite(), entry.sprite);
        EXPECT_EQ(Overlay().GetTutoText(), "Hello");
        EXPECT_EQ(Overlay().GetTutoTextContainer()->GetAnchoredPosition().y, 640.f);
        EXPECT_EQ(Overlay().GetTutoTextContainer()->GetSize().y, 310.f);
        // The width is not an argument of SetTutoText, so it must stay at 1000 while the height
        // becomes 310.
        EXPECT_EQ(Overlay().GetTutoTextContainer()->GetSize().x, 1000.f);
    }
}

/// A move between two fixed interface points, with or without ping-pong, after whole passes.
struct MoveCase {
    const char* name;
    bool pingPong;
    int passes;
    // Whether the next pass begins at the start point. A plain move begins there after any number
    // of passes; with ping-pong, one pass leaves the hand at the far point and two bring it back.
    bool atStart;
};

TEST_F(TutoOverlayTest, AMoveRestartsAfterEachPassOrRunsBackWithPingPong) {
    const MoveCase cases[] = {
        {"PlainOnePass", false, 1, true},
        {"PlainTwoPasses", false, 2, true},
        {"PingPongOnePass", true, 1, false},
        {"PingPongTwoPasses", true, 2, true},
    };
    const glm::vec3 from{100.f, 200.f, 0.f};
    const glm::vec3 to{700.f, 900.f, 0.f};
    for (const MoveCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Removes the previous case's hand, so that each case plays on an overlay without others.
        Overlay().ClearHands();
        const engine::Ref<game::TutoHandUI> hand(&NewHand());
        hand->Play(from, to, false, entry.pingPong);
        const int pass = FramesOf(hand->GetMoveDuration());
        // Half a pass in, the hand is on its way, ahead of the start in its direction.
        Step(pass / 2);
        ASSERT_TRUE(hand);
        EXPECT_GT(At(*hand).x, from.x);
        EXPECT_LT(At(*hand).x, to.x);
        // Completes the count begun by the half pass: P/2 frames, then P * passes - P/2, which add
        // up to P * passes even when P is odd. With P = 61 and one pass that is 30 frames, then
        // 31.
        Step(pass * entry.passes - pass / 2);
        ASSERT_TRUE(hand);
        // The frame that ends a pass shows its end; the next one starts the next pass.
        EXPECT_EQ(hand->GetPercent(), 0.f);
        // The direction already belongs to the next pass: false after one ping-pong pass, because
        // the hand is about to run back, and true again after two.
        EXPECT_EQ(hand->IsForward(), entry.atStart);
        Step();
        const glm::vec2 expectedNear = entry.atStart ? glm::vec2(from) : glm::vec2(to);
        // One frame into the new pass the hand has already left its starting point a little, so
        // the check asks for nearness. The two points lie about 922 units apart, so 20 units still
        // tell one end from the other.
        EXPECT_LT(glm::distance(At(*hand), expectedNear), 20.f);
    }
}

TEST_F(TutoOverlayTest, ATapHandPressesThenOpensEveryTapDuration) {
    const engine::Ref<game::TutoHandUI> hand(&NewHand());
    // A single point, with no second one to travel to, makes this a tap, as the next check
    // confirms.
    hand->Play(m_Point, false);
    EXPECT_EQ(hand->GetInteraction(), game::TutoHandUI::InteractionType::TAP);
    EXPECT_FALSE(hand->IsPingPong());
    // Frames until the picture changes, within a frame of the tap duration (the steps add up in floats).
    const auto framesToChange = [&] {
        // Keeps the picture's name by value, so the loop compares against the old name after the
        // hand has changed it.
        const std::string before = hand->GetSprite();
        int frames = 0;
        // The limit of 200 frames ends the loop if the picture never changes; the sprite check
        // after the call then fails instead of the test hanging.
        while (hand->GetSprite() == before && frames < 200) {
            Step();
            ++frames;
        }
        return frames;
    };
    // Despite the variable's name, this is one whole tap duration: each picture lasts that long,
    // so opening and pressing together take two.
    const int half = FramesOf(hand->GetTapDuration());
    EXPECT_EQ(hand->GetSprite(), "hand_open");
    EXPECT_NEAR(framesToChange(), half, 1);
    EXPECT_EQ(hand->GetSprite(), "hand_press");
    EXPECT_EQ(At(*hand), glm::vec2(m_Point));
    EXPECT_NEAR(framesToChange(), half, 1);
    EXPECT_EQ(hand->GetSprite(), "hand_open");
    EXPECT_NEAR(framesToChange(), half, 1);
    EXPECT_EQ(hand->GetSprite(), "hand_press");
}

TEST_F(TutoOverlayTest, AHandOnAWorldObjectKeepsPointingAtItWhenItMoves) {
    engine::GameObject& marker = m_Engine.GetScene()->CreateGameObject("Marker");
    marker.GetTransform().SetPosition({0.f, -40.f, 0.f});
    const engine::Ref<game::TutoHandUI> hand(&NewHand());
    hand->Play(marker.GetTransform(), true);
    // The hand stands in screen space and the marker in the world, so the expected point is the
    // marker's position projected through the grid's camera, worked out again after each move.
    const engine::Camera& camera = *game::MainCamera::Instance()->GetGridCamera();
    Step();
    EXPECT_LT(
        glm::distance(At(*hand), glm::vec2(camera.WorldToScreenPoint(marker.GetTransform().GetPosition()))),
        1e-3f);
    // Play is not called again, so the hand can reach the new point only by reading the marker's
    // transform anew.
    marker.GetTransform().SetPosition({1.5f, -41.f, 0.f});
    Step();
    ASSERT_TRUE(hand);
    EXPECT_LT(
        glm::distance(At(*hand), glm::vec2(camera.WorldToScreenPoint(marker.GetTransform().GetPosition()))),
        1e-3f);
}

TEST_F(TutoOverlayTest, TheSwipeHintSweepsOnTheGameClockAndStandsStillWhilePaused) {
    engine::Scene& scene = *m_Engine.GetScene();
    engine::GameObject& area = scene.CreateGameObject("SwipeArea", &Overlay().GetTransform());
    engine::RectTransform& container = engine::EnsureRectTransform(area);
    // A width of 400 puts the ends of the sweep at x = 200 and x = -200, measured from the middle.
    container.SetSize({400.f, 100.f});
    engine::GameObject& cursorObject = scene.CreateGameObject("Cursor", &area.GetTransform());
    engine::RectTransform& cursor = engine::EnsureRectTransform(cursorObject);
    game::TutoSwipe& swipe = area.AddComponent<game::TutoSwipe>();
    // One sweep lasts a second with a linear curve, so 400 units in 60 frames give about 6.7 a
    // frame. The 31 frames before the pause bring the cursor from 200 to about -7, within the
    // tolerance of 10 around 0.
    swipe.SetParts(&container, &cursor, 1.f, engine::Curve::Linear());
    Step();
    EXPECT_FALSE(swipe.IsGoingRight());
    EXPECT_NEAR(cursor.GetAnchoredPosition().x, 200.f, 10.f) << "the first sweep starts on the right";
    Step(30);
    EXPECT_NEAR(cursor.GetAnchoredPosition().x, 0.f, 10.f);
    m_Engine.Context().time.SetTimeScale(0.f);
    const float paused = cursor.GetAnchoredPosition().x;
    // At a time scale of 0, these 30 frames must add nothing to the sweep, so the position is
    // compared exactly.
    Step(30);
    EXPECT_EQ(cursor.GetAnchoredPosition().x, paused);
    m_Engine.Context().time.SetTimeScale(1.f);
    // With the 31 frames run before the pause this makes 71, past the 60 of the first sweep, so
    // the hint has turned and now goes right.
    Step(40);
    EXPECT_TRUE(swipe.IsGoingRight());
}

} // namespace
