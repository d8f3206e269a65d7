#pragma once

#include "engine/core/Component.h"

namespace game {

/// One piece of the scenery or of the water laid along the stream: it covers its start z to start z plus
/// its length.
class EnviroChunk : public engine::Component {
public:
    using engine::Component::Component;

    float GetDistance() const { return m_Distance; }
    void SetDistance(float _Distance) { m_Distance = _Distance; }

private:
    float m_Distance = 0.f;
};

} // namespace game
