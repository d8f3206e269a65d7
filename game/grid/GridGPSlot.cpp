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
    if (m_Renderer) {
        m_BaseColor = m_Renderer->m_Color;
    }
    EnableSelector(false);
    EnableTutoHighlight(false);
}

void GridGPSlot::Highlight(bool _Highlight) {
    GetTransform().SetLocalScale(glm::vec3(_Highlight ? c_HighlightScale : 1.f));
    if (m_Renderer) {
        m_Renderer->m_Color = _Highlight ? c_HighlightColor : m_BaseColor;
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
    m_Entity = _IsBusy ? _Entity : nullptr;
}

void GridGPSlot::SetLocked(bool _Locked) {
    m_IsLocked = _Locked;
    if (m_Renderer) {
        m_Renderer->m_Enabled = !_Locked;
    }
}

} // namespace game
