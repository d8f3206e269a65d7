#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <glm/glm.hpp>

namespace engine {

/// Whether a content-size fitter sets one axis of its rectangle.
enum class FitMode {
    Unconstrained, ///< the size is left as it is
    PreferredSize, ///< the size becomes what the content needs
};

/// Resizes its rectangle to its content: the layout group on the same object when there is one,
/// otherwise the text label. The canvas's layout pass applies it before the object's layout group.
class ContentSizeFitter : public Component {
public:
    explicit ContentSizeFitter(GameObject& _Owner) : Component(_Owner) {}

    FitMode GetHorizontalFit() const { return m_HorizontalFit; }
    FitMode GetVerticalFit() const { return m_VerticalFit; }
    void SetFit(FitMode _Horizontal, FitMode _Vertical) {
        m_HorizontalFit = _Horizontal;
        m_VerticalFit = _Vertical;
        GetScene().MarkLayoutChanged(GetGameObject());
    }

    /// What the content needs; the current size when the object holds no content it can measure.
    glm::vec2 GetPreferredSize() const;
    void Apply();

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
};

} // namespace engine
