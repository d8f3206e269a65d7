#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

/// Something drawn in an interface rectangle: an image or a text label. It has a colour and tells
/// whether it catches pointer rays; only graphics catch rays, so a button needs one on its object or
/// below it. Nothing here draws: the renderer reads these values.
class Graphic : public Component {
public:
    explicit Graphic(GameObject& _Owner) : Component(_Owner) {}

    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& _Color) { m_Color = _Color; }
    bool IsRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool _Catches) { m_RaycastTarget = _Catches; }

    /// The rectangle of the object; nullptr when the object has none (the graphic is then not drawn).
    RectTransform* GetRect() const;
    /// The alpha to draw with: the colour's alpha times the alphas of the canvas groups above.
    float GetDrawAlpha() const;
    /// Whether a ray through the screen point stops here: enabled, active, a ray target, not under a
    /// group that lets rays through, and the point inside the rectangle.
    bool CatchesRayAt(const glm::vec2& _ScreenPoint) const;

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    glm::vec4 m_Color{1.f};
    bool m_RaycastTarget = true;
};

} // namespace engine
