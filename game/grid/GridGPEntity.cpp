/*
 * Places a shape of blocks on the grid by handing the work to its main block, whose slot alone
 * decides whether the entity counts as attached. Attach marks the cells without testing them, so
 * CanAttachTo must have succeeded first. Blinking and colouring go to the whole block list
 * instead.
 */
#include "game/grid/GridGPEntity.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Transform.h"
#include "game/core/Constants.h"
#include "game/grid/GridGPSlot.h"

#include <algorithm>

namespace game {

void GridGPEntity::SetBlocks(GridGPBlock& _MainBlock, std::vector<engine::Ref<GridGPBlock>> _AllBlocks) {
    m_MainBlock = _MainBlock;
    m_AllBlocks = std::move(_AllBlocks);
}

bool GridGPEntity::CanAttachTo(GridGPSlot& _Slot, const GridEntityList* _IgnoredEntities,
                               GridSlotList& _ValidatedSlots, AttachMode _AttachMode) const {
    GridGPBlock* main = m_MainBlock.Get();
    return main != nullptr && main->CanAttachTo(_Slot, _IgnoredEntities, _ValidatedSlots, _AttachMode);
}

void GridGPEntity::Attach(GridGPSlot* _Slot, bool _Immediate) {
    // SetAttached treats listed cells as visited, so the list must be empty before the walk.
    m_Slots.clear();
    GridGPBlock* main = m_MainBlock.Get();
    if (_Slot != nullptr && main != nullptr) {
        main->SetAttached(this, *_Slot, true, m_Slots);
    }
    if (_Immediate) {
        GoToAttachPos(Constants::c_GridObjectZOffset);
    }
}

void GridGPEntity::Detach() {
    if (GridGPSlot* slot = GetGridSlot()) {
        // A fresh list is needed: m_Slots still holds the covered cells, and passing it would end
        // the walk at the first one.
        GridSlotList freed;
        m_MainBlock->SetAttached(this, *slot, false, freed);
    }
    m_Slots.clear();
}

void GridGPEntity::GoToAttachPos(float _ZOffset) {
    if (IsAttachedToGrid()) {
        GetTransform().SetPosition(GetAttachPos(_ZOffset));
    }
}

glm::vec3 GridGPEntity::GetAttachPos(float _ZOffset) const {
    const GridGPSlot* slot = GetGridSlot();
    if (slot == nullptr) {
        return GetTransform().GetPosition();
    }
    // Taking off the main block's local position puts that block, not the entity's origin, on the
    // slot: a slot at x = 5 and a block at local x = 1 place the entity at x = 4.
    glm::vec3 position = slot->GetTransform().GetPosition() - m_MainBlock->GetTransform().GetLocalPosition();
    position.z -= _ZOffset;
    return position;
}

void GridGPEntity::Blink() {
    for (const engine::Ref<GridGPBlock>& block : m_AllBlocks) {
        if (block) {
            block->Blink();
        }
    }
}

void GridGPEntity::Scale(float _ScaleFactor) {
    StartSequence(ScaleSequence(_ScaleFactor));
}

engine::Sequence GridGPEntity::ScaleSequence(float _ScaleFactor) {
    float progress = 0.f;
    while (progress < 1.f) {
        progress += c_ScaleSpeed * engine::CurrentContext().time.GetUnscaledDeltaTime();
        // Runs from the factor back to 1: a factor of 1.5 gives 1.25 at half progress. The clamp
        // makes the last step land on 1 even when a long frame overshoots.
        const float scale = _ScaleFactor + (1.f - _ScaleFactor) * std::clamp(progress, 0.f, 1.f);
        GetTransform().SetLocalScale(glm::vec3(scale));
        co_await engine::NextFrame{};
    }
}

bool GridGPEntity::IsAttachedToGrid() const {
    return GetGridSlot() != nullptr;
}

GridGPSlot* GridGPEntity::GetGridSlot() const {
    const GridGPBlock* main = m_MainBlock.Get();
    return main != nullptr ? main->GetSlot() : nullptr;
}

void GridGPEntity::ColorBlocks(const glm::vec4& _Color) {
    for (const engine::Ref<GridGPBlock>& block : m_AllBlocks) {
        if (block) {
            // The block stores this colour too, so later blinks fade back to it.
            block->SetColor(_Color);
        }
    }
}

} // namespace game
