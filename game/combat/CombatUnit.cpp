/*
 * Runs a unit's fight: stat changes, damage and healing, and timed slow and burn effects. Changes
 * of life and team go through ApplyStatModifier, which updates the sheet and then calls
 * RefreshLife or tells the registry of a new team. Awake registers the unit and OnDestroy
 * unregisters it, while Play must come before damage, healing or timers have any effect. Each
 * Update counts the timers down, and a burn tick goes through the same TakeDamage as a hit, so it
 * can kill and raises the same events.
 */
#include "game/combat/CombatUnit.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rounding.h"
#include "engine/render/Camera.h"
#include "game/combat/CombatManager.h"
#include "game/core/Chapter.h"
#include "game/stats/GameSystem.h"
#include "game/ui/UIFeedbacksView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <string>

namespace game {

namespace {

constexpr glm::vec4 c_PlayerDamageColor{1.f, 0.f, 0.f, 1.f};
constexpr glm::vec4 c_EnemyDamageColor{1.f, 1.f, 1.f, 1.f};
// Components run from 0 to 1, so 235 of 255 becomes about 0.92.
constexpr glm::vec4 c_CriticalDamageColor{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
constexpr glm::vec4 c_HealColor{0.f, 1.f, 0.f, 1.f};
/// Floating texts rise from their start by this much.
constexpr glm::vec3 c_TextOffset{0.f, 75.f, 0.f};
/// The raft and the ally units.
constexpr int c_PlayerTeam = 0;

/// Joins the callback unless it is absent or already in the list, so a unit started twice by the same
/// manager reports to it once.
template <class... Args>
void JoinOnce(engine::Event<Args...>& _Event, const engine::Callback<Args...>& _Callback) {
    if (_Callback == engine::Callback<Args...>{} || _Event.Contains(_Callback)) {
        return;
    }
    _Event.Join(_Callback);
}

} // namespace

void CombatUnit::Awake() {
    // The registry may be absent, in which case the unit still works but no search finds it.
    if (CombatManager* manager = CombatManager::Instance()) {
        manager->RegisterUnit(*this);
    }
    if (Chapter* game = Chapter::NeededBy<CombatUnit>()) {
        Subscribe(*game, game->onGameFinished, engine::Callback<>::Bind<&CombatUnit::OnGameFinished>(this));
    }
}

void CombatUnit::OnDestroy() {
    if (CombatManager* manager = CombatManager::Instance()) {
        manager->UnregisterUnit(*this);
    }
}

void CombatUnit::Play(int _TeamId, int _EnemyTeamId, const OnDamageTaken& _DamageTakenCallback,
                      const OnDie& _DieCallback) {
    // The teams are set before the unit counts as alive, so no search can return it under its
    // earlier team. Life is not touched here: it stays as the stat sheet has it.
    ApplyStatModifier(Stats::c_AllyTeamIndex, static_cast<float>(_TeamId), ModifierType::OVERRIDE);
    ApplyStatModifier(Stats::c_EnemyTeamIndex, static_cast<float>(_EnemyTeamId), ModifierType::OVERRIDE);
    JoinOnce(onDamageTaken, _DamageTakenCallback);
    JoinOnce(onDie, _DieCallback);
    m_IsPlaying = true;
    m_IsAlive = true;
}

void CombatUnit::TakeDamage(CombatUnit* _From, float _Damage, bool _IsCritical) {
    if (!m_IsPlaying || !m_IsAlive) {
        return;
    }
    // Only the text is rounded; the unrounded damage is what lowers the life and reaches the
    // listeners.
    const std::string number = std::to_string(engine::RoundHalfToEven(_Damage));
    // Units of the player team get a minus sign and one colour, critical or not; the critical
    // colour is for the others.
    if (IsOfPlayerTeam()) {
        ShowFloatingText("-" + number, c_PlayerDamageColor, TextPosition(_From));
    } else {
        ShowFloatingText(number, _IsCritical ? c_CriticalDamageColor : c_EnemyDamageColor,
                         TextPosition(_From));
    }
    ApplyStatModifier(Stats::c_Life, -_Damage, ModifierType::OFFSET);
    // Life is not floored, so 10 life hit for 25 ends at -15. On a killing hit onDie is raised
    // before onDamageTaken, so listeners of the latter already see IsAlive() as false.
    if (GetStat(Stats::c_Life) <= 0.f) {
        Die();
    }
    onDamageTaken.Raise(*this, _Damage);
}

void CombatUnit::Heal(CombatUnit* _From, float _Amount) {
    if (!m_IsPlaying || !m_IsAlive) {
        return;
    }
    if (IsOfPlayerTeam()) {
        // The text shows the amount asked for, not the amount gained: healing 20 at 95 of 100 life
        // shows +20 and ends at 100.
        ShowFloatingText(fmt::format("+{}", engine::RoundHalfToEven(_Amount)), c_HealColor,
                         TextPosition(_From));
    }
    ApplyStatModifier(Stats::c_Life, _Amount, ModifierType::OFFSET);
}

void CombatUnit::Die() {
    // Cleared before the event, so a listener that damages or heals this unit again is ignored and
    // cannot cause a second death.
    m_IsAlive = false;
    onDie.Raise(*this);
}

glm::vec3 CombatUnit::GetTargetDir() const {
    return GetTransform().Forward();
}

glm::vec3 CombatUnit::GetTarget(const glm::vec3& /*_FromPos*/) const {
    return GetTransform().GetPosition() + glm::vec3(0.f, m_Height * 0.5f, 0.f);
}

void CombatUnit::Slow(float _Duration, float _Power) {
    if (m_IsSlow) {
        // Power and duration are merged separately. A slow of 0.5 with 1 s left, hit by one of 0.7
        // for 3 s, becomes 0.5 for 3 s.
        m_SlowPower = std::min(m_SlowPower, _Power);
        m_SlowRemTime = std::max(m_SlowRemTime, _Duration);
    } else {
        m_IsSlow = true;
        m_SlowPower = _Power;
        m_SlowRemTime = _Duration;
    }
    // A renewed slow keeps the effect already shown instead of stacking another.
    if (!m_SlowFX.empty() && !m_SlowFXInstance) {
        m_SlowFXInstance = SpawnEffect(m_SlowFX);
    }
}

void CombatUnit::Unslow() {
    // The power keeps its last value, so readers have to check IsSlow() first. The next Slow
    // overwrites it.
    m_IsSlow = false;
    DestroyEffect(m_SlowFXInstance);
}

void CombatUnit::Burn(float _Duration, float _TickDuration, float _TickDamage) {
    if (m_IsBurning) {
        m_BurnRemTime = std::max(m_BurnRemTime, _Duration);
        m_BurnTickDuration = std::min(m_BurnTickDuration, _TickDuration);
        m_BurnTickDamage = std::max(m_BurnTickDamage, _TickDamage);
    } else {
        m_IsBurning = true;
        m_BurnRemTime = _Duration;
        m_BurnTickDuration = _TickDuration;
        m_BurnTickDamage = _TickDamage;
    }
    // The first tick comes one full tick duration after the burn starts. Burning again also
    // restarts the wait: a tick due in 0.1 s is put off by the whole duration.
    m_BurnTickRemTime = m_BurnTickDuration;
    if (!m_BurnFX.empty() && !m_BurnFXInstance) {
        m_BurnFXInstance = SpawnEffect(m_BurnFX);
    }
}

void CombatUnit::Unburn() {
    m_IsBurning = false;
    DestroyEffect(m_BurnFXInstance);
}

void CombatUnit::Update() {
    // Timers of a stopped or dead unit freeze instead of running out, and their effects are left
    // as they are.
    if (!m_IsPlaying || !m_IsAlive) {
        return;
    }
    const float deltaTime = engine::CurrentContext().time.GetDeltaTime();
    if (m_IsSlow) {
        UpdateSlow(deltaTime);
    }
    if (m_IsBurning) {
        UpdateBurn(deltaTime);
    }
}

void CombatUnit::UpdateSlow(float _DeltaTime) {
    m_SlowRemTime -= _DeltaTime;
    if (m_SlowRemTime <= 0.f) {
        Unslow();
    }
}

void CombatUnit::UpdateBurn(float _DeltaTime) {
    m_BurnRemTime -= _DeltaTime;
    m_BurnTickRemTime -= _DeltaTime;
    // At most one tick is dealt per frame, and the overshoot is not carried over. With 0.5 s ticks
    // and 0.2 s frames the timer goes 0.3, 0.1, -0.1, so the tick lands at 0.6 s and the next wait
    // is again 0.5 s.
    if (m_BurnTickRemTime <= 0.f) {
        m_BurnTickRemTime = m_BurnTickDuration;
        // The tick damage is a fraction of the maximum life: 0.1 on a unit with 200 costs 20 per
        // tick.
        TakeDamage(nullptr, m_BurnTickDamage * GetStat(Stats::c_TotalLife), false);
    }
    // Checked after the tick, so a tick due in the frame the burn ends is still dealt.
    if (m_BurnRemTime <= 0.f) {
        Unburn();
    }
}

bool CombatUnit::HasStat(StatName _Key) const {
    return GameSystem::HasStat(m_Stats, _Key);
}

// Combines the sheet with the temporary modifiers, whereas HasStat asks the sheet alone.
float CombatUnit::GetStat(StatName _Key) const {
    return GameSystem::GetStat(m_Stats, m_TempStats, _Key);
}

void CombatUnit::ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) {
    if (_Key == Stats::c_AllyTeamIndex || _Key == Stats::c_EnemyTeamIndex) {
        GameSystem::ApplyStatModifier(m_Stats, _Key, _Value, _Modifier);
        TellTeamChange(_Key);
    } else if (_Key == Stats::c_TotalLife) {
        ApplyTotalLife(_Value, _Modifier);
        RefreshLife();
    } else if (_Key == Stats::c_Life) {
        ApplyLife(_Value, _Modifier);
        RefreshLife();
    }
}

void CombatUnit::ApplyTotalLife(float _Value, ModifierType _Modifier) {
    const float before = GetStat(Stats::c_TotalLife);
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_TotalLife, _Value, _Modifier);
    const float after = GetStat(Stats::c_TotalLife);
    // Life follows the change in the effective maximum. From 100 to 150, 60 life becomes 110; from
    // 100 to 50, 40 life would become -10 and is held at 0. Nothing on this path calls Die.
    if (after != before) {
        GameSystem::ApplyStatModifier(m_Stats, Stats::c_Life, after - before, ModifierType::OFFSET, true, 0.f,
                                      after);
    }
}

void CombatUnit::ApplyLife(float _Value, ModifierType _Modifier) {
    const float before = GetStat(Stats::c_Life);
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_Life, _Value, _Modifier, true, -FLT_MAX,
                                  GetStat(Stats::c_TotalLife));
    const float after = GetStat(Stats::c_Life);
    // Compares the life before and after, so healing a unit already at its maximum shows no
    // effect. The Ref from SpawnEffect is not kept, so the unit does not remove this effect
    // itself.
    if (_Modifier != ModifierType::OVERRIDE && after > before && !m_HealFX.empty()) {
        SpawnEffect(m_HealFX);
    }
}

void CombatUnit::ApplyTempStatModifier(StatName _Key, int _Identifier, float _Value, ModifierType _Modifier) {
    GameSystem::ApplyTempStatModifier(m_TempStats, _Key, _Identifier, _Value, _Modifier);
    TellTeamChange(_Key);
}

void CombatUnit::UnapplyTempStatModifier(StatName _Key, int _Identifier) {
    GameSystem::UnapplyTempStatModifier(m_TempStats, _Key, _Identifier);
    TellTeamChange(_Key);
}

void CombatUnit::TellTeamChange(StatName _Key) {
    if (_Key == Stats::c_EnemyTeamIndex) {
        m_EnemyTeamIndex = engine::TruncateToInt(GetStat(Stats::c_EnemyTeamIndex));
    }
    if (_Key != Stats::c_AllyTeamIndex) {
        return;
    }
    // The cached index must be updated before the registry is told, since the registry files the
    // unit by GetTeamIndex(). It is told even when the truncated value stays the same, as from 1.0
    // to 1.5.
    m_TeamIndex = engine::TruncateToInt(GetStat(Stats::c_AllyTeamIndex));
    if (CombatManager* manager = CombatManager::Instance()) {
        manager->OnUnitTeamChanged(*this);
    }
}

float CombatUnit::GetLifePercent() const {
    const float totalLife = GetStat(Stats::c_TotalLife);
    // A fraction, not a percentage: 30 of 120 gives 0.25. It can be negative after a killing hit.
    return totalLife > 0.f ? GetStat(Stats::c_Life) / totalLife : 0.f;
}

bool CombatUnit::IsOfPlayerTeam() const {
    return m_TeamIndex == c_PlayerTeam;
}

glm::vec3 CombatUnit::TextPosition(const CombatUnit* _From) const {
    // With a source the text starts at the aim point, half the height up; without one, as for burn
    // ticks, it starts at the unit's own position.
    return _From != nullptr ? GetTarget(_From->GetTransform().GetPosition()) : GetTransform().GetPosition();
}

void CombatUnit::ShowFloatingText(const std::string& _Text, const glm::vec4& _Color,
                                  const glm::vec3& _WorldPos) const {
    UIFeedbacksView* view = UIFeedbacksView::Instance();
    if (view == nullptr) {
        return;
    }
    // Without a camera (a bare test scene) the world position stands in for the screen point.
    const engine::Camera* camera = engine::Camera::Main();
    const glm::vec3 screenPoint = camera != nullptr ? camera->WorldToScreenPoint(_WorldPos) : _WorldPos;
    view->PlayTextFeedback(_Text, _Color, screenPoint, c_TextOffset);
}

engine::Ref<engine::Component> CombatUnit::SpawnEffect(const std::string& _Template) {
    if (_Template.empty()) {
        return {};
    }
    engine::Component* effect =
        engine::CurrentContext().templates.Instantiate(GetScene(), _Template, &GetTransform());
    if (effect == nullptr) {
        return {};
    }
    engine::Transform& transform = effect->GetGameObject().GetTransform();
    // Set after the effect is attached to the unit, so the template's own placement does not
    // count.
    transform.SetPosition(GetTransform().GetPosition());
    transform.SetRotation(glm::identity<glm::quat>());
    return engine::Ref<engine::Component>(effect);
}

void CombatUnit::DestroyEffect(engine::Ref<engine::Component>& _Instance) {
    if (engine::Component* effect = _Instance.Get()) {
        GetScene().Destroy(effect->GetGameObject());
    }
    // Emptied even if the effect was already gone, so the next Slow or Burn can show a new one.
    _Instance = {};
}

} // namespace game
