/*
 * Multiplies the colours of all images and texts in a branch by one tint. The first Awake or
 * SetTint collects the elements with their colours, and later tints start from those stored
 * colours, so a base of 0.5 tinted twice by 0.5 stays at 0.25.
 */
#include "game/ui/CanvasGroupTint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace game {

void CanvasGroupTint::UIElement::ApplyTint(const glm::vec4& _Color) const {
    if (engine::Image* image = m_Image.Get()) {
        image->SetColor(_Color * m_BaseColor);
    } else if (engine::TextLabel* text = m_Text.Get()) {
        text->SetColor(_Color * m_BaseColor);
    }
}

void CanvasGroupTint::Awake() {
    if (!m_Initialized) {
        Initialize();
    }
}

void CanvasGroupTint::Initialize() {
    m_Initialized = true;
    m_UIElements.clear();
    // The true argument takes in inactive children too, so they already carry the tint when they
    // are switched on.
    for (engine::Image* image : GetGameObject().GetComponentsInChildren<engine::Image>(true)) {
        m_UIElements.push_back(UIElement{engine::Ref<engine::Image>(image), {}, image->GetColor()});
    }
    for (engine::TextLabel* text : GetGameObject().GetComponentsInChildren<engine::TextLabel>(true)) {
        m_UIElements.push_back(UIElement{{}, engine::Ref<engine::TextLabel>(text), text->GetColor()});
    }
}

void CanvasGroupTint::SetTint(const glm::vec4& _Tint) {
    if (!m_Initialized) {
        Initialize();
    }
    for (const UIElement& element : m_UIElements) {
        element.ApplyTint(_Tint);
    }
}

} // namespace game
