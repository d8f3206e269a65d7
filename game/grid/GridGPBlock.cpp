/*
 * Tests and marks the cells under a shape by walking two graphs in step: each move to a neighbour
 * block goes with the slot link on the same side. The slot list passed along doubles as the record
 * of visited cells, so each walk needs an empty list of its own. CanAttachTo changes no slot;
 * SetAttached does, and relies on the fit having been tested.
 */
#include "game/grid/GridGPBlock.h"

#include "engine/core/EngineContext.h"
#include "game/grid/GridGPSlot.h"

#include <algorithm>

namespace game {

namespace {

bool SuitsMode(const GridGPSlot& _Slot, AttachMode _AttachMode) {
    switch (_AttachMode) {
    case AttachMode::LOCKED_ONLY:
        return _Slot.IsLocked();
    case AttachMode::UNLOCKED_ONLY:
        return !_Slot.IsLocked();
    case AttachMode::ALL:
        return true;
    }
    return false;
}

// Compares by entity, so listing one entity frees all the cells it holds for the test.
bool IsIgnored(const GridGPSlot& _Slot, const GridEntityList* _IgnoredEntities) {
    if (_IgnoredEntities == nullptr) {
        return false;
    }
    const GridGPEntity* entity = _Slot.GetEntity();
    return std::any_of(_IgnoredEntities->begin(), _IgnoredEntities->end(),
                       [&](const engine::Ref<GridGPEntity>& _Ignored) { return _Ignored.Get() == entity; });
}

} // namespace

bool ContainsSlot(const GridSlotList& _Slots, const GridGPSlot& _Slot) {
    return std::any_of(_Slots.begin(), _Slots.end(),
                       [&](const engine::Ref<GridGPSlot>& _Listed) { return _Listed.Get() == &_Slot; });
}

void GridGPBlock::SetColor(const glm::vec4& _Color) {
    m_Color = _Color;
    if (engine::SpriteRenderer* renderer = m_Renderer.Get()) {
        renderer->SetColor(_Color);
    }
}

bool GridGPBlock::CanAttachTo(GridGPSlot& _Slot, const GridEntityList* _IgnoredEntities,
                              GridSlotList& _ValidatedSlots, AttachMode _AttachMode) {
    // Ends the recursion, since mutual links lead straight back to the block just left. Answering
    // true hides no failure: a listed cell passed its own tests, and trouble beyond it is reported
    // by the call that first reached it.
    if (ContainsSlot(_ValidatedSlots, _Slot)) {
        return true; // reached before through another path of the shape
    }
    if (!SuitsMode(_Slot, _AttachMode)) {
        return false;
    }
    if (_Slot.IsBusy() && !IsIgnored(_Slot, _IgnoredEntities)) {
        return false;
    }
    // Listed before the neighbours are walked, otherwise they would come back here without end.
    _ValidatedSlots.emplace_back(&_Slot);
    bool fits = true;
    for (const GridSide side : c_GridSides) {
        GridGPBlock* neighbour = GetNeighbour(side);
        if (neighbour == nullptr) {
            continue;
        }
        GridGPSlot* linked = _Slot.GetLink(side);
        if (linked == nullptr) {
            return false; // the shape hangs over the board's edge
        }
        // Every neighbour is examined, even after one failed.
        fits = neighbour->CanAttachTo(*linked, _IgnoredEntities, _ValidatedSlots, _AttachMode) && fits;
    }
    return fits;
}

void GridGPBlock::SetAttached(GridGPEntity* _Entity, GridGPSlot& _Slot, bool _Attach,
                              GridSlotList& _ValidatedSlots) {
    // A listed cell also stops the walk to everything behind it, so entries left from an earlier
    // walk would leave cells unmarked.
    if (ContainsSlot(_ValidatedSlots, _Slot)) {
        return;
    }
    if (_Attach) {
        m_Slot = &_Slot;
        m_PreviousSlot = &_Slot;
    } else {
        // m_PreviousSlot is left alone here, which is how it outlives the detach.
        m_Slot = nullptr;
    }
    _Slot.SetBusy(_Attach, _Entity);
    _ValidatedSlots.emplace_back(&_Slot);
    for (const GridSide side : c_GridSides) {
        GridGPBlock* neighbour = GetNeighbour(side);
        GridGPSlot* linked = _Slot.GetLink(side);
        if (neighbour != nullptr && linked != nullptr) {
            neighbour->SetAttached(_Entity, *linked, _Attach, _ValidatedSlots);
        }
    }
}

void GridGPBlock::Blink() {
    if (!m_Renderer) {
        return;
    }
    // Two blinks running together would both write the sprite's colour. This stops every sequence
    // on the block, not just the blink.
    StopAllSequences();
    StartSequence(BlinkSequence());
}

engine::Sequence GridGPBlock::BlinkSequence() {
    float progress = 0.f;
    while (progress < 1.f) {
        progress += c_BlinkSpeed * engine::CurrentContext().time.GetDeltaTime();
        if (engine::SpriteRenderer* renderer = m_Renderer.Get()) {
            // At speed 4 a frame of 0.05 s adds 0.2, giving a colour 20 % of the way back from
            // red. m_Color is read anew each frame, so a colour set during the blink becomes its
            // target.
            renderer->SetColor(glm::mix(c_BlinkColor, m_Color, std::clamp(progress, 0.f, 1.f)));
        }
        co_await engine::NextFrame{};
    }
    if (engine::SpriteRenderer* renderer = m_Renderer.Get()) {
        renderer->SetColor(m_Color);
    }
}

} // namespace game
