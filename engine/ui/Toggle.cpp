/*
 * Keeps the stored value and the mark's active state in step: setting either one ends in ShowMark,
 * and a click on an interactable toggle goes through SetIsOn with notification on.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::SetIsOn(bool _IsOn, bool _Notify) {
    const bool changed = m_IsOn != _IsOn;
    m_IsOn = _IsOn;
    // Runs even without a change, so the mark is brought back in line on each call.
    ShowMark();
    if (changed && _Notify) {
        onValueChanged.Raise(m_IsOn);
    }
}

void Toggle::SetMark(GameObject* _Mark) {
    m_Mark = Ref<GameObject>(_Mark);
    ShowMark();
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) {
        SetIsOn(!m_IsOn);
    }
}

void Toggle::ShowMark() {
    if (GameObject* mark = m_Mark.Get()) {
        mark->SetActive(m_IsOn);
    }
}

} // namespace engine
