#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

/// An interface element that reacts to the pointer (a button, a toggle). The event system finds it on
/// the graphic that caught the press or on one of that graphic's parents. It reacts only while it is
/// interactable: its own flag set, enabled, active, and no canvas group above it switched off.
class Selectable : public Component {
public:
    /// The colour rule of an element that cannot be pressed: its graphic and everything drawn inside it
    /// take this tint (multiplied), greyed and half transparent, so it reads as switched off.
    static constexpr glm::vec4 c_DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    explicit Selectable(GameObject& _Owner) : Component(_Owner) {}

    /// The element's own flag; see IsInteractable for the whole answer.
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool _Interactable) { m_Interactable = _Interactable; }
    bool IsInteractable() const;
    /// Whether the renderer draws the element with the disabled tint while it is not interactable (on
    /// by default). An element that is locked while it plays an animation of its own turns it off.
    bool HasDisabledLook() const { return m_DisabledLook; }
    void SetDisabledLook(bool _Shown) { m_DisabledLook = _Shown; }

    /// Called by the event system: the pointer went down on the element.
    virtual void OnPointerDown() {}
    /// Called by the event system: the pointer went down and came up on the element.
    virtual void OnPointerClick() {}
    /// Called by the event system on every frame of a press that went down on the element, the first
    /// and the last included, with where the pointer is (it may have left the element): for a drag.
    virtual void OnPointerHeld(const glm::vec2& /*_ScreenPoint*/) {}

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    bool m_Interactable = true;
    bool m_DisabledLook = true;
};

} // namespace engine
