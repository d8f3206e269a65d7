#include "engine/ui/Button.h"

#include "engine/core/EngineContext.h"

namespace engine {

namespace {

/// The class-wide click event, in a type of its own so no other class-wide state shares its slot.
struct AnyClick {
    Event<> event;
};

} // namespace

void Button::OnPointerClick() {
    if (IsInteractable()) {
        onClick.Raise();
        onAnyClick().Raise();
    }
}

Event<>& Button::onAnyClick() {
    return CurrentContext().ClassWide<AnyClick>().event;
}

} // namespace engine
