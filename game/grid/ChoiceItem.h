#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/physics/BoxCollider.h"

#include <glm/glm.hpp>
#include <vector>

namespace game {

class GridGPEntity;

/// The board handle every grid entity carries on its root: whether the entity lies on the choice board
/// (shrunk a little) and its glide to its place in the row. A gliding item cannot be picked up: its
/// colliders are off until it arrives.
class ChoiceItem : public engine::Component {
public:
    using engine::Component::Component;

    /// On the board the item is shown at 0.8 of its size, off it at full size.
    void SetAttachedToBoard(bool _Attached);
    bool IsAttachedToBoard() const { return m_AttachedToBoard; }

    /// Glides to _Pos over _Duration seconds of real time, weighted by _Curve; the colliders are off
    /// meanwhile. A glide already running is replaced.
    void MoveTo(const glm::vec3& _Pos, float _Duration, const engine::Curve& _Curve);
    bool IsMoving() const { return m_IsMoving; }

    /// The grid entity on the same object.
    GridGPEntity* GetEntity() const;

protected:
    /// Gathers the colliders of the item's object.
    void Awake() override;

private:
    engine::Sequence Glide(glm::vec3 _Target, float _Duration, engine::Curve _Curve);

    std::vector<engine::Ref<engine::BoxCollider>> m_Colliders;
    bool m_AttachedToBoard = false;
    bool m_IsMoving = false;
};

/// The board handle on the entity's object, or nullptr.
ChoiceItem* FindChoiceItem(const GridGPEntity& _Entity);

} // namespace game
