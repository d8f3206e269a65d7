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
    if (m_Parent != nullptr) {
        m_Parent->DropChildPlaces();
    }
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

void Transform::DropWorldMatrix() {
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
    // Most children met here are stale already (a parent is told of the composed ones among them): they
    // only note the move, without a call.
    for (Transform* child : m_Children) {
        child->NoteMove();
        if (!child->m_WorldStale) {
            child->DropWorldMatrix();
        }
    }
}

void Transform::ComposeWorldMatrix() const {
    const bool changed = m_LocalChanged;
    m_LocalChanged = false;
    // The local matrix is kept for a transform composed again without a change of its own (a plank of
    // a rocking raft), and made anew otherwise.
    const glm::mat4* local = nullptr;
    glm::mat4 made;
    if (m_Kept == nullptr && changed) {
        if (m_Parent == nullptr) {
            m_World = GetLocalMatrix();
            m_WorldStale = false;
            return;
        }
        made = GetLocalMatrix();
        local = &made;
    } else {
        Kept& kept = GetKept();
        if (kept.localStale) {
            kept.local = GetLocalMatrix();
            kept.localStale = false;
        }
        local = &kept.local;
    }
    if (m_Parent != nullptr) {
        m_World = MultiplyMatrices(m_Parent->WorldMatrix(), *local);
        m_Parent->m_ChildrenToTell = true;
    } else {
        m_World = *local;
    }
    m_WorldStale = false;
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

namespace {

/// The nearest child met so far: its distance and its place among the children. Offered in any order,
/// it keeps the first of equal distances; a distance that does not compare (NaN) is never kept.
struct NearestChild {
    float distance = std::numeric_limits<float>::max();
    std::size_t index = 0;
    bool found = false;

    void Offer(float _Distance, std::size_t _Index) {
        if (_Distance < distance || (found && _Distance == distance && _Index < index)) {
            distance = _Distance;
            index = _Index;
            found = true;
        }
    }
};

#if defined(__SSE__)
/// Places four local positions at a time with the multiplications and additions of
/// MultiplyVector(world, (local, 1)), and measures them from a point with those of glm::distance, lane
/// by lane in the same order: every position and distance is the one that reading a child alone gives.
/// Each lane keeps the nearest of the children it was offered; children are numbered in floats, exact
/// below 2^24.
class ChildSearch {
public:
    ChildSearch(const glm::mat4& _World, const glm::vec3& _From) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                m_World[row][column] = _mm_set1_ps(_World[column][row]);
            }
        }
        m_From[0] = _mm_set1_ps(_From.x);
        m_From[1] = _mm_set1_ps(_From.y);
        m_From[2] = _mm_set1_ps(_From.z);
    }

    /// The distances of four children, numbered from _First on, each lane keeping the nearer of its
    /// own (the earlier of equal ones).
    void Offer(const glm::vec3& _A, const glm::vec3& _B, const glm::vec3& _C, const glm::vec3& _D,
               std::size_t _First) {
        Keep(Distances(Gather(_A, _B, _C, _D)), _First);
    }

    /// The same for a block of four children's places: their x, then their y, then their z.
    void Offer(const float* _Block, std::size_t _First) {
        Keep(Distances({_mm_loadu_ps(_Block), _mm_loadu_ps(_Block + 4), _mm_loadu_ps(_Block + 8)}), _First);
    }

    /// The distances of four children, a lane each, for a caller that looks at them one by one.
    void Measure(const glm::vec3& _A, const glm::vec3& _B, const glm::vec3& _C, const glm::vec3& _D,
                 float (&_Distances)[4]) const {
        _mm_storeu_ps(_Distances, Distances(Gather(_A, _B, _C, _D)));
    }

    /// Hands what each lane kept to _Nearest.
    void Collect(NearestChild& _Nearest) const {
        alignas(16) float distances[4];
        alignas(16) float indices[4];
        _mm_store_ps(distances, m_Nearest);
        _mm_store_ps(indices, m_NearestIndex);
        for (int lane = 0; lane < 4; ++lane) {
            if (indices[lane] >= 0.f) {
                _Nearest.Offer(distances[lane], static_cast<std::size_t>(indices[lane]));
            }
        }
    }

    /// One child's world position, worked out as in any lane.
    glm::vec3 Place(const glm::vec3& _Local) const {
        const Lanes placed = Place(Gather(_Local, _Local, _Local, _Local));
        return {_mm_cvtss_f32(placed.x), _mm_cvtss_f32(placed.y), _mm_cvtss_f32(placed.z)};
    }

private:
    /// x, y and z of four points, a lane each.
    struct Lanes {
        __m128 x;
        __m128 y;
        __m128 z;
    };

    static Lanes Gather(const glm::vec3& _A, const glm::vec3& _B, const glm::vec3& _C, const glm::vec3& _D) {
        return {_mm_setr_ps(_A.x, _B.x, _C.x, _D.x), _mm_setr_ps(_A.y, _B.y, _C.y, _D.y),
                _mm_setr_ps(_A.z, _B.z, _C.z, _D.z)};
    }

    Lanes Place(const Lanes& _Local) const {
        const __m128 one = _mm_set1_ps(1.f);
        __m128 placed[3];
        for (int row = 0; row < 3; ++row) {
            const __m128(&world)[4] = m_World[row];
            const __m128 first = _mm_add_ps(_mm_mul_ps(world[0], _Local.x), _mm_mul_ps(world[1], _Local.y));
            const __m128 second = _mm_add_ps(_mm_mul_ps(world[2], _Local.z), _mm_mul_ps(world[3], one));
            placed[row] = _mm_add_ps(first, second);
        }
        return {placed[0], placed[1], placed[2]};
    }

    __m128 Distances(const Lanes& _Local) const {
        const Lanes placed = Place(_Local);
        const __m128 x = _mm_sub_ps(placed.x, m_From[0]);
        const __m128 y = _mm_sub_ps(placed.y, m_From[1]);
        const __m128 z = _mm_sub_ps(placed.z, m_From[2]);
        // (x² + y²) + z², as glm's dot.
        return _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z)));
    }

    void Keep(__m128 _Distances, std::size_t _First) {
        const __m128 indices =
            _mm_add_ps(_mm_set1_ps(static_cast<float>(_First)), _mm_setr_ps(0.f, 1.f, 2.f, 3.f));
        const __m128 nearer = _mm_cmplt_ps(_Distances, m_Nearest);
        m_Nearest = _mm_or_ps(_mm_and_ps(nearer, _Distances), _mm_andnot_ps(nearer, m_Nearest));
        m_NearestIndex = _mm_or_ps(_mm_and_ps(nearer, indices), _mm_andnot_ps(nearer, m_NearestIndex));
    }

    __m128 m_World[3][4];
    __m128 m_From[3];
    __m128 m_Nearest = _mm_set1_ps(std::numeric_limits<float>::max());
    __m128 m_NearestIndex = _mm_set1_ps(-1.f);
};
#else
class ChildSearch {
public:
    ChildSearch(const glm::mat4& _World, const glm::vec3& _From) : m_World(_World), m_From(_From) {}

    void Offer(const glm::vec3& _A, const glm::vec3& _B, const glm::vec3& _C, const glm::vec3& _D,
               std::size_t _First) {
        float distances[4];
        Measure(_A, _B, _C, _D, distances);
        for (std::size_t lane = 0; lane < 4; ++lane) {
            m_Nearest.Offer(distances[lane], _First + lane);
        }
    }

    void Offer(const float* _Block, std::size_t _First) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            const glm::vec3 local(_Block[lane], _Block[4 + lane], _Block[8 + lane]);
            m_Nearest.Offer(glm::distance(m_From, Place(local)), _First + lane);
        }
    }

    void Measure(const glm::vec3& _A, const glm::vec3& _B, const glm::vec3& _C, const glm::vec3& _D,
                 float (&_Distances)[4]) const {
        const glm::vec3* const locals[4] = {&_A, &_B, &_C, &_D};
        for (int lane = 0; lane < 4; ++lane) {
            _Distances[lane] = glm::distance(m_From, Place(*locals[lane]));
        }
    }

    void Collect(NearestChild& _Nearest) const {
        if (m_Nearest.found) {
            _Nearest.Offer(m_Nearest.distance, m_Nearest.index);
        }
    }

    glm::vec3 Place(const glm::vec3& _Local) const {
        return glm::vec3(MultiplyVector(m_World, glm::vec4(_Local, 1.f)));
    }

private:
    glm::mat4 m_World;
    glm::vec3 m_From;
    NearestChild m_Nearest;
};
#endif

} // namespace

std::optional<glm::vec3> Transform::NearestChildPosition(const glm::vec3& _From) const {
    const std::size_t count = m_Children.size();
    if (count == 0) {
        return std::nullopt;
    }
    ChildSearch search(WorldMatrix(), _From);
    NearestChild nearest;
    std::size_t first = 0;
    if (!m_HadWatchedChild) {
        const std::vector<float>& places = ChildPlaces();
        for (; first < count; first += 4) {
            search.Offer(&places[first * 3], first);
        }
    }
    // Once a child was watched, the children are read one by one. The lanes after the last child hold a
    // place that no distance compares from.
    const glm::vec3 nowhere(std::numeric_limits<float>::quiet_NaN());
    for (; first < count; first += 4) {
        const Transform* const* block = &m_Children[first];
        const std::size_t lanes = std::min<std::size_t>(4, count - first);
        const glm::vec3* locals[4] = {&nowhere, &nowhere, &nowhere, &nowhere};
        bool watched = false;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            locals[lane] = &block[lane]->m_LocalPosition;
            watched = watched || block[lane]->m_Watcher != nullptr;
        }
        if (!watched) {
            search.Offer(*locals[0], *locals[1], *locals[2], *locals[3], first);
            continue;
        }
        // A watched child is read as usual, so that its watcher hears of the next move; the position it
        // gives is the one worked out here.
        float distances[4];
        search.Measure(*locals[0], *locals[1], *locals[2], *locals[3], distances);
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            if (block[lane]->m_Watcher != nullptr) {
                block[lane]->GetPosition();
            }
            nearest.Offer(distances[lane], first + lane);
        }
    }
    search.Collect(nearest);
    // The first child stands when no distance compares (NaN).
    return search.Place(m_Children[nearest.found ? nearest.index : 0]->m_LocalPosition);
}

const std::vector<float>& Transform::ChildPlaces() const {
    Kept& kept = GetKept();
    const std::size_t count = m_Children.size();
    if (!kept.childPlacesStale && kept.childPlacesCount == count) {
        return kept.childPlaces;
    }
    const std::size_t blocks = (count + 3) / 4;
    kept.childPlaces.assign(blocks * 12, std::numeric_limits<float>::quiet_NaN());
    for (std::size_t index = 0; index < count; ++index) {
        float* block = &kept.childPlaces[index / 4 * 12];
        const glm::vec3& local = m_Children[index]->m_LocalPosition;
        block[index % 4] = local.x;
        block[4 + index % 4] = local.y;
        block[8 + index % 4] = local.z;
    }
    kept.childPlacesCount = count;
    kept.childPlacesStale = false;
    return kept.childPlaces;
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
        m_Parent->m_HadWatchedChild = true;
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
    m_Parent->DropChildPlaces();
}

void Transform::AttachTo(Transform& _Parent) {
    m_Parent = &_Parent;
    _Parent.m_Children.push_back(this);
    _Parent.DropChildPlaces();
    _Parent.m_HadWatchedChild = _Parent.m_HadWatchedChild || m_Watcher != nullptr;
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
        m_Parent->DropChildPlaces();
    }
    m_Parent = _Parent;
    if (m_Parent != nullptr) {
        m_Parent->m_Children.push_back(this);
        m_Parent->DropChildPlaces();
        m_Parent->m_HadWatchedChild = m_Parent->m_HadWatchedChild || m_Watcher != nullptr;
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
