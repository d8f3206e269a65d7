#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/core/SingletonMB.h"
#include "game/grid/AttachMode.h"
#include "game/grid/GridGPBlock.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace game {

class ChoiceItem;
class GridGPEntity;
class GridGPNewSlot;
class GridGPObject;
class GridGPObjectUnit;
class GridGPSlot;

/// Turns the single pointer into drags of grid entities during the fight. A press on an item (on the
/// choice board or on the grid) lifts it; while it is held it follows the pointer in front of the board
/// and the manager shows where it would go (covered cells highlighted, merge candidates glowing, upgrade
/// markers of the unit objects a stat bonus would touch, selectors of the locked cells a new-slot piece
/// could turn into raft). The release merges, places, turns cells into raft, or sends the item back to
/// the board. Every ray starts at the grid camera. A press that lands on the interface (a popup, its
/// shade, a screen on top) lifts nothing. The tutorial can lock the input, allow one item only and accept
/// one target cell only; its overlay, which covers the board while it teaches a drag, lets presses through.
class InputManager : public SingletonMB<InputManager> {
public:
    using OnSetupChanged = engine::Event<>;
    using OnItemReleased = engine::Event<ChoiceItem*, GridGPSlot*, bool>;

    /// Length of every physics ray, world units.
    static constexpr float c_RayDistance = 20.f;
    /// How far in front of the board (towards the grid camera) a held item floats.
    static constexpr float c_InputZOffset = 2.5f;

    using SingletonMB::SingletonMB;

    /// Raised after every release of a held item, once its outcome is in place.
    OnSetupChanged onSetupChanged;
    /// Raised at the start of every release: the item's board handle, the accepted cell (or none) and
    /// whether it is a merge.
    OnItemReleased onItemReleased;

    void OnGameStarted() { m_IsPlaying = true; }
    /// The fight is over: input stops, and an item still held goes back to where it was picked up.
    void OnGameFinished();
    bool IsPlaying() const { return m_IsPlaying; }

    /// Tutorial: ignore every press and release.
    void SetInputLockRule(bool _Enable) { m_HasInputLockRule = _Enable; }
    /// Tutorial: only _Item may be picked up.
    void SetChoiceItemRule(bool _Enable, ChoiceItem* _Item);
    /// Tutorial: presses on the interface under _Overlay (the tutorial's own view) still reach the board;
    /// nullptr makes every interface element stop them again.
    void SetTutoOverlay(engine::Transform* _Overlay) { m_TutoOverlay = _Overlay; }
    /// Whether a press at the screen point lands on the interface rather than on the board.
    bool IsPressOnInterface(const glm::vec2& _ScreenPoint) const;
    /// Tutorial: only _Slot accepts a placement. Enabling shows the tutorial overlay on the cells
    /// _Entity would cover with its main block there; disabling hides it.
    void SetGridSlotRule(bool _Enable, GridGPEntity* _Entity, GridGPSlot* _Slot);

    bool IsHolding() const { return m_IsHolding; }
    GridGPObject* GetHoldGridObject() const { return m_HoldGridObject.Get(); }
    GridGPNewSlot* GetHoldGridNewSlot() const { return m_HoldGridNewSlot.Get(); }
    /// The accepted target cell under the held item in this frame, or nullptr.
    GridGPSlot* GetGridSlot() const { return m_GridSlot.Get(); }
    /// The merge candidate under the held object in this frame, or nullptr.
    GridGPObject* GetGridMerge() const { return m_GridMerge.Get(); }
    const GridSlotList& GetElligibleGridSlots() const { return m_ElligibleGridSlots; }
    const GridSlotList& GetSelectorGridSlots() const { return m_SelectorGridSlots; }
    const std::vector<engine::Ref<GridGPObject>>& GetElligibleGridMerges() const {
        return m_ElligibleGridMerges;
    }
    const std::vector<engine::Ref<GridGPObjectUnit>>& GetAroundGridUnits() const { return m_AroundGridUnits; }
    const GridSlotList& GetGridRuleSlots() const { return m_GridRuleSlots; }

protected:
    /// Builds the board plane and the layer masks and joins the start and end of the fight.
    void Awake() override;
    void Update() override { InputLoop(); }

private:
    /// The board plane: a normal and the plane's signed distance from the origin along it.
    struct Plane {
        glm::vec3 normal{0.f, 0.f, -1.f};
        float distance = 0.f;
    };

    void InputLoop();
    void OnInputDown();
    void OnGridObjectInputDown(GridGPObject& _Object);
    void OnGridNewSlotInputDown(GridGPNewSlot& _Piece);
    /// Moves the held entity under the pointer; returns the start of the probing rays (its main block,
    /// half a ray's length towards the camera).
    glm::vec3 OnHoldGridEntity(GridGPEntity& _Entity) const;
    void OnHoldGridObject();
    void OnHoldGridNewSlot();
    void CheckGridSlot(GridGPEntity& _Entity, GridGPSlot& _Slot, AttachMode _AttachMode);
    void ClearElligibleGridSlots();
    void OnReleaseObject();
    void OnGridObjectReleased(GridGPObject& _Object);
    void OnGridNewSlotReleased(GridGPNewSlot& _Piece);

    /// The choice-item rule bars this item.
    bool IsBarredByRule(const GridGPEntity& _Entity) const;
    /// Forgets a held item that was destroyed by something else.
    void DropLostItem();
    /// Turns off every glow, selector, highlight and marker shown for the held item.
    void ClearHoldFeedback();
    /// Puts the held item back where it was picked up (its cell on the grid, else the board), as if the
    /// press had never happened; nothing is released.
    void DropHeldBack();
    engine::Camera* GridCamera() const;
    std::optional<glm::vec3> PointerOnPlane(const engine::Camera& _Camera) const;
    void ShowUpgradeMarkers(const GridGPObject& _Held);

    bool m_IsPlaying = false;
    Plane m_InputPlane;
    bool m_IsHolding = false;
    unsigned m_HoldMask = 0;
    engine::Ref<GridGPNewSlot> m_HoldGridNewSlot;
    unsigned m_GridNewSlotMask = 0;
    engine::Ref<GridGPObject> m_HoldGridObject;
    /// The cell the held object covered on the grid before it was lifted, or none (lifted from the board).
    engine::Ref<GridGPSlot> m_HoldOriginSlot;
    unsigned m_GridSlotMask = 0;
    engine::Ref<GridGPSlot> m_GridSlot;
    unsigned m_GridObjectMask = 0;
    std::vector<engine::Ref<GridGPObject>> m_ElligibleGridMerges;
    engine::Ref<GridGPObject> m_GridMerge;
    GridSlotList m_SelectorGridSlots;
    GridSlotList m_ElligibleGridSlots;
    std::vector<engine::Ref<GridGPObjectUnit>> m_AroundGridUnits;
    bool m_HasInputLockRule = false;
    bool m_HasChoiceItemRule = false;
    engine::Ref<ChoiceItem> m_ChoiceItemRule;
    engine::Ref<engine::Transform> m_TutoOverlay;
    bool m_HasGridSlotRule = false;
    engine::Ref<GridGPSlot> m_GridSlotRule;
    GridSlotList m_GridRuleSlots;
};

} // namespace game
