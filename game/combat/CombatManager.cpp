#include "game/combat/CombatManager.h"

#include "engine/core/Scene.h"
#include "engine/math/Rounding.h"
#include "game/combat/CombatUnit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace game {

namespace {

float HorizontalDistance(const glm::vec3& _A, const glm::vec3& _B) {
    const float dx = _A.x - _B.x;
    const float dz = _A.z - _B.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool IsOfTeam(const CombatUnit& _Unit, int _TeamId) {
    return engine::TruncateToInt(_Unit.GetStat(Stats::c_AllyTeamIndex)) == _TeamId;
}

} // namespace

void CombatManager::RegisterUnit(CombatUnit& _Unit) {
    m_Units.emplace_back(&_Unit);
}

void CombatManager::UnregisterUnit(CombatUnit& _Unit) {
    const engine::Ref<CombatUnit> unit(&_Unit);
    const auto found = std::find(m_Units.begin(), m_Units.end(), unit);
    if (found != m_Units.end()) {
        m_Units.erase(found);
    }
}

CombatManager::UnitList CombatManager::GetUnits(int _TeamId) const {
    UnitList units;
    for (const engine::Ref<CombatUnit>& entry : m_Units) {
        const CombatUnit* unit = entry.Get();
        if (unit != nullptr && unit->IsAlive() && IsOfTeam(*unit, _TeamId)) {
            units.push_back(entry);
        }
    }
    return units;
}

void CombatManager::ClearUnits(int _TeamId) {
    std::erase_if(m_Units, [_TeamId](const engine::Ref<CombatUnit>& _Entry) {
        CombatUnit* unit = _Entry.Get();
        if (unit == nullptr || !IsOfTeam(*unit, _TeamId)) {
            return false;
        }
        unit->GetScene().Destroy(unit->GetGameObject());
        return true;
    });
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
    UnitList units;
    for (const engine::Ref<CombatUnit>& entry : m_Units) {
        const CombatUnit* unit = Searchable(entry, _TeamId);
        if (unit != nullptr && HorizontalDistance(unit->GetTransform().GetPosition(), _FromPos) < _Radius) {
            units.push_back(entry);
        }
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
    CombatUnit* best = nullptr;
    float bestDistance = FLT_MAX;
    for (const engine::Ref<CombatUnit>& entry : m_Units) {
        CombatUnit* unit = Searchable(entry, _TeamId);
        if (unit == nullptr) {
            continue;
        }
        if (_ExcludedList != nullptr &&
            std::find(_ExcludedList->begin(), _ExcludedList->end(), entry) != _ExcludedList->end()) {
            continue;
        }
        const float distance = HorizontalDistance(unit->GetTransform().GetPosition(), _FromPos);
        if (distance < bestDistance) {
            best = unit;
            bestDistance = distance;
        }
    }
    return best;
}

CombatManager::UnitList CombatManager::FindDistanceOrderedUnits(const glm::vec3& _FromPos,
                                                                int _TeamId) const {
    std::vector<std::pair<float, const engine::Ref<CombatUnit>*>> found;
    for (const engine::Ref<CombatUnit>& entry : m_Units) {
        if (const CombatUnit* unit = Searchable(entry, _TeamId)) {
            found.emplace_back(glm::distance(unit->GetTransform().GetPosition(), _FromPos), &entry);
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
