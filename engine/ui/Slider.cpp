/*
 * Turns pointer positions into a value and shows it on the fill and the handle. A held pointer
 * goes through ValueAt to SetValue, which clamps, snaps, shows and then notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float _Value, bool _Notify) {
    // NaN is caught first because clamp would let it through.
    float value = std::isnan(_Value) ? 0.f : std::clamp(_Value, 0.f, 1.f);
    if (m_Steps > 0) {
        // With 4 steps, 0.6 becomes 2.4, rounds to 2 and gives 0.5.
        value = std::round(value * static_cast<float>(m_Steps)) / static_cast<float>(m_Steps);
    }
    const bool changed = value != m_Value;
    m_Value = value;
    ShowValue();
    if (changed && _Notify) {
        onValueChanged.Raise(m_Value);
    }
}

void Slider::SetSteps(int _Steps) {
    m_Steps = std::max(0, _Steps);
    // Snaps the current value to the new steps without raising the event.
    SetValue(m_Value, false);
}

void Slider::SetFill(Image* _Fill) {
    m_Fill = Ref<Image>(_Fill);
    ShowValue();
}

void Slider::SetHandle(RectTransform* _Handle) {
    m_Handle = Ref<RectTransform>(_Handle);
    ShowValue();
}

float Slider::ValueAt(const glm::vec2& _ScreenPoint) const {
    const RectTransform* rect = RectOf(GetGameObject());
    if (rect == nullptr) {
        return m_Value;
    }
    const Rect area = rect->GetWorldRect();
    // A rectangle without width has no point for a share: the value stays.
    if (area.size.x <= 0.f) {
        return m_Value;
    }
    // Falls outside 0..1 when the pointer has left the element; SetValue clamps it.
    return (_ScreenPoint.x - area.min.x) / area.size.x;
}

void Slider::OnPointerHeld(const glm::vec2& _ScreenPoint) {
    if (IsInteractable()) {
        SetValue(ValueAt(_ScreenPoint));
    }
}

void Slider::ShowValue() {
    if (Image* fill = m_Fill.Get()) {
        fill->SetFillAmount(m_Value);
    }
    if (RectTransform* handle = m_Handle.Get()) {
        // Both x anchors move to the value, so the handle does not stretch with the parent's
        // width.
        handle->SetAnchors({m_Value, handle->GetAnchorMin().y}, {m_Value, handle->GetAnchorMax().y});
    }
}

} // namespace engine
