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

glm::vec2 LayoutGroup::GetPreferredSize() const {
    const int along = Along();
    const int across = 1 - along;
    const std::vector<RectTransform*> children = LaidOutChildren();
    glm::vec2 content{0.f};
    for (const RectTransform* child : children) {
        const glm::vec2 size = child->GetSize();
        content[along] += size[along];
        content[across] = std::max(content[across], size[across]);
    }
    if (children.size() > 1) {
        content[along] += m_Spacing * static_cast<float>(children.size() - 1);
    }
    return content + glm::vec2(m_Padding.left + m_Padding.right, m_Padding.top + m_Padding.bottom);
}

void LayoutGroup::Apply() {
    const RectTransform* own = RectOf(GetGameObject());
    if (own == nullptr) {
        return;
    }
    const int along = Along();
    const int across = 1 - along;
    const Rect bounds = own->GetLocalRect();
    // The inner area, in the group's local units, y up.
    const glm::vec2 innerMin = bounds.min + glm::vec2(m_Padding.left, m_Padding.bottom);
    const glm::vec2 innerSize = glm::max(
        bounds.size - glm::vec2(m_Padding.left + m_Padding.right, m_Padding.top + m_Padding.bottom), 0.f);
    const glm::vec2 content =
        GetPreferredSize() - glm::vec2(m_Padding.left + m_Padding.right, m_Padding.top + m_Padding.bottom);
    const float freeAlong = innerSize[along] - content[along];
    // A column runs from the top down; a row from the left to the right.
    const float direction = along == 0 ? 1.f : -1.f;
    float cursor = along == 0 ? innerMin.x + freeAlong * m_Alignment.share.x
                              : innerMin.y + innerSize.y - freeAlong * (1.f - m_Alignment.share.y);
    for (RectTransform* child : LaidOutChildren()) {
        glm::vec2 size = child->GetSize();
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
