/*
 * Holds one cell's state and mirrors it in its visuals. Highlighting and locking act on the cell's
 * own sprite, while the two overlays are separate objects switched on and off; each visual part
 * may be missing and is then skipped.
 */
#include "game/grid/GridGPSlot.h"

#include "engine/core/Transform.h"
#include "game/grid/GridGPEntity.h"

namespace game {

namespace {

void ShowObject(const engine::Ref<engine::GameObject>& _Object, bool _Show) {
    if (engine::GameObject* object = _Object.Get()) {
        object->SetActive(_Show);
    }
}

} // namespace

void GridGPSlot::Awake() {
    if (const engine::SpriteRenderer* renderer = m_Renderer.Get()) {
        // Taken on waking, since Highlight overwrites the renderer's colour and needs this one to
        // restore it.
        m_BaseColor = renderer->GetColor();
    }
    EnableSelector(false);
    EnableTutoHighlight(false);
}

void GridGPSlot::Highlight(bool _Highlight) {
    GetTransform().SetLocalScale(glm::vec3(_Highlight ? c_HighlightScale : 1.f));
    if (engine::SpriteRenderer* renderer = m_Renderer.Get()) {
        renderer->SetColor(_Highlight ? c_HighlightColor : m_BaseColor);
    }
}

void GridGPSlot::EnableSelector(bool _Enable) {
    ShowObject(m_Selector, _Enable);
}

void GridGPSlot::EnableTutoHighlight(bool _Enable) {
    ShowObject(m_TutoHighlight, _Enable);
}

void GridGPSlot::SetBusy(bool _IsBusy, GridGPEntity* _Entity) {
    m_IsBusy = _IsBusy;
    // Freeing a cell drops the entity whatever the caller passes.
    m_Entity = _IsBusy ? _Entity : nullptr;
}

void GridGPSlot::SetLocked(bool _Locked) {
    m_IsLocked = _Locked;
    if (engine::SpriteRenderer* renderer = m_Renderer.Get()) {
        renderer->SetEnabled(!_Locked);
    }
}

} // namespace game
