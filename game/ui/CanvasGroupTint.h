#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Image;
class TextLabel;
} // namespace engine

namespace game {

/// Tints a whole branch of the interface at once: every image and text below the object is drawn in its
/// own colour times the tint. The colours are collected once, so tints never accumulate and white gives
/// the branch its own colours back.
class CanvasGroupTint : public engine::Component {
public:
    using engine::Component::Component;

    /// One tinted element: an image or, without one, a text, with the colour it had when collected.
    struct UIElement {
        engine::Ref<engine::Image> m_Image;
        engine::Ref<engine::TextLabel> m_Text;
        glm::vec4 m_BaseColor{1.f};

        void ApplyTint(const glm::vec4& _Color) const;
    };

    /// Collects every image of the branch, inactive ones included, then every text.
    void Initialize();
    void SetTint(const glm::vec4& _Tint);

    bool IsInitialized() const { return m_Initialized; }
    const std::vector<UIElement>& GetUIElements() const { return m_UIElements; }

protected:
    void Awake() override;
    bool WantsFrameCalls() const override { return false; }

private:
    bool m_Initialized = false;
    std::vector<UIElement> m_UIElements;
};

} // namespace game
