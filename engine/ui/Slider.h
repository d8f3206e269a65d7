#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;

/// A level from 0 to 1 that the player sets along the element's width: a press sets it to where the
/// pointer is, and it follows the pointer while the press is held (a drag). A fill image shows the share
/// (its fill amount is the value) and an optional knob sits at the value's point of the width. With
/// steps, the value keeps to that many equal steps, so a drag changes it only now and then.
class Slider : public Selectable {
public:
    explicit Slider(GameObject& _Owner) : Selectable(_Owner) {}

    /// Raised with the new value whenever the value changes through the pointer or SetValue.
    Event<float> onValueChanged;

    float GetValue() const { return m_Value; }
    /// Sets the value, brought into 0..1 (NaN counts as 0) and onto a step; onValueChanged is raised only
    /// when it changes and _Notify is true.
    void SetValue(float _Value, bool _Notify = true);
    /// 0 for any value in 0..1, else the number of equal steps from 0 to 1.
    void SetSteps(int _Steps);
    int GetSteps() const { return m_Steps; }
    void SetFill(Image* _Fill);
    void SetHandle(RectTransform* _Handle);

    /// The value the slider takes for a press at the screen point: its share of the element's width.
    float ValueAt(const glm::vec2& _ScreenPoint) const;
    void OnPointerHeld(const glm::vec2& _ScreenPoint) override;

private:
    void ShowValue();

    float m_Value = 0.f;
    int m_Steps = 0;
    Ref<Image> m_Fill;
    Ref<RectTransform> m_Handle;
};

} // namespace engine
