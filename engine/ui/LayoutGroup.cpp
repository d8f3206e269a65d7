#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().GetChildren()) {
        GameObject& object = child->GetGameObject();
        if (auto* rect = RectOf(object); rect != nullptr && object.IsActiveSelf()) {
            children.push_back(rect);
        }
    }
    return children;
}

namespace {

/// A child's size in a parent of the given size, as RectTransform::GetSize computes it, without going up
/// the parents again for every child.
glm::vec2 SizeIn(const RectTransform& _Child, const glm::vec2& _ParentSize) {
    return (_Child.GetAnchorMax() - _Child.GetAnchorMin()) * _ParentSize + _Child.GetSizeDelta();
}

/// The children's extent along the row with the spacing, and the largest across it.
glm::vec2 ContentSize(const std::vector<RectTransform*>& _Children, const glm::vec2& _OwnSize, int _Along,
                      float _Spacing) {
    const int across = 1 - _Along;
    glm::vec2 content{0.f};
    for (const RectTransform* child : _Children) {
        const glm::vec2 size = SizeIn(*child, _OwnSize);
        content[_Along] += size[_Along];
        content[across] = std::max(content[across], size[across]);
    }
    if (_Children.size() > 1) {
        content[_Along] += _Spacing * static_cast<float>(_Children.size() - 1);
    }
    return content;
}

} // namespace

glm::vec2 LayoutGroup::GetPreferredSize() const {
    const RectTransform* own = RectOf(GetGameObject());
    const glm::vec2 ownSize = own != nullptr ? own->GetSize() : glm::vec2(0.f);
    return ContentSize(LaidOutChildren(), ownSize, Along(), m_Spacing) +
           glm::vec2(m_Padding.left + m_Padding.right, m_Padding.top + m_Padding.bottom);
}

void LayoutGroup::Apply() {
    const RectTransform* own = RectOf(GetGameObject());
    if (own == nullptr) {
        return;
    }
    const int along = Along();
    const int across = 1 - along;
    const Rect bounds = own->GetLocalRect();
    const glm::vec2 ownSize = own->GetSize();
    const std::vector<RectTransform*> children = LaidOutChildren();
    // The inner area, in the group's local units, y up.
    const glm::vec2 innerMin = bounds.min + glm::vec2(m_Padding.left, m_Padding.bottom);
    const glm::vec2 padding(m_Padding.left + m_Padding.right, m_Padding.top + m_Padding.bottom);
    const glm::vec2 innerSize = glm::max(bounds.size - padding, 0.f);
    // As the preferred size less the padding, in that order, so the rounding is the one it always was.
    const glm::vec2 content = (ContentSize(children, ownSize, along, m_Spacing) + padding) - padding;
    const float freeAlong = innerSize[along] - content[along];
    // A column runs from the top down; a row from the left to the right.
    const float direction = along == 0 ? 1.f : -1.f;
    float cursor = along == 0 ? innerMin.x + freeAlong * m_Alignment.share.x
                              : innerMin.y + innerSize.y - freeAlong * (1.f - m_Alignment.share.y);
    for (RectTransform* child : children) {
        glm::vec2 size = SizeIn(*child, ownSize);
        if (m_StretchAcross) {
            size[across] = innerSize[across];
            child->SetSize(size);
        }
        glm::vec2 childMin;
        childMin[along] = along == 0 ? cursor : cursor - size[along];
        childMin[across] = innerMin[across] + (innerSize[across] - size[across]) * m_Alignment.share[across];
        const glm::vec2 pivot = childMin + child->GetPivot() * size;
        child->GetGameObject().SetPlacedByLayout();
        const float z = child->GetTransform().GetLocalPosition().z;
        child->GetTransform().SetLocalPosition({pivot.x, pivot.y, z});
        cursor += direction * (size[along] + m_Spacing);
    }
}

} // namespace engine
