#pragma once

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A pressable element: a click (down and up on it) raises onClick while it is interactable.
class Button : public Selectable {
public:
    explicit Button(GameObject& _Owner) : Selectable(_Owner) {}

    Event<> onClick;

    /// Raised for every click of any button of this engine context, after the button's own onClick, so
    /// a listener (the interface's click sound) need not join every button. Outlives scene reloads.
    static Event<>& onAnyClick();

    void OnPointerClick() override;
};

} // namespace engine
