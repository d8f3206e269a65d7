#pragma once

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A pressable element: a click (down and up on it) raises onClick while it is interactable.
class Button : public Selectable {
public:
    explicit Button(GameObject& _Owner) : Selectable(_Owner) {}

    Event<> onClick;

    void OnPointerClick() override;
};

} // namespace engine
