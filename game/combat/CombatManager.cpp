#include "game/combat/CombatManager.h"

#include "engine/core/Scene.h"
#include "engine/math/Rounding.h"
#include "game/combat/CombatUnit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>

namespace game {

namespace {

constexpr std::size_t c_NoSlot = std::numeric_limits<std::size_t>::max();

float HorizontalDistance(const glm::vec3& _A, const glm::vec3& _B) {
    const float dx = _A.x - _B.x;
    const float dz = _A.z - _B.z;
    return std::sqrt(dx * dx + dz * dz);
}

int TeamOf(const CombatUnit& _Unit) {
    return engine::TruncateToInt(_Unit.GetStat(Stats::c_AllyTeamIndex));
}

bool IsOfTeam(const CombatUnit& _Unit, int _TeamId) {
    return TeamOf(_Unit) == _TeamId;
}

} // namespace

void CombatManager::RegisterUnit(CombatUnit& _Unit) {
    const std::size_t slot = m_Slots.size();
    m_Slots.push_back(Slot{engine::Ref<CombatUnit>(&_Unit), {}, 0, false, true});
    ++m_Registered;
    engine::Transform& transform = _Unit.GetTransform();
    std::vector<std::size_t>& slots = m_SlotsOn[&transform];
    slots.push_back(slot);
    Watch(transform, slots);
    MarkStale(slot);
}

void CombatManager::UnregisterUnit(CombatUnit& _Unit) {
    if (Forget(_Unit)) {
        CompactIfWorthIt();
    }
}

bool CombatManager::Forget(CombatUnit& _Unit) {
    const auto on = m_SlotsOn.find(&_Unit.GetTransform());
    if (on == m_SlotsOn.end()) {
        return false;
    }
    std::vector<std::size_t>& slots = on->second;
    const auto first = std::find_if(slots.begin(), slots.end(), [this, &_Unit](std::size_t _Slot) {
        return m_Slots[_Slot].unit == engine::Ref<CombatUnit>(&_Unit);
    });
    if (first == slots.end()) {
        return false;
    }
    const std::size_t slot = *first;
    slots.erase(first);
    if (slots.empty()) {
        _Unit.GetTransform().SetWatcher(nullptr);
        m_SlotsOn.erase(on);
    } else {
        Watch(_Unit.GetTransform(), slots);
    }
    Drop(slot);
    return true;
}

void CombatManager::Drop(std::size_t _Slot) {
    Slot& slot = m_Slots[_Slot];
    if (const auto grid = m_Grids.find(slot.team); grid != m_Grids.end()) {
        grid->second.Remove(_Slot);
    }
    slot = Slot{};
    --m_Registered;
}

void CombatManager::CompactIfWorthIt() {
    const std::size_t gaps = m_Slots.size() - m_Registered;
    if (gaps < 64 || gaps < m_Registered) {
        return;
    }
    std::vector<std::size_t> renumbered(m_Slots.size(), c_NoSlot);
    std::vector<Slot> kept;
    kept.reserve(m_Registered);
    for (std::size_t old = 0; old < m_Slots.size(); ++old) {
        if (m_Slots[old].registered) {
            renumbered[old] = kept.size();
            kept.push_back(Slot{m_Slots[old].unit, {}, 0, false, true});
        }
    }
    m_Slots = std::move(kept);
    m_Grids.clear();
    m_Stale.clear();
    for (auto& [transform, slots] : m_SlotsOn) {
        for (std::size_t& slot : slots) {
            slot = renumbered[slot];
        }
        Watch(m_Slots[slots.front()].unit->GetTransform(), slots);
    }
    for (std::size_t slot = 0; slot < m_Slots.size(); ++slot) {
        MarkStale(slot);
    }
}

void CombatManager::OnUnitTeamChanged(const CombatUnit& _Unit) {
    if (const auto on = m_SlotsOn.find(&_Unit.GetTransform()); on != m_SlotsOn.end()) {
        for (const std::size_t slot : on->second) {
            MarkStale(slot);
        }
    }
}

void CombatManager::Watch(engine::Transform& _Transform, const std::vector<std::size_t>& _Slots) {
    _Transform.SetWatcher(this, _Slots.front());
    for (const std::size_t slot : _Slots) {
        m_Slots[slot].sharesTransform = _Slots.size() > 1;
    }
}

void CombatManager::OnTransformMoved(const engine::Transform& _Transform) {
    if (const std::size_t first = _Transform.GetWatchKey();
        first < m_Slots.size() && m_Slots[first].registered && !m_Slots[first].sharesTransform) {
        MarkStale(first);
        return;
    }
    if (const auto on = m_SlotsOn.find(&_Transform); on != m_SlotsOn.end()) {
        for (const std::size_t slot : on->second) {
            MarkStale(slot);
        }
    }
}

void CombatManager::MarkStale(std::size_t _Slot) const {
    if (!m_Slots[_Slot].stale) {
        m_Slots[_Slot].stale = true;
        m_Stale.push_back(_Slot);
    }
}

void CombatManager::Refresh() const {
    for (const std::size_t index : m_Stale) {
        Slot& slot = m_Slots[index];
        slot.stale = false;
        const CombatUnit* unit = slot.registered ? slot.unit.Get() : nullptr;
        if (unit == nullptr) {
            continue;
        }
        const int team = TeamOf(*unit);
        if (team != slot.team) {
            if (const auto grid = m_Grids.find(slot.team); grid != m_Grids.end()) {
                grid->second.Remove(index);
            }
            slot.team = team;
        }
        // Reading the position lets the transform tell of its next move.
        slot.position = unit->GetTransform().GetPosition();
        m_Grids[team].Place(index, slot.position);
    }
    m_Stale.clear();
}

void CombatManager::OnDestroySpecific() {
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

CombatManager::UnitList CombatManager::FindUnitsAround(const glm::vec3& _FromPos, int _TeamId,
                                                       float _Radius) const {
    Refresh();
    const auto grid = m_Grids.find(_TeamId);
    if (grid == m_Grids.end()) {
        return {};
    }
    std::vector<std::size_t> found;
    grid->second.VisitAround(_FromPos, _Radius, [&](std::size_t _Slot) {
        const Slot& slot = m_Slots[_Slot];
        if (HorizontalDistance(slot.position, _FromPos) < _Radius &&
            Searchable(slot.unit, _TeamId) != nullptr) {
            found.push_back(_Slot);
        }
    });
    std::sort(found.begin(), found.end());
    UnitList units;
    units.reserve(found.size());
    for (const std::size_t slot : found) {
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
    Refresh();
    const auto grid = m_Grids.find(_TeamId);
    if (grid == m_Grids.end()) {
        return nullptr;
    }
    CombatUnit* best = nullptr;
    std::size_t bestSlot = c_NoSlot;
    float bestDistance = FLT_MAX;
    // The nearest, and among equals the one registered first, as a scan in registration order finds. The
    // grid is fresh, so a slot's position is its unit's: an entry that cannot beat the best so far is
    // passed over before its unit is looked at.
    const auto visit = [&](std::size_t _Slot) {
        const Slot& slot = m_Slots[_Slot];
        const float distance = HorizontalDistance(slot.position, _FromPos);
        if (!(distance < bestDistance || (best != nullptr && distance == bestDistance && _Slot < bestSlot))) {
            return;
        }
        CombatUnit* unit = Searchable(slot.unit, _TeamId);
        if (unit == nullptr) {
            return;
        }
        if (_ExcludedList != nullptr &&
            std::find(_ExcludedList->begin(), _ExcludedList->end(), slot.unit) != _ExcludedList->end()) {
            return;
        }
        best = unit;
        bestSlot = _Slot;
        bestDistance = distance;
    };
    grid->second.VisitNearest(_FromPos, visit, [&bestDistance] { return static_cast<double>(bestDistance); });
    return best;
}

CombatManager::UnitList CombatManager::FindDistanceOrderedUnits(const glm::vec3& _FromPos,
                                                                int _TeamId) const {
    std::vector<std::pair<float, const engine::Ref<CombatUnit>*>> found;
    for (const Slot& slot : m_Slots) {
        if (const CombatUnit* unit = Searchable(slot.unit, _TeamId)) {
            found.emplace_back(glm::distance(unit->GetTransform().GetPosition(), _FromPos), &slot.unit);
        }
    }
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
