#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick() {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

} // namespace engine
