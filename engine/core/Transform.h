#pragma once

#include "engine/core/Component.h"
#include "engine/math/MatrixProducts.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Transform;

/// Told when the world placement of a watched transform may have changed (its own values, or those of a
/// parent, or its parent itself). It hears once of the changes that follow a read of the world position
/// or matrix.
class TransformWatcher {
public:
    virtual void OnTransformMoved(const Transform& _Transform) = 0;

protected:
    ~TransformWatcher() = default;
};

/// Position, rotation and scale of a game object, relative to its parent. Every game object has one.
/// The local-to-world matrix, the world position and the inverse of the matrix are kept once worked out,
/// and dropped when the transform or a parent changes: a move tells the children that composed their
/// matrix or have a watcher, and a child that kept only its position checks it against the parent's
/// count of moves when it is read.
class Transform : public Component {
public:
    explicit Transform(GameObject& _Owner) : Component(_Owner) {}

    const glm::vec3& GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& _Position);
    const glm::quat& GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& _Rotation);
    const glm::vec3& GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& _Scale);

    glm::vec3 GetPosition() const {
        m_ReadSinceTold = true;
        if (m_Parent == nullptr) {
            return m_LocalPosition;
        }
        return PositionKept() ? m_WorldPosition : ComposePosition();
    }
    void SetPosition(const glm::vec3& _Position);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& _Rotation);
    /// The world scale, ignoring any shear that rotated parents may cause.
    glm::vec3 GetLossyScale() const;

    glm::vec3 Forward() const { return GetRotation() * glm::vec3(0.f, 0.f, 1.f); }
    glm::vec3 Right() const { return GetRotation() * glm::vec3(1.f, 0.f, 0.f); }
    glm::vec3 Up() const { return GetRotation() * glm::vec3(0.f, 1.f, 0.f); }

    glm::mat4 GetLocalMatrix() const;
    glm::mat4 GetLocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& _Local) const {
        return glm::vec3(MultiplyVector(WorldMatrix(), glm::vec4(_Local, 1.f)));
    }
    glm::vec3 InverseTransformPoint(const glm::vec3& _World) const;

    Transform* GetParent() const { return m_Parent; }
    /// Moves under a new parent (nullptr for the scene root). With _KeepWorld the object stays where it
    /// is in the world; otherwise its local values are kept.
    void SetParent(Transform* _Parent, bool _KeepWorld = true);
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    /// Makes room for that many children, for a builder that knows how many it will add.
    void ReserveChildren(std::size_t _Count) { m_Children.reserve(_Count); }
    Transform& GetChild(int _Index) const { return *m_Children.at(static_cast<size_t>(_Index)); }
    const std::vector<Transform*>& GetChildren() const { return m_Children; }
    bool IsChildOf(const Transform& _Ancestor) const;
    /// The world position of the child nearest to _From, each position the very one the child's
    /// GetPosition gives and each distance glm::distance's, worked out from this transform's matrix at
    /// once, four children at a time: for a caller that asks about every child of a parent that moves
    /// each frame (the planks of a rocking raft). Among equal distances the first child wins; the first
    /// child stands when no distance compares (NaN). Nothing without children.
    std::optional<glm::vec3> NearestChildPosition(const glm::vec3& _From) const;
    /// Moves the object before its siblings, so that it is drawn beneath them.
    void SetAsFirstSibling();

    /// One watcher (or nullptr) hears of this transform's moves. _Key is the watcher's own note of what
    /// the transform is to it, read back with GetWatchKey so that it needs no search to find out.
    void SetWatcher(TransformWatcher* _Watcher, std::size_t _Key = 0);
    std::size_t GetWatchKey() const { return m_WatchKey; }

private:
    friend class Scene;
    friend class GameObject;

    /// Hangs a new transform, which has no parent and no children yet, under the parent.
    void AttachTo(Transform& _Parent);
    /// A layout pass sets this transform's place: from now on its moves count as layout changes.
    void SetPlacedByLayout() { m_PlacedByLayout = true; }
    bool IsPlacedByLayout() const { return m_PlacedByLayout; }
    /// A layout pass sets its place, rotation and scale (a canvas fitted to the screen): its turns and
    /// new scales count as layout changes as well.
    void SetFittedByLayout() {
        m_PlacedByLayout = true;
        m_FittedByLayout = true;
    }
    bool IsFittedByLayout() const { return m_FittedByLayout; }
    /// The cached matrix, composed when missing.
    const glm::mat4& WorldMatrix() const {
        m_ReadSinceTold = true;
        if (m_WorldStale) {
            ComposeWorldMatrix();
        }
        return m_World;
    }
    /// Composes the world matrix from the parent's and the local one, kept or made anew.
    void ComposeWorldMatrix() const;
    /// The cached inverse of the world matrix, inverted when missing.
    const glm::mat4& InverseWorldMatrix() const;
    /// The transform's own values changed.
    void OnLocalChanged();
    /// Drops the cached matrices and positions of this transform and of the transforms below it that
    /// were composed or are watched; the others find out when they are read (m_Placement).
    void Invalidate() {
        NoteMove();
        DropWorldMatrix();
    }
    /// What every change above or within tells a transform, composed or not: the count of moves grows,
    /// the kept position and inverse go, and a watcher owed a move hears of it.
    void NoteMove() {
        ++m_Placement;
        if (m_ReadSinceTold) {
            m_ReadSinceTold = false;
            if (m_Watcher != nullptr) {
                m_Watcher->OnTransformMoved(*this);
            }
        }
        m_PositionStale = true;
        m_InverseStale = true;
    }
    /// Marks a composed matrix stale and passes the move on to the children that are owed it.
    void DropWorldMatrix();
    /// Works out the world position under the parent again and keeps it.
    const glm::vec3& ComposePosition() const;
    /// Whether the kept world position is still the one the parent's matrix gives.
    bool PositionKept() const { return !m_PositionStale && m_ParentPlacementSeen == m_Parent->m_Placement; }

    // What a move and a read of the world position touch lies together at the start; the matrices last.

    /// m_World is out of date. A stale transform has only stale transforms below it.
    mutable bool m_WorldStale = true;
    /// m_WorldPosition is out of date. A transform whose matrix is stale may still have its position.
    mutable bool m_PositionStale = true;
    /// The kept inverse is missing or was inverted from an older matrix.
    mutable bool m_InverseStale = true;
    /// The own values changed since the matrix was last composed (or it never was).
    mutable bool m_LocalChanged = true;
    /// The world placement was read since the watcher last heard of a move.
    mutable bool m_ReadSinceTold = false;
    /// A child may have a composed matrix, or a watcher that is owed the next move: a change here must
    /// go down to the children. Clear, the children are stale, or keep only positions that they check
    /// against m_Placement, and owe nobody.
    mutable bool m_ChildrenToTell = false;
    /// A layout places this transform (a child of a layout group, a canvas fitted to the screen), and
    /// turns and scales it as well (the canvas).
    bool m_PlacedByLayout = false;
    bool m_FittedByLayout = false;
    /// Counts the changes of the world placement; a child notes the count its kept position was worked
    /// out at, so that a move need not visit the children that only read their position. (Wrapping
    /// round would take four thousand million moves of one parent between two reads of a child.)
    mutable std::uint32_t m_Placement = 0;
    mutable std::uint32_t m_ParentPlacementSeen = 0;
    Transform* m_Parent = nullptr;
    glm::vec3 m_LocalPosition{0.f};
    /// The world position as the parent's matrix places it (a root's is its local one).
    mutable glm::vec3 m_WorldPosition{0.f};
    glm::quat m_LocalRotation = glm::identity<glm::quat>();
    glm::vec3 m_LocalScale{1.f};
    /// A child had a watcher at some time (never cleared): a search over the children must read them one
    /// by one, so that their watchers hear of the next move.
    bool m_HadWatchedChild = false;
    TransformWatcher* m_Watcher = nullptr;
    std::size_t m_WatchKey = 0;
    /// What only some transforms keep: the inverse of the world matrix, for those asked to place world
    /// points in their own space (parents of objects put at a world position), and the local matrix,
    /// for those composed again while only a parent moved.
    struct Kept {
        glm::mat4 inverseWorld{1.f};
        glm::mat4 local{1.f};
        bool localStale = true;
        /// The children's local positions for a search over them, a block of four children after the
        /// other: their x, then their y, then their z (lanes after the last child NaN). Worked out again
        /// after a child moved, came or changed places, or when the count of children differs.
        bool childPlacesStale = true;
        std::size_t childPlacesCount = 0;
        std::vector<float> childPlaces;
    };
    /// A child moved, came or changed places: a kept copy of the children's positions is out of date.
    void DropChildPlaces() const {
        if (m_Kept != nullptr) {
            m_Kept->childPlacesStale = true;
        }
    }
    /// The children's local positions in blocks of four, copied again when out of date.
    const std::vector<float>& ChildPlaces() const;
    /// Made on the first need of either.
    Kept& GetKept() const {
        if (m_Kept == nullptr) {
            m_Kept = std::make_unique<Kept>();
        }
        return *m_Kept;
    }
    mutable std::unique_ptr<Kept> m_Kept;
    std::vector<Transform*> m_Children;
    mutable glm::mat4 m_World{1.f};
};

} // namespace engine
