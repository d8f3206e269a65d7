/*
 * Builds the whole gesture up front as one sample per frame, which Next hands out until the list
 * is used up; the last sample is a release.
 */
#include "platform/common/PointerGesture.h"

#include <algorithm>

namespace platform {

PointerGesture PointerGesture::Tap(const glm::vec2& _At) {
    PointerGesture gesture;
    gesture.m_Samples = {{true, _At}, {false, _At}};
    return gesture;
}

PointerGesture PointerGesture::Drag(const glm::vec2& _From, const glm::vec2& _To, int _MoveFrames) {
    PointerGesture gesture;
    gesture.m_Samples.push_back({true, _From});
    // At least one move, so the division below has no zero divisor; 4 moves give shares of 0.25,
    // 0.5, 0.75 and 1.
    const int moves = std::max(_MoveFrames, 1);
    for (int frame = 1; frame <= moves; ++frame) {
        const float share = static_cast<float>(frame) / static_cast<float>(moves);
        gesture.m_Samples.push_back({true, _From + (_To - _From) * share});
    }
    // One still frame over the target, so the release happens where the target was found.
    gesture.m_Samples.push_back({true, _To});
    gesture.m_Samples.push_back({false, _To});
    return gesture;
}

std::optional<PointerSample> PointerGesture::Next() {
    if (IsDone()) {
        return std::nullopt;
    }
    return m_Samples[m_Next++];
}

} // namespace platform
