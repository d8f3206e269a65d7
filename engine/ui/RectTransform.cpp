/*
 * Works out an element's size, rectangles and position from its anchors, pivot, size delta and the
 * parent's rectangle. None of the results are cached: GetSize climbs the chain of parent
 * rectangles at each call, and the anchored position is derived from the transform's local
 * position. A setter that changes the geometry therefore reads the anchored positions first,
 * changes the field, then writes them back, for the element itself and, through KeepingChildren,
 * for every rectangle below it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

/// Every rectangle below _Root with its anchored position, parents before children.
void CollectAnchoredPositions(const Transform& _Root,
                              std::vector<std::pair<RectTransform*, glm::vec2>>& _Out) {
    for (Transform* child : _Root.GetChildren()) {
        if (auto* rect = RectOf(child->GetGameObject())) {
            _Out.emplace_back(rect, rect->GetAnchoredPosition());
        }
        // Descends through objects without a rectangle as well, so elements beneath a plain object
        // are collected too.
        CollectAnchoredPositions(*child, _Out);
    }
}

} // namespace

RectTransform::RectTransform(GameObject& _Owner) : Component(_Owner) {
    // The owner holds a direct pointer to its rectangle; OnDestroy takes it back.
    _Owner.m_RectTransform = this;
}

void RectTransform::OnDestroy() {
    // Clears the pointer only while it still names this component, since a rectangle constructed
    // later on the same object has overwritten it and must stay registered.
    if (GetGameObject().m_RectTransform == this) {
        GetGameObject().m_RectTransform = nullptr;
    }
}

template <class Change>
void RectTransform::KeepingChildren(Change&& _Change) {
    GetScene().MarkLayoutChanged(GetGameObject());
    std::vector<std::pair<RectTransform*, glm::vec2>> kept;
    // Must run before the change: an anchored position is the local position less a reference that
    // depends on the parent's size and pivot, so reading it afterwards would give a different
    // offset.
    CollectAnchoredPositions(GetTransform(), kept);
    _Change();
    // A child anchored at 1 in a centred parent 100 wide has its reference at 50, so local x 40 is
    // kept as -10. With the parent at 200 the reference is 100 and local x becomes 90.
    for (const auto& [rect, position] : kept) {
        rect->SetAnchoredPosition(position);
    }
}

void RectTransform::SetAnchors(const glm::vec2& _Min, const glm::vec2& _Max) {
    // An unchanged rectangle leaves everything below it where it is.
    if (_Min == m_AnchorMin && _Max == m_AnchorMax) {
        return;
    }
    // The element's own reference moves with its anchors, and KeepingChildren restores only what
    // lies below, so its own position is saved and rewritten here.
    const glm::vec2 position = GetAnchoredPosition();
    KeepingChildren([&] {
        m_AnchorMin = _Min;
        m_AnchorMax = _Max;
    });
    SetAnchoredPosition(position);
}

void RectTransform::SetPivot(const glm::vec2& _Pivot) {
    if (_Pivot == m_Pivot) {
        return;
    }
    const glm::vec2 position = GetAnchoredPosition();
    // Children are affected although the size stays: the local rectangle starts at minus pivot
    // times size, so their references shift with the pivot.
    KeepingChildren([&] { m_Pivot = _Pivot; });
    SetAnchoredPosition(position);
}

void RectTransform::SetSizeDelta(const glm::vec2& _SizeDelta) {
    if (_SizeDelta == m_SizeDelta) {
        return;
    }
    const glm::vec2 position = GetAnchoredPosition();
    // The size delta does not enter this element's own reference, so the pivot stays in place and
    // the rectangle grows or shrinks around it.
    KeepingChildren([&] { m_SizeDelta = _SizeDelta; });
    SetAnchoredPosition(position);
}

glm::vec2 RectTransform::GetAnchoredPosition() const {
    return glm::vec2(GetTransform().GetLocalPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& _Position) {
    const glm::vec2 local = AnchorReference() + _Position;
    // Depth is not part of the rectangle, so z is carried over.
    GetTransform().SetLocalPosition({local.x, local.y, GetTransform().GetLocalPosition().z});
}

glm::vec2 RectTransform::GetSize() const {
    const RectTransform* parent = GetParentRect();
    const glm::vec2 parentSize = parent != nullptr ? parent->GetSize() : glm::vec2(0.f);
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a delta of -10, the width is 0.5 * 200
    // - 10 = 90. Without a parent rectangle only the delta counts.
    return (m_AnchorMax - m_AnchorMin) * parentSize + m_SizeDelta;
}

void RectTransform::SetSize(const glm::vec2& _Size) {
    // The anchors' share stays the same, so the missing difference goes into the delta: from 90 to
    // 120, a delta of -10 becomes 20.
    SetSizeDelta(m_SizeDelta + (_Size - GetSize()));
}

Rect RectTransform::GetLocalRect() const {
    const glm::vec2 size = GetSize();
    return Rect{-m_Pivot * size, size};
}

Rect RectTransform::GetWorldRect() const {
    const Rect local = GetLocalRect();
    const glm::vec2 scale = glm::vec2(GetTransform().GetLossyScale());
    const glm::vec2 pivot = glm::vec2(GetTransform().GetPosition());
    return Rect{pivot + local.min * scale, local.size * scale};
}

glm::vec3 RectTransform::GetWorldCorner(int _Index) const {
    const Rect world = GetWorldRect();
    const glm::vec2 max = world.Max();
    const float z = GetTransform().GetPosition().z;
    switch (_Index) {
    case 1:
        return {world.min.x, max.y, z};
    case 2:
        return {max.x, max.y, z};
    case 3:
        return {max.x, world.min.y, z};
    default:
        return {world.min.x, world.min.y, z};
    }
}

RectTransform* RectTransform::GetParentRect() const {
    const Transform* parent = GetTransform().GetParent();
    return parent != nullptr ? RectOf(parent->GetGameObject()) : nullptr;
}

// The pivot picks a point between the two anchors. In a centred parent 200 wide, anchors 0.25 and
// 0.75 lie at -50 and 50, so a pivot of 0 gives -50 and a pivot of 0.5 gives 0. Without a parent
// rectangle the reference is the parent's origin.
glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = GetParentRect();
    if (parent == nullptr) {
        return glm::vec2(0.f);
    }
    const Rect parentRect = parent->GetLocalRect();
    const glm::vec2 anchorMin = parentRect.min + m_AnchorMin * parentRect.size;
    const glm::vec2 anchorMax = parentRect.min + m_AnchorMax * parentRect.size;
    return anchorMin + (anchorMax - anchorMin) * m_Pivot;
}

RectTransform* RectOf(const GameObject& _Object) {
    RectTransform* rect = _Object.GetRectTransform();
    return rect != nullptr && !rect->IsPendingDestroy() ? rect : nullptr;
}

RectTransform& EnsureRectTransform(GameObject& _Object) {
    if (auto* rect = _Object.GetComponent<RectTransform>()) {
        return *rect;
    }
    return _Object.AddComponent<RectTransform>();
}

} // namespace engine
