#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace platform {

/// The single pointer on one frame: held or not, and where (pixels from the bottom-left).
struct PointerSample {
    bool held = false;
    glm::vec2 position{0.f};
};

/// A short, scripted use of the single pointer spread over frames, as a person's finger would do it:
/// a tap, or a press, a straight move and a release. It knows nothing of the game.
class PointerGesture {
public:
    /// Down at the point on one frame, up there on the next.
    static PointerGesture Tap(const glm::vec2& _At);
    /// Down at _From, then held while moving in a straight line to _To over _MoveFrames frames, held one
    /// more frame at _To, and up there.
    static PointerGesture Drag(const glm::vec2& _From, const glm::vec2& _To, int _MoveFrames);

    /// The pointer for the frame about to run, or none once the gesture is over.
    std::optional<PointerSample> Next();
    bool IsDone() const { return m_Next >= m_Samples.size(); }

private:
    std::vector<PointerSample> m_Samples;
    std::size_t m_Next = 0;
};

} // namespace platform
