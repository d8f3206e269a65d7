#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/grid/GridGPEntity.h"
#include "game/grid/GridGPNewSlotData.h"

#include <vector>

namespace game {

/// A new-slot piece: dropped on locked cells, which then become raft, and destroyed.
class GridGPNewSlot : public GridGPEntity {
public:
    using GridGPEntity::GridGPEntity;

    void SetData(const GridGPEntityData* _Data) override;
    const GridGPNewSlotData* GetData() const { return m_Data; }

    /// Colours every block.
    void SetColor(const glm::vec4& _Color) { ColorBlocks(_Color); }
    void EnableColliders(bool _Enable);
    /// Leaves the grid and destroys the piece's object.
    void SelfDestroy();

    /// Set by the template: the shape's centre.
    void SetCenter(engine::Transform& _Center) { m_CenterTr = _Center; }

protected:
    /// Gathers the colliders of the piece's object.
    void Awake() override;

private:
    engine::Ref<engine::Transform> m_CenterTr;
    const GridGPNewSlotData* m_Data = nullptr;
    std::vector<engine::Ref<engine::BoxCollider>> m_Colliders;
};

/// The colliders of an entity's object and its children, inactive ones included.
std::vector<engine::Ref<engine::BoxCollider>> GatherColliders(const engine::GameObject& _Root);
void EnableAllColliders(const std::vector<engine::Ref<engine::BoxCollider>>& _Colliders, bool _Enable);

} // namespace game
