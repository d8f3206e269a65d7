/*
 * Checks how SDL mouse and finger events become one pointer with a position and a held state per
 * frame. The helpers build bare events, the tests feed them to HandleEvent with the window's
 * metrics, and TakeFrame gives the state for the next frame. TakeFrame is more than a read: a
 * press and release that arrive together are spread over two calls, so the number and order of
 * calls matter in these tests. Positions come out in drawable pixels with y pointing up, while SDL
 * counts y from the top.
 */
#include "platform/sdl/PointerTracker.h"

#include <gtest/gtest.h>

#include <SDL_touch.h>

namespace platform {
namespace {

// A high-DPI window: 540×960 points shown on 1080×1920 pixels.
const WindowMetrics c_HighDpi{{540, 960}, {1080, 1920}};

// The event is zeroed first, so fields not set here are 0. The default mouse id 0 stands for a
// real mouse, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 _Type, int _X, int _Y, Uint8 _Button = SDL_BUTTON_LEFT, Uint32 _Which = 0) {
    SDL_Event event{};
    event.type = _Type;
    event.button.button = _Button;
    event.button.which = _Which;
    event.button.x = _X;
    event.button.y = _Y;
    return event;
}

// The position is a share of the window from 0 to 1, not a point as for the mouse.
SDL_Event Finger(Uint32 _Type, SDL_FingerID _Finger, float _X, float _Y) {
    SDL_Event event{};
    event.type = _Type;
    event.tfinger.fingerId = _Finger;
    event.tfinger.x = _X;
    event.tfinger.y = _Y;
    return event;
}

TEST(PointerConversion, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    EXPECT_EQ(WindowPointToPixels({0.f, 0.f}, c_HighDpi), glm::vec2(0.f, 1920.f));
    EXPECT_EQ(WindowPointToPixels({540.f, 960.f}, c_HighDpi), glm::vec2(1080.f, 0.f));
    // Two pixels per point: x is 100 * 2 = 200 and y is 1920 - 200 * 2 = 1520.
    EXPECT_EQ(WindowPointToPixels({100.f, 200.f}, c_HighDpi), glm::vec2(200.f, 1520.f));
    EXPECT_EQ(TouchPointToPixels({0.25f, 0.25f}, c_HighDpi), glm::vec2(270.f, 1440.f));
    // A window reported as zero-sized (minimised) gives finite positions.
    const glm::vec2 minimised = WindowPointToPixels({5.f, 5.f}, {{0, 0}, {1, 1}});
    // Dividing by the window's size of 0 would give infinity here.
    EXPECT_TRUE(std::isfinite(minimised.x) && std::isfinite(minimised.y));
}

TEST(PointerTracker, LeftButtonHoldsThePointerWhileOtherButtonsDoNot) {
    PointerTracker tracker;
    tracker.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), c_HighDpi);
    EXPECT_FALSE(tracker.TakeFrame().held);
    tracker.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), c_HighDpi);
    PointerFrame frame = tracker.TakeFrame();
    EXPECT_TRUE(frame.held);
    EXPECT_EQ(frame.position, glm::vec2(20.f, 1880.f));
    // No event came in between: the button stays held until its release arrives.
    EXPECT_TRUE(tracker.TakeFrame().held);
    tracker.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 30, 40), c_HighDpi);
    frame = tracker.TakeFrame();
    EXPECT_FALSE(frame.held);
    EXPECT_EQ(frame.position, glm::vec2(60.f, 1840.f));
}

TEST(PointerTracker, TapWithinOneFrameIsSeenAsAPressThenARelease) {
    PointerTracker tracker;
    tracker.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), c_HighDpi);
    tracker.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 20), c_HighDpi);
    // The release waits for the second frame, so a quick tap is not lost; the third call shows
    // that the press is not repeated.
    EXPECT_TRUE(tracker.TakeFrame().held);
    EXPECT_FALSE(tracker.TakeFrame().held);
    EXPECT_FALSE(tracker.TakeFrame().held);
}

TEST(PointerTracker, FirstFingerIsThePointerAndOthersAreIgnored) {
    PointerTracker tracker;
    tracker.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), c_HighDpi);
    tracker.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), c_HighDpi);
    tracker.HandleEvent(Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), c_HighDpi);
    PointerFrame frame = tracker.TakeFrame();
    EXPECT_TRUE(frame.held);
    EXPECT_EQ(frame.position, glm::vec2(540.f, 960.f));
    tracker.HandleEvent(Finger(SDL_FINGERUP, 2, 0.2f, 0.2f), c_HighDpi);
    // Lifting the second finger must not release the pointer, which belongs to the first.
    EXPECT_TRUE(tracker.TakeFrame().held);
    tracker.HandleEvent(Finger(SDL_FINGERMOTION, 1, 0.75f, 0.5f), c_HighDpi);
    tracker.HandleEvent(Finger(SDL_FINGERUP, 1, 0.75f, 0.5f), c_HighDpi);
    frame = tracker.TakeFrame();
    EXPECT_FALSE(frame.held);
    EXPECT_EQ(frame.position, glm::vec2(810.f, 960.f));
}

TEST(PointerTracker, MouseEventsMirroredFromTouchAreNotCountedTwice) {
    PointerTracker tracker;
    // SDL can send a mouse event beside the finger event for the same touch, marked by this id.
    // Taking both would press the pointer twice.
    tracker.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                        c_HighDpi);
    EXPECT_FALSE(tracker.TakeFrame().held);
}

} // namespace
} // namespace platform
