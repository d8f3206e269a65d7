/*
 * Moves a cursor back and forth between the middles of an area's left and right edges. SetParts
 * measures the two ends and starts the clock; Update then places the cursor from the time since
 * the sweep began, not from summed frame steps.
 */
#include "game/tutorial/TutoSwipe.h"

#include "engine/core/EngineContext.h"
#include "engine/math/TimedProgress.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The ends are measured only here, so a later resize needs a new call. An area with min.x -100 and
// width 200 gives ends at x -100 and 100; the first sweep runs leftwards.
void TutoSwipe::SetParts(engine::RectTransform* _Container, engine::RectTransform* _Cursor,
                         float _AnimDuration, engine::Curve _AnimCurve) {
    m_Container = _Container;
    m_Cursor = _Cursor;
    m_AnimDuration = _AnimDuration;
    m_AnimCurve = std::move(_AnimCurve);
    m_GoRight = false;
    m_Time = static_cast<float>(engine::CurrentContext().time.GetTime());
    if (_Container != nullptr) {
        const engine::Rect area = _Container->GetLocalRect();
        const float middle = area.min.y + area.size.y * 0.5f;
        m_LeftPosition = {area.min.x, middle, 0.f};
        m_RightPosition = {area.min.x + area.size.x, middle, 0.f};
    }
}

void TutoSwipe::Update() {
    engine::RectTransform* cursor = m_Cursor.Get();
    if (cursor == nullptr) {
        return;
    }
    const float now = static_cast<float>(engine::CurrentContext().time.GetTime());
    const float progress = engine::AdvanceProgress(0.f, now - m_Time, m_AnimDuration);
    const float weight = engine::ClampedWeight(m_AnimCurve, progress);
    const glm::vec3 position = m_GoRight ? m_LeftPosition + (m_RightPosition - m_LeftPosition) * weight
                                         : m_RightPosition + (m_LeftPosition - m_RightPosition) * weight;
    cursor->SetAnchoredPosition(glm::vec2(position));
    // The turn comes after the cursor is placed, so this frame still uses the old direction. The
    // next sweep counts from now, dropping the overshoot.
    if (progress > 1.f) {
        m_Time = now;
        m_GoRight = !m_GoRight;
    }
}

} // namespace game
