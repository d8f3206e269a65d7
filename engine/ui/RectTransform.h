#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

class GameObject;

/// The rectangle of an interface element, placed relative to its parent's rectangle.
///
/// The anchors are two points given as shares of the parent's rectangle (0,0 is its lower-left corner,
/// 1,1 its upper-right). When both anchors are equal the element keeps its size whatever the parent's
/// size; when they differ the element stretches with the parent, its size being the anchors' span plus
/// the size delta. The pivot (shares of the element's own rectangle) is the point that sits at the
/// object's position; the anchored position is how far the pivot lies from the anchor point.
///
/// The object's transform stays the truth for the position: the anchored position is read from and
/// written to the transform's local position, so code that moves the transform moves the element.
/// Under an overlay canvas, world positions are screen pixels. Rotation is ignored by the rectangles.
class RectTransform : public Component {
public:
    explicit RectTransform(GameObject& _Owner);

    const glm::vec2& GetAnchorMin() const { return m_AnchorMin; }
    const glm::vec2& GetAnchorMax() const { return m_AnchorMax; }
    /// Keeps the anchored position and the size delta.
    void SetAnchors(const glm::vec2& _Min, const glm::vec2& _Max);
    const glm::vec2& GetPivot() const { return m_Pivot; }
    /// Keeps the anchored position, so the rectangle moves around the pivot.
    void SetPivot(const glm::vec2& _Pivot);
    const glm::vec2& GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const glm::vec2& _SizeDelta);

    /// The pivot's offset from the anchor point, in the parent's units.
    glm::vec2 GetAnchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& _Position);

    /// Width and height in the element's own units: the anchors' span of the parent plus the size delta.
    glm::vec2 GetSize() const;
    /// Changes the size delta so that the size becomes _Size.
    void SetSize(const glm::vec2& _Size);

    /// The rectangle in the element's own units, relative to its pivot.
    Rect GetLocalRect() const;
    /// The rectangle in world units (screen pixels under an overlay canvas).
    Rect GetWorldRect() const;
    /// World position of a corner: 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right.
    glm::vec3 GetWorldCorner(int _Index) const;

    /// The rectangle of the parent object, or nullptr at the top of an interface.
    RectTransform* GetParentRect() const;

protected:
    bool WantsFrameCalls() const override { return false; }
    void OnDestroy() override;

private:
    /// Where the pivot sits, in the parent's local units, when the anchored position is zero.
    glm::vec2 AnchorReference() const;
    /// Runs a change of this rectangle's size or pivot while every element below keeps its anchored
    /// position.
    template <class Change>
    void KeepingChildren(Change&& _Change);

    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec2 m_SizeDelta{100.f};
};

/// The element's rectangle, added when the object has none yet.
RectTransform& EnsureRectTransform(GameObject& _Object);

/// The element's rectangle, or nullptr for an object that is no element or whose rectangle is being
/// destroyed: GetComponent<RectTransform>() without the search, for the layout and hit-test paths.
RectTransform* RectOf(const GameObject& _Object);

} // namespace engine
