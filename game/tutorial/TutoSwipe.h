#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

namespace game {

/// A swipe hint an overlay template may carry: a cursor sweeping from one side of its area to the other
/// and back. It reads the game clock, so it stands still while the game is paused.
class TutoSwipe : public engine::Component {
public:
    using engine::Component::Component;

    /// The swipe area, the moving cursor, one sweep's duration and its curve; the sweep's two ends are
    /// taken from the area now.
    void SetParts(engine::RectTransform* _Container, engine::RectTransform* _Cursor, float _AnimDuration,
                  engine::Curve _AnimCurve);

    bool IsGoingRight() const { return m_GoRight; }

protected:
    void Update() override;

private:
    engine::Ref<engine::RectTransform> m_Container;
    engine::Ref<engine::RectTransform> m_Cursor;
    float m_AnimDuration = 1.f;
    engine::Curve m_AnimCurve = engine::Curve::Linear();
    glm::vec3 m_LeftPosition{0.f};
    glm::vec3 m_RightPosition{0.f};
    bool m_GoRight = false;
    float m_Time = 0.f;
};

} // namespace game
