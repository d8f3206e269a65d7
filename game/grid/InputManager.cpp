/*
 * Turns pointer presses, moves and releases into drags, with one item held at a time. InputLoop
 * drives the cycle: a press casts a ray from the grid camera and lifts an item, each held frame
 * moves it and looks for a target with a second ray through its main block, and the release acts
 * on the target found in that same frame. m_GridSlot and m_GridMerge carry that target from the
 * hold step to the release step. Whatever is lit during a drag is remembered in lists of refs, so
 * that it can be switched off again however the drag ends.
 */
#include "game/grid/InputManager.h"

#include "engine/core/EngineContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/core/Chapter.h"
#include "game/core/SoundRequests.h"
#include "game/grid/ChoiceItem.h"
#include "game/grid/ChoiceManager.h"
#include "game/grid/GridGPNewSlot.h"
#include "game/grid/GridGPObjectUnit.h"
#include "game/grid/GridGPSlot.h"
#include "game/grid/GridManager.h"
#include "game/grid/GridTemplates.h"
#include "game/grid/Raft.h"
#include "game/world/MainCamera.h"
#include "game/world/VibrationManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using GameCallback = Chapter::OnGameStateChanged::CallbackType;

/// Rays running this close to parallel with the board miss it.
constexpr float c_ParallelEpsilon = 1e-6f;

/// The first component of class T on the object or one of its parents.
template <class T>
T* FindInParents(engine::GameObject& _Object) {
    for (engine::Transform* transform = &_Object.GetTransform(); transform != nullptr;
         transform = transform->GetParent()) {
        if (T* found = transform->GetGameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

/// What a ray meets first on the layers of the mask: the collider's object, or nullptr.
engine::GameObject* RaycastObject(const engine::Ray& _Ray, unsigned _Mask) {
    // Colliders more than c_RayDistance (20 units) from the ray's start are not found, which
    // limits how far the grid camera may stand from the items.
    const std::optional<engine::RaycastHit> hit = engine::Raycast(_Ray, _Mask, InputManager::c_RayDistance);
    return hit && hit->collider != nullptr ? &hit->collider->GetGameObject() : nullptr;
}

/// The ray from a probe point straight into the board (+z).
engine::Ray ProbeRay(const glm::vec3& _Origin) {
    return engine::Ray{_Origin, glm::vec3(0.f, 0.f, 1.f)};
}

// Listeners get a null slot when no cell was accepted, and the item is whatever FindChoiceItem
// returns for the entity, so they have to cope with both being absent.
void RaiseItemReleased(const InputManager::OnItemReleased& _Event, const GridGPEntity& _Entity,
                       GridGPSlot* _Slot, bool _IsMerge) {
    _Event.Raise(FindChoiceItem(_Entity), _Slot, _IsMerge);
}

} // namespace

void InputManager::Awake() {
    // The board lies in the plane z = 0 and its normal points along -z, the side on which held
    // items float.
    m_InputPlane = Plane{glm::vec3(0.f, 0.f, -1.f), 0.f};
    engine::LayerNames& layers = engine::CurrentContext().layers;
    // Both kinds of item share one mask, so a press takes whichever is hit first along the ray,
    // while the separate masks below let the hold step probe one layer at a time.
    m_HoldMask = layers.Mask({c_GridNewSlotLayer, c_GridObjectLayer});
    m_GridNewSlotMask = layers.Mask({c_GridNewSlotLayer});
    m_GridSlotMask = layers.Mask({c_GridSlotLayer});
    m_GridObjectMask = layers.Mask({c_GridObjectLayer});
    // Without a Chapter nothing is subscribed, and m_IsPlaying stays false unless OnGameStarted is
    // called directly, so InputLoop does nothing.
    if (Chapter* game = Chapter::NeededBy<InputManager>()) {
        Subscribe(*game, game->onGameStarted, GameCallback::Bind<&InputManager::OnGameStarted>(this));
        Subscribe(*game, game->onGameFinished, GameCallback::Bind<&InputManager::OnGameFinished>(this));
    }
}

void InputManager::SetChoiceItemRule(bool _Enable, ChoiceItem* _Item) {
    m_HasChoiceItemRule = _Enable;
    m_ChoiceItemRule = _Item;
}

// The rule is stored before anything is shown, so it holds even when no highlight appears. Enabled
// with a null _Entity it still restricts the target; enabled with a null _Slot it lets no cell
// pass in CheckGridSlot.
void InputManager::SetGridSlotRule(bool _Enable, GridGPEntity* _Entity, GridGPSlot* _Slot) {
    m_HasGridSlotRule = _Enable;
    m_GridSlotRule = _Slot;
    if (!_Enable) {
        for (const engine::Ref<GridGPSlot>& slot : m_GridRuleSlots) {
            if (slot) {
                slot->EnableTutoHighlight(false);
            }
        }
        return;
    }
    m_GridRuleSlots.clear();
    if (_Entity == nullptr || _Slot == nullptr) {
        return;
    }
    // CanAttachTo fills m_GridRuleSlots with the cells to light; the list is kept as a member so
    // that disabling the rule can find them again.
    if (_Entity->CanAttachTo(*_Slot, nullptr, m_GridRuleSlots, AttachMode::ALL)) {
        for (const engine::Ref<GridGPSlot>& slot : m_GridRuleSlots) {
            slot->EnableTutoHighlight(true);
        }
    }
}

void InputManager::InputLoop() {
    // A lock set in the middle of a drag leaves the hold state as it is: the item neither follows
    // the pointer nor gets released until the lock is lifted.
    if (!m_IsPlaying || m_HasInputLockRule) {
        return;
    }
    // Has to run before the hold handlers, which dereference the held ref.
    DropLostItem();
    const engine::Input& input = engine::CurrentContext().input;
    // The hold step comes before the release check, so a release uses the target under the pointer
    // in this frame and not the one from the frame before.
    if (m_IsHolding) {
        if (m_HoldGridNewSlot) {
            OnHoldGridNewSlot();
        } else if (m_HoldGridObject) {
            OnHoldGridObject();
        }
        if (input.GetPointerUp()) {
            OnReleaseObject();
        }
    } else if (input.GetPointerDown()) {
        OnInputDown();
    }
}

void InputManager::DropLostItem() {
    // A ref reads as empty once its object is gone, so holding with both refs empty means that the
    // item was lost. No release event is raised in that case.
    if (!m_IsHolding || m_HoldGridNewSlot || m_HoldGridObject) {
        return;
    }
    // The held item was destroyed by something else: nothing is held any more.
    ClearHoldFeedback();
    m_IsHolding = false;
}

// Each ref is tested before use because a lit object or cell may have been destroyed during the
// drag.
void InputManager::ClearHoldFeedback() {
    for (const engine::Ref<GridGPObject>& candidate : m_ElligibleGridMerges) {
        if (candidate) {
            candidate->EnableGlow(false);
        }
    }
    m_ElligibleGridMerges.clear();
    for (const engine::Ref<GridGPSlot>& slot : m_SelectorGridSlots) {
        if (slot) {
            slot->EnableSelector(false);
        }
    }
    m_SelectorGridSlots.clear();
    ClearElligibleGridSlots();
    m_GridMerge = nullptr;
}

void InputManager::OnGameFinished() {
    m_IsPlaying = false;
    if (m_IsHolding) {
        DropHeldBack();
    }
}

// Raises neither onItemReleased nor onSetupChanged. The grid cell is tried first and the choice
// board is the fallback, used when there was no origin cell or the item no longer fits there.
void InputManager::DropHeldBack() {
    ClearHoldFeedback();
    GridGPEntity* held = nullptr;
    if (GridGPObject* object = m_HoldGridObject.Get()) {
        object->EnableColliders(true);
        held = object;
    } else if (GridGPNewSlot* piece = m_HoldGridNewSlot.Get()) {
        piece->EnableColliders(true);
        held = piece;
    }
    // Only there because CanAttachTo needs an output list; the cells it reports are not used here.
    GridSlotList covered;
    GridGPSlot* origin = m_HoldOriginSlot.Get();
    ChoiceManager* choices = ChoiceManager::Instance();
    if (held != nullptr && origin != nullptr &&
        held->CanAttachTo(*origin, nullptr, covered, AttachMode::UNLOCKED_ONLY)) {
        held->Attach(origin, true);
        if (const GridManager* grid = GridManager::Instance()) {
            held->GetTransform().SetParent(grid->GetGridParentTr());
        }
    } else if (ChoiceItem* item = held != nullptr ? FindChoiceItem(*held) : nullptr;
               item != nullptr && choices != nullptr) {
        choices->AttachToBoard(*item, held->GetTransform().GetPosition().x);
        choices->ReorganizeItems(false);
    }
    m_HoldGridObject = nullptr;
    m_HoldGridNewSlot = nullptr;
    m_HoldOriginSlot = nullptr;
    m_IsHolding = false;
}

engine::Camera* InputManager::GridCamera() const {
    const MainCamera* cameras = MainCamera::Instance();
    return cameras != nullptr ? cameras->GetGridCamera() : nullptr;
}

void InputManager::OnInputDown() {
    const engine::Camera* camera = GridCamera();
    const glm::vec2 pointer = engine::CurrentContext().input.GetPointerPosition();
    if (camera == nullptr || IsPressOnInterface(pointer)) {
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay(pointer);
    engine::GameObject* hit = RaycastObject(ray, m_HoldMask);
    if (hit == nullptr) {
        return;
    }
    // Colliders sit on the blocks, below the entity's root, so the entity is searched for upwards
    // from the object that was hit.
    if (GridGPObject* object = FindInParents<GridGPObject>(*hit)) {
        OnGridObjectInputDown(*object);
    } else if (GridGPNewSlot* piece = FindInParents<GridGPNewSlot>(*hit)) {
        OnGridNewSlotInputDown(*piece);
    }
}

bool InputManager::IsPressOnInterface(const glm::vec2& _ScreenPoint) const {
    // A press on a popup, its shade or a screen on top belongs to the interface, not to the board seen
    // through it.
    const engine::Graphic* top = engine::EventSystem::RaycastTopmost(_ScreenPoint);
    if (top == nullptr) {
        return false;
    }
    const engine::Transform* overlay = m_TutoOverlay.Get();
    // Walks from the topmost graphic up to the root. Meeting the overlay on the way lets the press
    // through; without an overlay the loop is skipped and any graphic blocks the press. Since only
    // the topmost graphic counts, a popup drawn above the overlay still blocks.
    for (const engine::Transform* current = &top->GetTransform(); overlay != nullptr && current != nullptr;
         current = current->GetParent()) {
        if (current == overlay) {
            return false;
        }
    }
    return true;
}

bool InputManager::IsBarredByRule(const GridGPEntity& _Entity) const {
    return m_HasChoiceItemRule && !(engine::Ref<ChoiceItem>(FindChoiceItem(_Entity)) == m_ChoiceItemRule);
}

void InputManager::OnGridObjectInputDown(GridGPObject& _Object) {
    if (IsBarredByRule(_Object)) {
        return;
    }
    m_HoldGridObject = _Object;
    m_IsHolding = true;
    RequestSound(SoundId::PickUp);
    // The probe ray of OnHoldGridObject passes through the held object's own main block, so with
    // its colliders on, the object could hit itself and hide what lies beneath.
    _Object.EnableColliders(false);
    ChoiceItem* item = FindChoiceItem(_Object);
    // Read before Detach, while the object still knows its cell; DropHeldBack needs it to undo the
    // lift.
    m_HoldOriginSlot = _Object.IsAttachedToGrid() ? _Object.GetGridSlot() : nullptr;
    if (_Object.IsAttachedToGrid()) {
        _Object.Detach();
        _Object.GetTransform().SetParent(nullptr);
    } else if (item != nullptr && item->IsAttachedToBoard()) {
        if (ChoiceManager* choices = ChoiceManager::Instance()) {
            choices->DetachFromBoard(*item);
        }
    }
    // Candidates are gathered once, at pick-up. OnHoldGridObject only accepts a merge with an
    // object in this list.
    m_ElligibleGridMerges.clear();
    if (const GridManager* grid = GridManager::Instance()) {
        for (const engine::Ref<GridGPObject>& other : grid->GetObjects()) {
            if (other && other->IsMergeCandidateFor(_Object)) {
                other->EnableGlow(true);
                m_ElligibleGridMerges.push_back(other);
            }
        }
    }
}

void InputManager::OnGridNewSlotInputDown(GridGPNewSlot& _Piece) {
    if (IsBarredByRule(_Piece)) {
        return;
    }
    m_HoldGridNewSlot = _Piece;
    m_HoldOriginSlot = nullptr;
    m_IsHolding = true;
    RequestSound(SoundId::PickUp);
    _Piece.EnableColliders(false);
    // Collects every cell the piece could cover from any frontier cell, each one once. If it
    // covers A and B from A, and B and C from B, the list ends up as A, B, C. OnHoldGridNewSlot
    // later looks for a target among these cells only.
    if (const GridManager* grid = GridManager::Instance()) {
        for (const engine::Ref<GridGPSlot>& frontier : grid->GetLockedSlotsAround()) {
            GridSlotList covered;
            if (!frontier || !grid->IsEntityDropable(_Piece, *frontier, covered, AttachMode::LOCKED_ONLY)) {
                continue;
            }
            for (const engine::Ref<GridGPSlot>& slot : covered) {
                if (std::find(m_SelectorGridSlots.begin(), m_SelectorGridSlots.end(), slot) ==
                    m_SelectorGridSlots.end()) {
                    slot->EnableSelector(true);
                    m_SelectorGridSlots.push_back(slot);
                }
            }
        }
    }
    ChoiceItem* item = FindChoiceItem(_Piece);
    ChoiceManager* choices = ChoiceManager::Instance();
    if (item != nullptr && choices != nullptr) {
        choices->DetachFromBoard(*item);
    }
}

// Solves dot(origin + t * direction, normal) + distance = 0 for t. With the origin at z = -10 and
// the direction (0, 0, 1), facing is -1 and dot(origin, normal) is 10, so t = -(10 + 0) / -1 = 10,
// which lands on z = 0.
std::optional<glm::vec3> InputManager::PointerOnPlane(const engine::Camera& _Camera) const {
    const engine::Ray ray = _Camera.ScreenPointToRay(engine::CurrentContext().input.GetPointerPosition());
    const float facing = glm::dot(ray.direction, m_InputPlane.normal);
    if (std::abs(facing) < c_ParallelEpsilon) {
        return std::nullopt;
    }
    const float distance = -(glm::dot(ray.origin, m_InputPlane.normal) + m_InputPlane.distance) / facing;
    // Rejects a plane behind the ray's start; written as a negated comparison, it rejects NaN too.
    if (!(distance > 0.f)) {
        return std::nullopt;
    }
    return ray.At(distance);
}

// When there is no camera or the pointer misses the plane, the entity stays where it was and the
// probe starts from that position.
glm::vec3 InputManager::OnHoldGridEntity(GridGPEntity& _Entity) const {
    if (const engine::Camera* camera = GridCamera()) {
        if (const std::optional<glm::vec3> point = PointerOnPlane(*camera)) {
            _Entity.GetTransform().SetPosition(*point - glm::vec3(0.f, 0.f, c_InputZOffset));
        }
    }
    const GridGPBlock* main = _Entity.GetMainBlock();
    const glm::vec3 anchor =
        main != nullptr ? main->GetTransform().GetPosition() : _Entity.GetTransform().GetPosition();
    // Starting half a ray in front puts the anchor in the middle of the probe. For a main block at
    // z = -2.5 the ray runs from z = -12.5 to z = 7.5 and so crosses the board at z = 0.
    return anchor - glm::vec3(0.f, 0.f, c_RayDistance / 2.f);
}

void InputManager::OnHoldGridObject() {
    // The target is rebuilt from nothing each frame, so moving off a candidate or a cell drops it
    // at once.
    m_GridMerge = nullptr;
    ClearElligibleGridSlots();
    GridGPObject& held = *m_HoldGridObject;
    const engine::Ray probe = ProbeRay(OnHoldGridEntity(held));
    if (engine::GameObject* hit = RaycastObject(probe, m_GridObjectMask)) {
        GridGPObject* under = FindInParents<GridGPObject>(*hit);
        const engine::Ref<GridGPObject> candidate(under);
        if (under != nullptr && std::find(m_ElligibleGridMerges.begin(), m_ElligibleGridMerges.end(),
                                          candidate) != m_ElligibleGridMerges.end()) {
            m_GridMerge = candidate;
        }
        return; // no cell is examined while the pointer is over another grid object
    }
    if (engine::GameObject* hit = RaycastObject(probe, m_GridSlotMask)) {
        if (GridGPSlot* slot = hit->GetComponent<GridGPSlot>()) {
            CheckGridSlot(held, *slot, AttachMode::UNLOCKED_ONLY);
        }
    }
}

void InputManager::OnHoldGridNewSlot() {
    ClearElligibleGridSlots();
    GridGPNewSlot& held = *m_HoldGridNewSlot;
    const engine::Ray probe = ProbeRay(OnHoldGridEntity(held));
    engine::GameObject* hit = RaycastObject(probe, m_GridSlotMask);
    GridGPSlot* slot = hit != nullptr ? hit->GetComponent<GridGPSlot>() : nullptr;
    // A listed cell may be one the piece covers only from another anchor, so CheckGridSlot still
    // tests whether the main block can go here.
    if (slot != nullptr && std::find(m_SelectorGridSlots.begin(), m_SelectorGridSlots.end(),
                                     engine::Ref<GridGPSlot>(slot)) != m_SelectorGridSlots.end()) {
        CheckGridSlot(held, *slot, AttachMode::LOCKED_ONLY);
    }
}

void InputManager::CheckGridSlot(GridGPEntity& _Entity, GridGPSlot& _Slot, AttachMode _AttachMode) {
    // Compares only the cell under the main block: a placement that merely covers the ruled cell
    // from another anchor is refused.
    if (m_HasGridSlotRule && !(m_GridSlotRule == engine::Ref<GridGPSlot>(&_Slot))) {
        return;
    }
    if (m_GridSlot.Get() == &_Slot) {
        return;
    }
    // Filled locally and moved into the member only on success, so a refused cell leaves the
    // current target and its highlights untouched.
    GridSlotList covered;
    if (!_Entity.CanAttachTo(_Slot, nullptr, covered, _AttachMode)) {
        return;
    }
    m_GridSlot = _Slot;
    m_ElligibleGridSlots = std::move(covered);
    for (const engine::Ref<GridGPSlot>& slot : m_ElligibleGridSlots) {
        slot->Highlight(true);
    }
    // A new-slot piece fails the cast, so upgrade markers appear only for objects that are stat
    // bonuses.
    if (const auto* object = dynamic_cast<const GridGPObject*>(&_Entity);
        object != nullptr && object->IsStatBonus()) {
        ShowUpgradeMarkers(*object);
    }
}

void InputManager::ShowUpgradeMarkers(const GridGPObject& _Held) {
    const GridManager* grid = GridManager::Instance();
    if (grid == nullptr) {
        return;
    }
    // One list is passed for all the covered cells, then filtered down to unit objects. The marked
    // units are remembered so that ClearElligibleGridSlots can turn their markers off.
    GridManager::ObjectList around;
    for (const engine::Ref<GridGPSlot>& slot : m_ElligibleGridSlots) {
        grid->FetchObjectsAround(&_Held, *slot, around);
    }
    for (const engine::Ref<GridGPObject>& object : around) {
        if (auto* unit = dynamic_cast<GridGPObjectUnit*>(object.Get())) {
            unit->EnableUpgrade(true);
            m_AroundGridUnits.emplace_back(unit);
        }
    }
}

void InputManager::ClearElligibleGridSlots() {
    // CheckGridSlot sets m_GridSlot together with the highlights and markers, so an empty ref is
    // taken to mean that nothing is lit.
    if (!m_GridSlot) {
        return;
    }
    for (const engine::Ref<GridGPSlot>& slot : m_ElligibleGridSlots) {
        if (slot) {
            slot->Highlight(false);
        }
    }
    m_ElligibleGridSlots.clear();
    for (const engine::Ref<GridGPObjectUnit>& unit : m_AroundGridUnits) {
        if (unit) {
            unit->EnableUpgrade(false);
        }
    }
    m_AroundGridUnits.clear();
    m_GridSlot = nullptr;
}

void InputManager::OnReleaseObject() {
    if (GridGPNewSlot* piece = m_HoldGridNewSlot.Get()) {
        OnGridNewSlotReleased(*piece);
    } else if (GridGPObject* object = m_HoldGridObject.Get()) {
        OnGridObjectReleased(*object);
    }
    // Cleared before onSetupChanged is raised, so its listeners see that nothing is held and can
    // read the finished setup.
    m_IsHolding = false;
    onSetupChanged.Raise();
}

void InputManager::OnGridObjectReleased(GridGPObject& _Object) {
    // Raised before any state is cleared, so listeners can still query the held object, the target
    // cell and the merge candidate.
    RaiseItemReleased(onItemReleased, _Object, m_GridSlot.Get(), static_cast<bool>(m_GridMerge));
    for (const engine::Ref<GridGPObject>& candidate : m_ElligibleGridMerges) {
        if (candidate) {
            candidate->EnableGlow(false);
        }
    }
    m_ElligibleGridMerges.clear();
    _Object.EnableColliders(true);
    ChoiceManager* choices = ChoiceManager::Instance();
    // At most one target is set, because OnHoldGridObject clears the cell first and returns
    // without looking for another whenever the probe hits a grid object.
    if (GridGPObject* target = m_GridMerge.Get()) {
        if (VibrationManager* haptics = VibrationManager::Instance()) {
            haptics->PlayHardHaptic();
        }
        RequestSound(SoundId::Merge);
        // The rest of the method leaves _Object alone after this call, so keep any new use of it
        // above the merge.
        target->MergeWith(_Object);
    } else if (GridGPSlot* slot = m_GridSlot.Get()) {
        if (VibrationManager* haptics = VibrationManager::Instance()) {
            haptics->PlayMediumHaptic();
        }
        RequestSound(SoundId::Place);
        _Object.Attach(slot, true);
        if (const GridManager* grid = GridManager::Instance()) {
            _Object.GetTransform().SetParent(grid->GetGridParentTr());
        }
    } else if (ChoiceItem* item = FindChoiceItem(_Object); item != nullptr && choices != nullptr) {
        // With no target the item goes to the choice board even if it was lifted from a grid cell;
        // m_HoldOriginSlot plays no part in a normal release.
        RequestSound(SoundId::DropBack);
        choices->AttachToBoard(*item, _Object.GetTransform().GetPosition().x);
    }
    // Must follow the branches above, since it empties m_GridSlot, which they read.
    ClearElligibleGridSlots();
    m_GridMerge = nullptr;
    m_HoldGridObject = nullptr;
    if (choices != nullptr) {
        choices->ReorganizeItems(false);
    }
}

void InputManager::OnGridNewSlotReleased(GridGPNewSlot& _Piece) {
    RaiseItemReleased(onItemReleased, _Piece, m_GridSlot.Get(), false);
    _Piece.EnableColliders(true);
    ChoiceManager* choices = ChoiceManager::Instance();
    if (m_GridSlot) {
        if (VibrationManager* haptics = VibrationManager::Instance()) {
            haptics->PlayMediumHaptic();
        }
        RequestSound(SoundId::PlankAdded);
        Raft* raft = Raft::Instance();
        // Every covered cell becomes raft and is unlocked, not just the one under the main block.
        // This has to happen before ClearElligibleGridSlots empties the list.
        for (const engine::Ref<GridGPSlot>& slot : m_ElligibleGridSlots) {
            if (raft != nullptr) {
                raft->CreateSlot(slot->GetCoords());
            }
            slot->SetLocked(false);
        }
        // The piece is used up by the cells it unlocked, so unlike a placed object it is never
        // attached to the grid.
        _Piece.SelfDestroy();
    } else if (ChoiceItem* item = FindChoiceItem(_Piece); item != nullptr && choices != nullptr) {
        RequestSound(SoundId::DropBack);
        choices->AttachToBoard(*item, _Piece.GetTransform().GetPosition().x);
    }
    for (const engine::Ref<GridGPSlot>& slot : m_SelectorGridSlots) {
        if (slot) {
            slot->EnableSelector(false);
        }
    }
    m_SelectorGridSlots.clear();
    ClearElligibleGridSlots();
    m_HoldGridNewSlot = nullptr;
    // Runs after every outcome, whether the piece was used up or returned to the board.
    if (choices != nullptr) {
        choices->ReorganizeItems(false);
    }
}

} // namespace game
