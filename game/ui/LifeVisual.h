#pragma once

#include "engine/core/Component.h"

namespace game {

/// Something that shows a life value in the world: a bar or a text over a unit.
class LifeVisual : public engine::Component {
public:
    using engine::Component::Component;

    virtual void SetLife(float _Life, float _TotalLife) = 0;
};

} // namespace game
