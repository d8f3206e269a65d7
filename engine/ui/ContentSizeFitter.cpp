/*
 * Measures an object's content and writes the wanted size to its rectangle, one axis at a time.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {

glm::vec2 ContentSizeFitter::GetPreferredSize() const {
    const GameObject& object = GetGameObject();
    // A disabled group does not count, so the text label on the same object is measured instead.
    if (const auto* group = object.GetComponent<LayoutGroup>(); group != nullptr && group->IsEnabled()) {
        return group->GetPreferredSize();
    }
    if (const auto* label = object.GetComponent<TextLabel>()) {
        return label->GetPreferredSize();
    }
    const auto* rect = RectOf(object);
    return rect != nullptr ? rect->GetSize() : glm::vec2(0.f);
}

void ContentSizeFitter::Apply() {
    auto* rect = RectOf(GetGameObject());
    if (rect == nullptr) {
        return;
    }
    const glm::vec2 preferred = GetPreferredSize();
    // Starting from the current size keeps an unconstrained axis as it was. Without measurable
    // content the preferred size is the current one too, so neither axis changes.
    glm::vec2 size = rect->GetSize();
    if (m_HorizontalFit == FitMode::PreferredSize) {
        size.x = preferred.x;
    }
    if (m_VerticalFit == FitMode::PreferredSize) {
        size.y = preferred.y;
    }
    rect->SetSize(size);
}

} // namespace engine
