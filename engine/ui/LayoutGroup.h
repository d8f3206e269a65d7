#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class RectTransform;

/// Space kept free inside a layout group's rectangle, in the group's units.
struct LayoutPadding {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
};

/// Where a layout group puts its row of children when they do not fill it: a share of the free space
/// along each axis (0 left or bottom, 0.5 centre, 1 right or top).
struct LayoutAlignment {
    glm::vec2 share{0.f, 1.f};
};

/// Lines up the active children that have a rectangle, in hierarchy order, in one row (horizontal) or
/// one column (vertical, from the top down), inside the padding and with the spacing between them.
/// Children keep their sizes, except across the row when stretching is asked for. The layout pass of
/// the canvas applies it; Apply may also be called directly.
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    LayoutGroup(GameObject& _Owner, Axis _Axis) : Component(_Owner), m_Axis(_Axis) {}

    Axis GetAxis() const { return m_Axis; }
    const LayoutPadding& GetPadding() const { return m_Padding; }
    void SetPadding(const LayoutPadding& _Padding) {
        m_Padding = _Padding;
        GetScene().MarkLayoutChanged(GetGameObject());
    }
    float GetSpacing() const { return m_Spacing; }
    void SetSpacing(float _Spacing) {
        m_Spacing = _Spacing;
        GetScene().MarkLayoutChanged(GetGameObject());
    }
    const LayoutAlignment& GetAlignment() const { return m_Alignment; }
    void SetAlignment(const LayoutAlignment& _Alignment) {
        m_Alignment = _Alignment;
        GetScene().MarkLayoutChanged(GetGameObject());
    }
    /// Whether children take the group's whole inner size across the row.
    bool GetStretchAcross() const { return m_StretchAcross; }
    void SetStretchAcross(bool _Stretch) {
        m_StretchAcross = _Stretch;
        GetScene().MarkLayoutChanged(GetGameObject());
    }

    /// The size that holds every child with the padding and spacing.
    glm::vec2 GetPreferredSize() const;
    /// Places the children.
    void Apply();

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    std::vector<RectTransform*> LaidOutChildren() const;
    /// Index of the axis along the row (0 for x, 1 for y).
    int Along() const { return m_Axis == Axis::Horizontal ? 0 : 1; }

    Axis m_Axis;
    LayoutPadding m_Padding;
    float m_Spacing = 0.f;
    LayoutAlignment m_Alignment;
    bool m_StretchAcross = false;
};

} // namespace engine
