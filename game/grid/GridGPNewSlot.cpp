/*
 * Manages a new-slot piece's data, colliders and removal, with two collider helpers that
 * GridGPObject shares. Awake gathers the colliders once, so one added later is not switched by
 * EnableColliders.
 */
#include "game/grid/GridGPNewSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

std::vector<engine::Ref<engine::BoxCollider>> GatherColliders(const engine::GameObject& _Root) {
    std::vector<engine::Ref<engine::BoxCollider>> colliders;
    for (engine::BoxCollider* collider : _Root.GetComponentsInChildren<engine::BoxCollider>(true)) {
        colliders.emplace_back(collider);
    }
    return colliders;
}

void EnableAllColliders(const std::vector<engine::Ref<engine::BoxCollider>>& _Colliders, bool _Enable) {
    for (const engine::Ref<engine::BoxCollider>& collider : _Colliders) {
        if (collider) {
            collider->SetEnabled(_Enable);
        }
    }
}

void GridGPNewSlot::Awake() {
    m_Colliders = GatherColliders(GetGameObject());
}

void GridGPNewSlot::SetData(const GridGPEntityData* _Data) {
    // Data of another family gives nullptr, which also replaces data set earlier.
    m_Data = dynamic_cast<const GridGPNewSlotData*>(_Data);
}

void GridGPNewSlot::EnableColliders(bool _Enable) {
    EnableAllColliders(m_Colliders, _Enable);
}

void GridGPNewSlot::SelfDestroy() {
    // The cells are freed first, while the piece still exists to name them.
    Detach();
    GetScene().Destroy(GetGameObject());
}

} // namespace game
