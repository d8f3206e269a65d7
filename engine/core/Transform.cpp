#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/MatrixProducts.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace engine {

namespace {

/// The very same value, bit for bit: setting it again changes nothing that was composed from it (a
/// zero of the other sign or a NaN is a change).
template <class Value>
bool SameBits(const Value& _A, const Value& _B) {
    static_assert(sizeof(Value) == sizeof(float) * Value::length(), "compared without padding");
    return std::memcmp(&_A, &_B, sizeof(Value)) == 0;
}

} // namespace

glm::mat4 Transform::GetLocalMatrix() const {
    return ComposeLocalMatrix(m_LocalPosition, m_LocalRotation, m_LocalScale);
}

void Transform::SetLocalPosition(const glm::vec3& _Position) {
    if (SameBits(_Position, m_LocalPosition)) {
        return;
    }
    if (m_PlacedByLayout && _Position != m_LocalPosition) {
        GetGameObject().MarkLayoutChangedIfPlaced();
    }
    m_LocalPosition = _Position;
    OnLocalChanged();
    Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& _Rotation) {
    if (SameBits(_Rotation, m_LocalRotation)) {
        return;
    }
    if (m_FittedByLayout && _Rotation != m_LocalRotation) {
        GetGameObject().MarkLayoutChangedIfFitted();
    }
    m_LocalRotation = _Rotation;
    OnLocalChanged();
    Invalidate();
}

void Transform::SetLocalScale(const glm::vec3& _Scale) {
    if (SameBits(_Scale, m_LocalScale)) {
        return;
    }
    if (m_FittedByLayout && _Scale != m_LocalScale) {
        GetGameObject().MarkLayoutChangedIfFitted();
    }
    m_LocalScale = _Scale;
    OnLocalChanged();
    Invalidate();
}

void Transform::OnLocalChanged() {
    m_LocalChanged = true;
    if (m_Kept != nullptr) {
        m_Kept->localStale = true;
    }
}

Transform::Kept& Transform::GetKept() const {
    if (m_Kept == nullptr) {
        m_Kept = std::make_unique<Kept>();
    }
    return *m_Kept;
}

glm::mat4 Transform::LocalMatrixToCompose() const {
    const bool unchanged = !m_LocalChanged;
    m_LocalChanged = false;
    if (m_Kept == nullptr && !unchanged) {
        return GetLocalMatrix();
    }
    Kept& kept = GetKept();
    if (kept.localStale) {
        kept.local = GetLocalMatrix();
        kept.localStale = false;
    }
    return kept.local;
}

void Transform::Invalidate() {
    ++m_Placement;
    if (m_ReadSinceTold) {
        m_ReadSinceTold = false;
        if (m_Watcher != nullptr) {
            m_Watcher->OnTransformMoved(*this);
        }
    }
    m_PositionStale = true;
    m_InverseStale = true;
    // A stale transform has stale children already. A transform read since its watcher was told has
    // every transform above it composed, so the change reaches it.
    if (m_WorldStale) {
        return;
    }
    m_WorldStale = true;
    // Children that were neither composed nor read for a watcher since the last change are stale, or
    // keep a position that the count above tells them is old, and owe nobody: a moving unit touches
    // neither the parts of its model nor its aim shape every frame.
    if (!m_ChildrenToTell) {
        return;
    }
    m_ChildrenToTell = false;
    for (Transform* child : m_Children) {
        child->Invalidate();
    }
}

const glm::mat4& Transform::WorldMatrix() const {
    m_ReadSinceTold = true;
    if (m_WorldStale) {
        const glm::mat4 local = LocalMatrixToCompose();
        if (m_Parent != nullptr) {
            m_World = MultiplyMatrices(m_Parent->WorldMatrix(), local);
            m_Parent->m_ChildrenToTell = true;
        } else {
            m_World = local;
        }
        m_WorldStale = false;
    }
    return m_World;
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
    return WorldMatrix();
}

const glm::vec3& Transform::ComposePosition() const {
    // Only the parent's matrix is needed. Composing it opens the way down to the parent for every change
    // above, so any later change of the parent's placement counts in m_Placement; a change of this
    // transform drops the position, and a watched one is told of the parent's moves as well.
    m_WorldPosition = m_Parent->TransformPoint(m_LocalPosition);
    m_ParentPlacementSeen = m_Parent->m_Placement;
    m_PositionStale = false;
    if (m_Watcher != nullptr) {
        m_Parent->m_ChildrenToTell = true;
    }
    return m_WorldPosition;
}

void Transform::SetPosition(const glm::vec3& _Position) {
    SetLocalPosition(m_Parent != nullptr ? m_Parent->InverseTransformPoint(_Position) : _Position);
}

glm::quat Transform::GetRotation() const {
    return m_Parent != nullptr ? m_Parent->GetRotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(const glm::quat& _Rotation) {
    SetLocalRotation(m_Parent != nullptr ? glm::inverse(m_Parent->GetRotation()) * _Rotation : _Rotation);
}

glm::vec3 Transform::GetLossyScale() const {
    return m_Parent != nullptr ? m_Parent->GetLossyScale() * m_LocalScale : m_LocalScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& _Local) const {
    return glm::vec3(MultiplyVector(WorldMatrix(), glm::vec4(_Local, 1.f)));
}

namespace {

/// The world positions of four children and their distances from a point, a lane each.
struct PlacedChildren {
    alignas(16) float x[4];
    alignas(16) float y[4];
    alignas(16) float z[4];
    alignas(16) float distance[4];
};

#if defined(__SSE__)
/// Places four local positions at a time with the multiplications and additions of
/// MultiplyVector(world, (local, 1)), and measures them from a point with those of glm::distance, lane
/// by lane in the same order: every position and distance is the one that reading a child alone gives.
class ChildPlacer {
public:
    ChildPlacer(const glm::mat4& _World, const glm::vec3& _From) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                m_World[row][column] = _mm_set1_ps(_World[column][row]);
            }
        }
        m_From[0] = _mm_set1_ps(_From.x);
        m_From[1] = _mm_set1_ps(_From.y);
        m_From[2] = _mm_set1_ps(_From.z);
    }

    void Place(const glm::vec3& _A, const glm::vec3& _B, const glm::vec3& _C, const glm::vec3& _D,
               PlacedChildren& _Placed) const {
        const __m128 localX = _mm_setr_ps(_A.x, _B.x, _C.x, _D.x);
        const __m128 localY = _mm_setr_ps(_A.y, _B.y, _C.y, _D.y);
        const __m128 localZ = _mm_setr_ps(_A.z, _B.z, _C.z, _D.z);
        const __m128 one = _mm_set1_ps(1.f);
        __m128 squared = _mm_setzero_ps();
        float* const out[3] = {_Placed.x, _Placed.y, _Placed.z};
        for (int row = 0; row < 3; ++row) {
            const __m128(&world)[4] = m_World[row];
            const __m128 first = _mm_add_ps(_mm_mul_ps(world[0], localX), _mm_mul_ps(world[1], localY));
            const __m128 second = _mm_add_ps(_mm_mul_ps(world[2], localZ), _mm_mul_ps(world[3], one));
            const __m128 placed = _mm_add_ps(first, second);
            _mm_store_ps(out[row], placed);
            const __m128 offset = _mm_sub_ps(placed, m_From[row]);
            // (x² + y²) + z², as glm's dot.
            squared = row == 0 ? _mm_mul_ps(offset, offset) : _mm_add_ps(squared, _mm_mul_ps(offset, offset));
        }
        _mm_store_ps(_Placed.distance, _mm_sqrt_ps(squared));
    }

private:
    __m128 m_World[3][4];
    __m128 m_From[3];
};
#else
class ChildPlacer {
public:
    ChildPlacer(const glm::mat4& _World, const glm::vec3& _From) : m_World(_World), m_From(_From) {}

    void Place(const glm::vec3& _A, const glm::vec3& _B, const glm::vec3& _C, const glm::vec3& _D,
               PlacedChildren& _Placed) const {
        const glm::vec3* const locals[4] = {&_A, &_B, &_C, &_D};
        for (int lane = 0; lane < 4; ++lane) {
            const glm::vec3 position(MultiplyVector(m_World, glm::vec4(*locals[lane], 1.f)));
            _Placed.x[lane] = position.x;
            _Placed.y[lane] = position.y;
            _Placed.z[lane] = position.z;
            _Placed.distance[lane] = glm::distance(m_From, position);
        }
    }

private:
    glm::mat4 m_World;
    glm::vec3 m_From;
};
#endif

} // namespace

std::optional<glm::vec3> Transform::NearestChildPosition(const glm::vec3& _From) const {
    const std::size_t count = m_Children.size();
    if (count == 0) {
        return std::nullopt;
    }
    const ChildPlacer placer(WorldMatrix(), _From);
    float nearestDistance = std::numeric_limits<float>::max();
    glm::vec3 nearest{0.f};
    const auto consider = [&](const Transform& _Child, const PlacedChildren& _Placed, std::size_t _Lane) {
        // A watched child is read as usual, so that its watcher hears of the next move.
        if (_Child.m_Watcher != nullptr) {
            const glm::vec3 position = _Child.GetPosition();
            const float distance = glm::distance(_From, position);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = position;
            }
        } else if (_Placed.distance[_Lane] < nearestDistance) {
            nearestDistance = _Placed.distance[_Lane];
            nearest = glm::vec3(_Placed.x[_Lane], _Placed.y[_Lane], _Placed.z[_Lane]);
        }
    };
    PlacedChildren placed;
    for (std::size_t first = 0; first < count; first += 4) {
        // A block of fewer than four repeats its last child in the lanes that are not looked at.
        const Transform* const* block = &m_Children[first];
        const std::size_t lanes = std::min<std::size_t>(4, count - first);
        const glm::vec3& last = block[lanes - 1]->m_LocalPosition;
        placer.Place(block[0]->m_LocalPosition, lanes > 1 ? block[1]->m_LocalPosition : last,
                     lanes > 2 ? block[2]->m_LocalPosition : last, last, placed);
        if (first == 0) {
            // The first child stands when no distance compares (NaN).
            nearest = block[0]->m_Watcher != nullptr ? block[0]->GetPosition()
                                                     : glm::vec3(placed.x[0], placed.y[0], placed.z[0]);
        }
        if (lanes == 4) {
            consider(*block[0], placed, 0);
            consider(*block[1], placed, 1);
            consider(*block[2], placed, 2);
            consider(*block[3], placed, 3);
        } else {
            for (std::size_t lane = 0; lane < lanes; ++lane) {
                consider(*block[lane], placed, lane);
            }
        }
    }
    return nearest;
}

const glm::mat4& Transform::InverseWorldMatrix() const {
    const glm::mat4& world = WorldMatrix();
    Kept& kept = GetKept();
    if (m_InverseStale) {
        kept.inverseWorld = glm::inverse(world);
        m_InverseStale = false;
    }
    return kept.inverseWorld;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& _World) const {
    return glm::vec3(MultiplyVector(InverseWorldMatrix(), glm::vec4(_World, 1.f)));
}

void Transform::SetWatcher(TransformWatcher* _Watcher, std::size_t _Key) {
    m_Watcher = _Watcher;
    m_WatchKey = _Key;
    // A read made before the watcher came is owed to it as well.
    if (m_Watcher != nullptr && m_Parent != nullptr) {
        m_Parent->m_ChildrenToTell = true;
    }
}

bool Transform::IsChildOf(const Transform& _Ancestor) const {
    for (const Transform* current = this; current != nullptr; current = current->m_Parent) {
        if (current == &_Ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetAsFirstSibling() {
    if (m_Parent == nullptr) {
        return;
    }
    std::vector<Transform*>& siblings = m_Parent->m_Children;
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    std::rotate(siblings.begin(), self, std::next(self));
}

void Transform::AttachTo(Transform& _Parent) {
    m_Parent = &_Parent;
    _Parent.m_Children.push_back(this);
}

void Transform::SetParent(Transform* _Parent, bool _KeepWorld) {
    if (_Parent == m_Parent || (_Parent != nullptr && _Parent->IsChildOf(*this))) {
        return;
    }
    // The world placement is read only to be kept: an object made under its parent reads nothing.
    glm::vec3 position{0.f};
    glm::quat rotation = glm::identity<glm::quat>();
    glm::vec3 scale{1.f};
    if (_KeepWorld) {
        position = GetPosition();
        rotation = GetRotation();
        scale = GetLossyScale();
    }
    const bool wasActive = GetGameObject().IsActiveInHierarchy();
    if (m_Parent != nullptr) {
        // The element leaves the layout of its old parent as well.
        if (GetGameObject().GetRectTransform() != nullptr) {
            m_Parent->GetGameObject().MarkLayoutChangedIfElement();
        }
        std::erase(m_Parent->m_Children, this);
    }
    m_Parent = _Parent;
    if (m_Parent != nullptr) {
        m_Parent->m_Children.push_back(this);
    }
    Invalidate();
    // Layouts place interface elements only: another object coming or going changes none of them.
    GetGameObject().MarkLayoutChangedIfElement();
    if (_KeepWorld) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = m_Parent != nullptr ? m_Parent->GetLossyScale() : glm::vec3(1.f);
        for (int axis = 0; axis < 3; ++axis) {
            m_LocalScale[axis] = parentScale[axis] != 0.f ? scale[axis] / parentScale[axis] : scale[axis];
        }
        OnLocalChanged();
        Invalidate();
    }
    GetGameObject().RefreshActiveInHierarchy();
    if (wasActive != GetGameObject().IsActiveInHierarchy()) {
        GetGameObject().SetActive(GetGameObject().IsActiveSelf());
    }
}

} // namespace engine
