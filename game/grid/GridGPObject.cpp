/*
 * Handles a grid object from registration to merging or removal. The grid manager is looked up at
 * each use and may be missing, so it is tested each time. Merging takes two steps:
 * IsMergeCandidateFor decides, and MergeWith acts without asking again.
 */
#include "game/grid/GridGPObject.h"

#include "engine/core/Scene.h"
#include "game/core/Constants.h"
#include "game/grid/GridGPNewSlot.h"
#include "game/grid/GridManager.h"

namespace game {

void GridGPObject::Awake() {
    if (GridManager* manager = GridManager::Instance()) {
        manager->RegisterGridObject(*this);
    }
    EnableGlow(false);
    m_Colliders = GatherColliders(GetGameObject());
}

void GridGPObject::OnDestroy() {
    if (GridManager* manager = GridManager::Instance()) {
        manager->UnregisterGridObject(*this);
    }
}

void GridGPObject::SetData(const GridGPEntityData* _Data) {
    m_ObjectData = dynamic_cast<const GridGPObjectData*>(_Data);
}

void GridGPObject::Attach(GridGPSlot* _Slot, bool _Immediate) {
    GridGPEntity::Attach(_Slot, _Immediate);
    // A call without a slot does not use up the first placement. The flag is not cleared on
    // pick-up, so dropping a bonus again does not count it twice.
    if (_Slot == nullptr || m_WasPlaced) {
        return;
    }
    m_WasPlaced = true;
    if (GridManager* manager = GridManager::Instance(); manager != nullptr && IsBonus()) {
        manager->CountPlacedBonus();
    }
}

namespace {

/// The icon's share of the kind's colour: a deep shade that reads on the block.
constexpr float c_IconShade = 0.38f;

} // namespace

void GridGPObject::SetColor(const glm::vec4& _Color) {
    ColorBlocks(_Color);
    if (engine::SpriteRenderer* icon = m_IconRenderer.Get()) {
        // Only the colour is darkened, the alpha stays: a channel of 0.5 becomes 0.19.
        icon->SetColor({glm::vec3(_Color) * c_IconShade, _Color.w});
    }
}

void GridGPObject::SetIcon(std::string _Icon) {
    // The name is kept even without a renderer, but SetIconRenderer does not pass it on, so the
    // renderer must be set first for the sprite to show.
    m_Icon = std::move(_Icon);
    if (engine::SpriteRenderer* icon = m_IconRenderer.Get()) {
        icon->SetSprite(m_Icon);
    }
}

void GridGPObject::EnableColliders(bool _Enable) {
    EnableAllColliders(m_Colliders, _Enable);
}

void GridGPObject::EnableGlow(bool _Enable) {
    GoToAttachPos(_Enable ? Constants::c_GridObjectGlowZOffset : Constants::c_GridObjectZOffset);
    if (engine::GameObject* glow = m_GlowContainer.Get()) {
        glow->SetActive(_Enable);
    }
}

bool GridGPObject::IsGlowing() const {
    const engine::GameObject* glow = m_GlowContainer.Get();
    return glow != nullptr && glow->IsActiveSelf();
}

void GridGPObject::SetMergeLevel(bool /*_IsMerge*/, int _MergeLevel) {
    m_MergeLevel = _MergeLevel;
    m_LevelText = std::to_string(_MergeLevel + 1);
    if (engine::WorldLabel* label = m_LevelLabel.Get()) {
        label->SetText(m_LevelText);
    }
}

bool GridGPObject::IsMergeCandidateFor(const GridGPObject& _Held) const {
    // Two objects without data do not match, since both need a key to compare.
    return this != &_Held && m_ObjectData != nullptr && _Held.m_ObjectData != nullptr &&
           m_ObjectData->m_Key == _Held.m_ObjectData->m_Key && m_MergeLevel == _Held.m_MergeLevel;
}

void GridGPObject::MergeWith(GridGPObject& _Dropped) {
    _Dropped.SelfDestroy();
    // Two objects at level 0, both showing 1, leave one at level 1 showing 2.
    SetMergeLevel(true, m_MergeLevel + 1);
}

void GridGPObject::SelfDestroy() {
    Detach();
    GetScene().Destroy(GetGameObject());
}

} // namespace game
