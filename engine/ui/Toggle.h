#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;

/// An on/off switch: a click flips it. Its mark object (a tick) is shown while it is on.
class Toggle : public Selectable {
public:
    explicit Toggle(GameObject& _Owner) : Selectable(_Owner) {}

    /// Raised with the new value whenever the value changes through a click or SetIsOn.
    Event<bool> onValueChanged;

    bool IsOn() const { return m_IsOn; }
    /// Sets the value; onValueChanged is raised only when it changes and _Notify is true.
    void SetIsOn(bool _IsOn, bool _Notify = true);
    void SetMark(GameObject* _Mark);

    void OnPointerClick() override;

private:
    void ShowMark();

    bool m_IsOn = false;
    Ref<GameObject> m_Mark;
};

} // namespace engine
