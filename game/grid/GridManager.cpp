/*
 * Creates the board when the chapter signals its start and keeps a list of the registered grid
 * objects. The queries work from two sources: neighbourhood and drop questions follow the cells'
 * links and blocks, while merge candidates come from the object list, wherever those objects are.
 * Until the board exists, the board queries return nullptr or an empty list.
 */
#include "game/grid/GridManager.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "game/core/Chapter.h"
#include "game/grid/GridGP.h"
#include "game/grid/GridGPObject.h"
#include "game/grid/GridGPSlot.h"

#include <algorithm>

namespace game {

namespace {

using StartCallback = Chapter::OnGameStateChanged::CallbackType;

bool ContainsObject(const GridManager::ObjectList& _Objects, const GridGPObject* _Object) {
    return std::any_of(_Objects.begin(), _Objects.end(),
                       [&](const engine::Ref<GridGPObject>& _Listed) { return _Listed.Get() == _Object; });
}

} // namespace

void GridManager::SetGridPrefab(std::string _Template, const glm::vec3& _Position) {
    m_GridPrefab = std::move(_Template);
    m_GridPos = _Position;
}

void GridManager::Awake() {
    if (Chapter* game = Chapter::NeededBy<GridManager>()) {
        Subscribe(*game, game->onGameStarted, StartCallback::Bind<&GridManager::OnGameStarted>(this));
    }
}

void GridManager::RegisterGridObject(GridGPObject& _GridObject) {
    m_GridObjects.emplace_back(&_GridObject);
}

void GridManager::UnregisterGridObject(const GridGPObject& _GridObject) {
    const auto found =
        std::find_if(m_GridObjects.begin(), m_GridObjects.end(),
                     [&](const engine::Ref<GridGPObject>& _Listed) { return _Listed.Get() == &_GridObject; });
    // An unlisted object changes nothing; erasing keeps the order of the others, on which the
    // order of merge candidates rests.
    if (found != m_GridObjects.end()) {
        m_GridObjects.erase(found);
    }
}

void GridManager::OnGameStarted() {
    GridGP* grid = engine::CurrentContext().templates.Instantiate<GridGP>(GetScene(), m_GridPrefab);
    if (grid == nullptr) {
        // m_Grid stays empty then, so GetGridParentTr keeps returning nullptr.
        return; // the registry logged the unknown template
    }
    grid->GetTransform().SetPosition(m_GridPos);
    grid->GetTransform().SetRotation(glm::identity<glm::quat>());
    m_Grid = grid;
    grid->Generate();
}

engine::Transform* GridManager::GetGridParentTr() const {
    const GridGP* grid = m_Grid.Get();
    return grid != nullptr ? &grid->GetTransform() : nullptr;
}

void GridManager::FetchObjectsAround(const GridGPObject* _IgnoredObject, const GridGPSlot& _Slot,
                                     ObjectList& _AroundObjects) const {
    for (const GridSide side : c_GridSides) {
        const GridGPSlot* neighbour = _Slot.GetLink(side);
        if (neighbour == nullptr || !neighbour->IsBusy()) {
            continue;
        }
        auto* object = dynamic_cast<GridGPObject*>(neighbour->GetEntity());
        // The cast gives nullptr for entities that are not grid objects. An object covering two of
        // the neighbours is met twice but listed once, and as the test looks at the caller's list,
        // calls for several cells can share one list without duplicates.
        if (object != nullptr && object != _IgnoredObject && !ContainsObject(_AroundObjects, object)) {
            _AroundObjects.emplace_back(object);
        }
    }
}

GridSlotList GridManager::GetLockedSlotsAround() const {
    GridSlotList frontier;
    const GridGP* grid = m_Grid.Get();
    if (grid == nullptr) {
        return frontier;
    }
    for (const auto& column : grid->GetSlots()) {
        for (const engine::Ref<GridGPSlot>& slot : column) {
            if (!slot || slot->IsLocked()) {
                continue;
            }
            for (const GridSide side : c_GridSides) {
                GridGPSlot* neighbour = slot->GetLink(side);
                // A locked cell can border several unlocked ones, hence the duplicate test. With
                // columns 1 to 3 and rows 2 to 4 unlocked on a 5 by 6 board, the result is 12
                // cells, three along each edge and no corners.
                if (neighbour != nullptr && neighbour->IsLocked() && !ContainsSlot(frontier, *neighbour)) {
                    frontier.emplace_back(neighbour);
                }
            }
        }
    }
    return frontier;
}

bool GridManager::IsEntityDropable(const GridGPEntity& _From, GridGPSlot& _Slot,
                                   GridSlotList& _ValidatedSlots, AttachMode _AttachMode) const {
    bool dropable = false;
    // Each block in turn is tried as the one lying on _Slot, without stopping at the first fit,
    // because the caller wants the cells of all placements. A horizontal pair dropped on (2, 3)
    // can cover (2, 3) and (3, 3) or (1, 3) and (2, 3); if both fit, three cells are added.
    for (const engine::Ref<GridGPBlock>& block : _From.GetAllBlocks()) {
        if (!block) {
            continue;
        }
        // A fresh list per block, so cells collected by a placement that fails never reach
        // _ValidatedSlots.
        GridSlotList placement;
        if (!block->CanAttachTo(_Slot, nullptr, placement, _AttachMode)) {
            continue;
        }
        for (const engine::Ref<GridGPSlot>& slot : placement) {
            if (slot && !ContainsSlot(_ValidatedSlots, *slot)) {
                _ValidatedSlots.push_back(slot);
            }
        }
        dropable = true;
    }
    return dropable;
}

void GridManager::FetchMergeCandidates(const GridGPObject& _Held, ObjectList& _Candidates) const {
    for (const engine::Ref<GridGPObject>& object : m_GridObjects) {
        // The walk also meets _Held when it is registered; IsMergeCandidateFor decides that case
        // too.
        if (object && object->IsMergeCandidateFor(_Held)) {
            _Candidates.push_back(object);
        }
    }
}

} // namespace game
