#pragma once

#include "engine/core/Component.h"

namespace engine {

/// An interface element that reacts to the pointer (a button, a toggle). The event system finds it on
/// the graphic that caught the press or on one of that graphic's parents. It reacts only while it is
/// interactable: its own flag set, enabled, active, and no canvas group above it switched off.
class Selectable : public Component {
public:
    explicit Selectable(GameObject& _Owner) : Component(_Owner) {}

    /// The element's own flag; see IsInteractable for the whole answer.
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool _Interactable) { m_Interactable = _Interactable; }
    bool IsInteractable() const;

    /// Called by the event system: the pointer went down on the element.
    virtual void OnPointerDown() {}
    /// Called by the event system: the pointer went down and came up on the element.
    virtual void OnPointerClick() {}

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    bool m_Interactable = true;
};

} // namespace engine
