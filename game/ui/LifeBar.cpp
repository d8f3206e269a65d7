/*
 * Draws life as a fill resized and shifted over its back; the back's size is read on each SetLife,
 * so a resized back takes effect at the next call.
 */
#include "game/ui/LifeBar.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace game {

void LifeBar::SetParts(engine::Transform* _BarFillTr, engine::RectTransform* _BarFill,
                       engine::RectTransform* _BarBack) {
    m_BarFillTr = engine::Ref<engine::Transform>(_BarFillTr);
    m_BarFill = engine::Ref<engine::RectTransform>(_BarFill);
    m_BarBack = engine::Ref<engine::RectTransform>(_BarBack);
}

void LifeBar::SetLife(float _Life, float _TotalLife) {
    engine::RectTransform* back = m_BarBack.Get();
    if (back == nullptr) {
        return;
    }
    const glm::vec2 backSize = back->GetSize();
    // A life outside 0..total (or a total of 0) never draws the fill outside its back.
    const float share = _TotalLife != 0.f ? _Life / _TotalLife : 0.f;
    // NaN, as from a NaN life, is tested separately because clamp would let it through to the
    // size.
    const float width = std::isnan(share) ? 0.f : std::clamp(share, 0.f, 1.f) * backSize.x;
    if (engine::Transform* fillTransform = m_BarFillTr.Get()) {
        // With a back 200 wide and a share of 0.25, the width is 50 and the centre moves to -75,
        // which puts the left edge at -100, the same as the back's.
        fillTransform->SetLocalPosition({(width - backSize.x) * 0.5f, 0.f, 0.f});
    }
    if (engine::RectTransform* fill = m_BarFill.Get()) {
        fill->SetSize({width, backSize.y});
    }
}

} // namespace game
