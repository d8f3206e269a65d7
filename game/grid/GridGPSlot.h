#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/GridSide.h"

#include <array>
#include <glm/glm.hpp>
#include <optional>

namespace game {

class GridGPEntity;

/// One cell of the merge grid. It knows its four neighbours, whether it is part of the raft (unlocked)
/// and which entity covers it, and it shows two overlays: the selector on a locked cell a dragged
/// new-slot piece could cover, and the tutorial's highlight.
class GridGPSlot : public engine::Component {
public:
    static constexpr glm::vec4 c_HighlightColor{0.f, 1.f, 1.f, 1.f};
    static constexpr float c_HighlightScale = 1.15f;

    using engine::Component::Component;

    void SetCoords(glm::ivec2 _Coords) { m_Coords = _Coords; }
    glm::ivec2 GetCoords() const { return m_Coords; }

    /// The neighbour cell on that side, or nullptr at the board's edge.
    GridGPSlot* GetLink(GridSide _Side) const { return m_Links[GridSideIndex(_Side)].Get(); }
    void SetLink(GridSide _Side, GridGPSlot* _Slot) { m_Links[GridSideIndex(_Side)] = _Slot; }

    /// On: grown by 15 % and cyan; off: back to scale 1 and the cell's own colour.
    void Highlight(bool _Highlight);
    void EnableSelector(bool _Enable);
    void EnableTutoHighlight(bool _Enable);

    bool IsBusy() const { return m_IsBusy; }
    /// The entity covering the cell, or nullptr when it is free.
    GridGPEntity* GetEntity() const { return m_Entity.Get(); }
    bool IsLocked() const { return m_IsLocked; }
    /// Busy cells remember the covering entity; free cells forget it.
    void SetBusy(bool _IsBusy, GridGPEntity* _Entity);
    /// Locked cells are not part of the raft and show no sprite (only their overlays).
    void SetLocked(bool _Locked);

    // Set by the template before the cell wakes.
    void SetRenderer(engine::SpriteRenderer* _Renderer) { m_Renderer = _Renderer; }
    void SetSelector(engine::GameObject& _Selector) { m_Selector = _Selector; }
    void SetTutoHighlight(engine::GameObject& _Highlight) { m_TutoHighlight = _Highlight; }

    /// The cell's sprite, when it has one.
    engine::SpriteRenderer* GetRenderer() const { return m_Renderer.Get(); }
    const glm::vec4& GetBaseColor() const { return m_BaseColor; }
    engine::GameObject* GetSelector() const { return m_Selector.Get(); }
    engine::GameObject* GetTutoHighlight() const { return m_TutoHighlight.Get(); }

protected:
    /// Remembers the sprite's colour and hides both overlays.
    void Awake() override;

private:
    std::array<engine::Ref<GridGPSlot>, 4> m_Links;
    engine::Ref<engine::GameObject> m_Selector;
    engine::Ref<engine::GameObject> m_TutoHighlight;
    bool m_IsLocked = false;
    bool m_IsBusy = false;
    engine::Ref<GridGPEntity> m_Entity;
    engine::Ref<engine::SpriteRenderer> m_Renderer;
    glm::vec4 m_BaseColor{1.f};
    glm::ivec2 m_Coords{0, 0};
};

} // namespace game
