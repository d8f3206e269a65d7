/*
 * Keeps combat units in numbered slots and answers team searches from one box tree per team.
 * Registering, moving or changing team only queues slot numbers; the searches that use a tree call
 * Refresh first, which files the queued slots and so changes the mutable members from const
 * methods. Trees, chains and queues all refer to slots by number, so unregistering leaves a gap
 * and CompactIfWorthIt renumbers everything at once. Slot order is registration order, which the
 * order of the results rests on. GetUnits, ClearUnits and FindDistanceOrderedUnits scan the slots
 * and ask the units directly, so they need no Refresh.
 */
#include "game/combat/CombatManager.h"

#include "engine/core/Scene.h"
#include "game/combat/CombatUnit.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace game {

namespace {

bool IsOfTeam(const CombatUnit& _Unit, int _TeamId) {
    return _Unit.GetTeamIndex() == _TeamId;
}

} // namespace

void CombatManager::RegisterUnit(CombatUnit& _Unit) {
    const std::size_t slot = m_Slots.size();
    engine::Transform& transform = _Unit.GetTransform();
    // Looked up before the push_back: an outdated watch key equal to the new slot's number would
    // otherwise match the new entry itself, which would then be chained to itself.
    const std::size_t first = FirstSlotOn(transform);
    Slot entry;
    entry.unit = engine::Ref<CombatUnit>(&_Unit);
    entry.registered = true;
    entry.transform = &transform;
    m_Slots.push_back(std::move(entry));
    ++m_Registered;
    if (first == c_NoSlot) {
        transform.SetWatcher(this, slot);
    } else {
        std::size_t last = first;
        while (m_Slots[last].nextOnTransform != c_NoSlot) {
            last = m_Slots[last].nextOnTransform;
        }
        m_Slots[last].nextOnTransform = slot;
    }
    // A new slot is handled as a team change. It is in no tree until the next Refresh reads its
    // unit's team and position.
    MarkTeamChanged(slot);
}

void CombatManager::UnregisterUnit(CombatUnit& _Unit) {
    if (Forget(_Unit)) {
        CompactIfWorthIt();
    }
}

std::size_t CombatManager::FirstSlotOn(const engine::Transform& _Transform) const {
    // A transform that no unit is registered on has a key of another watcher, or none, or an old one.
    const std::size_t key = _Transform.GetWatchKey();
    // The key may be outdated, so the slot has to confirm it: the number is in range, the slot is
    // not a gap, and it was registered on this very transform. The range test must come first
    // because the others index m_Slots.
    if (key < m_Slots.size() && m_Slots[key].registered && m_Slots[key].transform == &_Transform) {
        return key;
    }
    return c_NoSlot;
}

// Unlinks and drops one registration but never compacts, so slot numbers stay valid for a caller
// that is looping over them. Callers run CompactIfWorthIt afterwards.
bool CombatManager::Forget(CombatUnit& _Unit) {
    engine::Transform& transform = _Unit.GetTransform();
    const std::size_t first = FirstSlotOn(transform);
    const engine::Ref<CombatUnit> unit(&_Unit);
    std::size_t previous = c_NoSlot;
    std::size_t slot = first;
    while (slot != c_NoSlot && !(m_Slots[slot].unit == unit)) {
        previous = slot;
        slot = m_Slots[slot].nextOnTransform;
    }
    if (slot == c_NoSlot) {
        return false;
    }
    const std::size_t next = m_Slots[slot].nextOnTransform;
    // With a chain 3, 7, 9 on one transform, forgetting 7 links 3 to 9, and forgetting 3 makes 7
    // the watch key. Forgetting the last one left stops the watching.
    if (previous != c_NoSlot) {
        m_Slots[previous].nextOnTransform = next;
    } else if (next != c_NoSlot) {
        transform.SetWatcher(this, next);
    } else {
        transform.SetWatcher(nullptr);
    }
    Drop(slot);
    return true;
}

void CombatManager::Drop(std::size_t _Slot) {
    Slot& slot = m_Slots[_Slot];
    // A slot that was never filed still has team 0, so this may ask that tree to remove an entry
    // it does not hold.
    if (UnitBoxTree* tree = TreeOf(slot.team)) {
        tree->Remove(static_cast<std::uint32_t>(_Slot));
    }
    // The number may still wait in m_TeamChanged or in a team's moved list. The cleared flags make
    // Refresh pass over it, and the gap is not reused before compaction empties those lists.
    slot = Slot{};
    --m_Registered;
}

void CombatManager::CompactIfWorthIt() {
    const std::size_t gaps = m_Slots.size() - m_Registered;
    // Compacting visits every slot, so it waits for at least 64 gaps and for as many gaps as
    // units. With 100 slots, 36 units leave 64 gaps and compact; 40 units leave 60 and do not.
    if (gaps < 64 || gaps < m_Registered) {
        return;
    }
    std::vector<std::size_t> renumbered(m_Slots.size(), c_NoSlot);
    std::vector<Slot> kept;
    kept.reserve(m_Registered);
    for (std::size_t old = 0; old < m_Slots.size(); ++old) {
        if (m_Slots[old].registered) {
            renumbered[old] = kept.size();
            Slot entry;
            entry.unit = m_Slots[old].unit;
            entry.registered = true;
            entry.transform = m_Slots[old].transform;
            entry.nextOnTransform = m_Slots[old].nextOnTransform;
            kept.push_back(std::move(entry));
        }
    }
    // The first registration on a transform is the one its watch key names; the chains keep their order.
    for (std::size_t old = 0; old < m_Slots.size(); ++old) {
        // FirstSlotOn still needs the old m_Slots here, so they are replaced only after this loop.
        // If old slots 5 and 9 share a transform and become 2 and 4, slot 5 sets the key to 2;
        // slot 9 then no longer matches and leaves the key alone.
        if (m_Slots[old].registered && FirstSlotOn(*m_Slots[old].transform) == old) {
            m_Slots[old].unit->GetTransform().SetWatcher(this, renumbered[old]);
        }
    }
    for (Slot& entry : kept) {
        if (entry.nextOnTransform != c_NoSlot) {
            // Forget unlinks a slot before dropping it, so a chain leads only to registered slots
            // and the new number exists.
            entry.nextOnTransform = renumbered[entry.nextOnTransform];
        }
    }
    m_Slots = std::move(kept);
    // Trees and queues hold old numbers, so they are discarded. Each kept slot is queued as new,
    // and the next Refresh files them all again.
    m_Teams.clear();
    m_TeamChanged.clear();
    for (std::size_t slot = 0; slot < m_Slots.size(); ++slot) {
        MarkTeamChanged(slot);
    }
}

void CombatManager::OnUnitTeamChanged(const CombatUnit& _Unit) {
    // Marks every registration on the transform, not just this unit's. An extra mark only makes
    // Refresh file a slot again under the team it already had.
    for (std::size_t slot = FirstSlotOn(_Unit.GetTransform()); slot != c_NoSlot;
         slot = m_Slots[slot].nextOnTransform) {
        MarkTeamChanged(slot);
    }
}

void CombatManager::OnTransformMoved(const engine::Transform& _Transform) {
    // Only a transform with a registration has this registry as its watcher, and its key is the first.
    for (std::size_t slot = _Transform.GetWatchKey(); slot != c_NoSlot;
         slot = m_Slots[slot].nextOnTransform) {
        MarkMoved(slot);
    }
}

void CombatManager::MarkMoved(std::size_t _Slot) const {
    Slot& slot = m_Slots[_Slot];
    // The flag keeps a slot that moves many times between searches from being queued more than
    // once. The list is that of the team it was last filed under, which may no longer be the
    // unit's team.
    if (!slot.moved) {
        slot.moved = true;
        TeamFor(slot.team).moved.push_back(_Slot);
    }
}

void CombatManager::MarkTeamChanged(std::size_t _Slot) const {
    if (!m_Slots[_Slot].teamChanged) {
        m_Slots[_Slot].teamChanged = true;
        m_TeamChanged.push_back(_Slot);
    }
}

UnitBoxTree* CombatManager::TreeOf(int _TeamId) const {
    for (Team& team : m_Teams) {
        if (team.id == _TeamId) {
            return &team.tree;
        }
    }
    return nullptr;
}

CombatManager::Team& CombatManager::TeamFor(int _TeamId) const {
    for (Team& team : m_Teams) {
        if (team.id == _TeamId) {
            return team;
        }
    }
    Team& team = m_Teams.emplace_back();
    team.id = _TeamId;
    return team;
}

void CombatManager::Refresh(int _TeamId) const {
    for (const std::size_t index : m_TeamChanged) {
        Slot& slot = m_Slots[index];
        slot.teamChanged = false;
        const CombatUnit* unit = slot.registered ? slot.unit.Get() : nullptr;
        if (unit == nullptr) {
            continue;
        }
        const auto entry = static_cast<std::uint32_t>(index);
        // Removed through the old team number, which must happen before slot.team is overwritten.
        if (UnitBoxTree* tree = TreeOf(slot.team)) {
            tree->Remove(entry);
        }
        slot.team = unit->GetTeamIndex();
        // Filed where it is now: a move waiting in the old team's list has nothing left to do.
        slot.moved = false;
        slot.position = unit->GetTransform().GetPosition();
        TeamFor(slot.team).tree.Place(entry, slot.position);
    }
    m_TeamChanged.clear();
    // Taken only after the loop above, because TeamFor can grow m_Teams and invalidate references
    // into it. It also creates an empty team for an id that has no units.
    Team& team = TeamFor(_TeamId);
    // A slot that left the team and came back can be listed twice. The first visit clears its
    // moved flag and the second is skipped.
    for (const std::size_t index : team.moved) {
        Slot& slot = m_Slots[index];
        // A slot of another team now, or filed since, or dropped.
        if (!slot.moved || slot.team != _TeamId) {
            continue;
        }
        slot.moved = false;
        const CombatUnit* unit = slot.unit.Get();
        if (unit == nullptr) {
            continue;
        }
        // Reading the position lets the transform tell of its next move.
        slot.position = unit->GetTransform().GetPosition();
        team.tree.Place(static_cast<std::uint32_t>(index), slot.position);
    }
    team.moved.clear();
}

void CombatManager::OnDestroySpecific() {
    // Transforms that outlive the registry must not keep it as their watcher. Gaps hold an empty
    // Ref and are skipped.
    for (const Slot& slot : m_Slots) {
        if (CombatUnit* unit = slot.unit.Get()) {
            unit->GetTransform().SetWatcher(nullptr);
        }
    }
}

CombatManager::UnitList CombatManager::GetUnits(int _TeamId) const {
    UnitList units;
    for (const Slot& slot : m_Slots) {
        const CombatUnit* unit = slot.unit.Get();
        if (unit != nullptr && unit->IsAlive() && IsOfTeam(*unit, _TeamId)) {
            units.push_back(slot.unit);
        }
    }
    return units;
}

void CombatManager::ClearUnits(int _TeamId) {
    for (std::size_t index = 0; index < m_Slots.size(); ++index) {
        CombatUnit* unit = m_Slots[index].unit.Get();
        if (unit == nullptr || !IsOfTeam(*unit, _TeamId)) {
            continue;
        }
        unit->GetScene().Destroy(unit->GetGameObject());
        // Forget empties the slot in place, so the index loop stays valid; compacting has to wait
        // until the loop is over.
        Forget(*unit);
    }
    CompactIfWorthIt();
}

CombatUnit* CombatManager::Searchable(const engine::Ref<CombatUnit>& _Entry, int _TeamId) const {
    CombatUnit* unit = _Entry.Get();
    if (unit == nullptr || unit->IsInvulnerable() || !unit->IsAlive() || !IsOfTeam(*unit, _TeamId)) {
        return nullptr;
    }
    return unit;
}

// Skips the team test, so it is only right for slots taken from a team's tree just after Refresh.
CombatUnit* CombatManager::SearchableInTree(std::uint32_t _Slot) const {
    CombatUnit* unit = m_Slots[_Slot].unit.Get();
    if (unit == nullptr || unit->IsInvulnerable() || !unit->IsAlive()) {
        return nullptr;
    }
    return unit;
}

CombatManager::UnitList CombatManager::FindUnitsAround(const glm::vec3& _FromPos, int _TeamId,
                                                       float _Radius) const {
    Refresh(_TeamId);
    const UnitBoxTree* tree = TreeOf(_TeamId);
    if (tree == nullptr) {
        return {};
    }
    std::vector<std::uint32_t> found;
    tree->VisitWithin(_FromPos, _Radius, [&](std::uint32_t _Slot) {
        if (SearchableInTree(_Slot) != nullptr) {
            found.push_back(_Slot);
        }
    });
    // The tree reports slots in its own order; ascending slot numbers restore registration order.
    std::sort(found.begin(), found.end());
    UnitList units;
    units.reserve(found.size());
    for (const std::uint32_t slot : found) {
        units.push_back(m_Slots[slot].unit);
    }
    return units;
}

CombatUnit* CombatManager::FindNearestUnit(const glm::vec3& _FromPos, int _TeamId) const {
    return FindNearest(_FromPos, _TeamId, nullptr);
}

CombatUnit* CombatManager::FindNearestUnit(const glm::vec3& _FromPos, int _TeamId,
                                           const UnitList& _ExcludedList) const {
    return FindNearest(_FromPos, _TeamId, &_ExcludedList);
}

CombatUnit* CombatManager::FindNearest(const glm::vec3& _FromPos, int _TeamId,
                                       const UnitList* _ExcludedList) const {
    Refresh(_TeamId);
    const UnitBoxTree* tree = TreeOf(_TeamId);
    if (tree == nullptr) {
        return nullptr;
    }
    // The tree is fresh, so a slot's place is its unit's: the tree passes over entries that cannot beat
    // the best so far before their units are looked at.
    const std::uint32_t best = tree->FindNearest(_FromPos, [&](std::uint32_t _Slot) {
        if (SearchableInTree(_Slot) == nullptr) {
            return false;
        }
        const engine::Ref<CombatUnit>& unit = m_Slots[_Slot].unit;
        // The excluded list is searched linearly for each candidate that passes the first test, so
        // it is best kept short.
        return _ExcludedList == nullptr ||
               std::find(_ExcludedList->begin(), _ExcludedList->end(), unit) == _ExcludedList->end();
    });
    return best == UnitBoxTree::c_None ? nullptr : m_Slots[best].unit.Get();
}

CombatManager::UnitList CombatManager::FindDistanceOrderedUnits(const glm::vec3& _FromPos,
                                                                int _TeamId) const {
    std::vector<std::pair<float, const engine::Ref<CombatUnit>*>> found;
    for (const Slot& slot : m_Slots) {
        if (const CombatUnit* unit = Searchable(slot.unit, _TeamId)) {
            // Points into m_Slots instead of copying each Ref; m_Slots must not grow or be
            // compacted before the list is built.
            found.emplace_back(glm::distance(unit->GetTransform().GetPosition(), _FromPos), &slot.unit);
        }
    }
    // Height counts here, unlike in the tree searches: from the origin, a unit at (3, 0, 4) is at
    // 5 and comes before one at (0, 10, 0) at 10. The stable sort keeps slot order for ties.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& _A, const auto& _B) { return _A.first < _B.first; });
    UnitList units;
    units.reserve(found.size());
    for (const auto& [distance, entry] : found) {
        units.push_back(*entry);
    }
    return units;
}

} // namespace game
