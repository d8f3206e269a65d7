#pragma once

#include "engine/core/Ref.h"
#include "game/ui/LifeVisual.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace game {

/// A life bar: a fill drawn over a back, as wide as the share of life left, its left edge kept on the
/// back's left edge. Fill and back are interface rectangles (on a world-space canvas over the unit).
class LifeBar : public LifeVisual {
public:
    using LifeVisual::LifeVisual;

    void SetParts(engine::Transform* _BarFillTr, engine::RectTransform* _BarFill,
                  engine::RectTransform* _BarBack);

    void SetLife(float _Life, float _TotalLife) override;

private:
    engine::Ref<engine::Transform> m_BarFillTr;
    engine::Ref<engine::RectTransform> m_BarFill;
    engine::Ref<engine::RectTransform> m_BarBack;
};

} // namespace game
