/*
 * Runs the enemy waves of a chapter in answer to the chapter's events. Loading picks a level, each
 * wave transition draws a layout and resets the kill counters, and the wave's start spawns the
 * prepared spots after a delay. Every spawned unit reports its death back here, where it is paid
 * for and counted. The last death of a wave moves m_WaveIndex on, and the next transition, the
 * stat scaling and the wave counter all read that index. A transition therefore has to come before
 * the start of its wave.
 */
#include "game/enemies/EnemyUnitManager.h"

#include "engine/math/Rounding.h"
#include "game/combat/CombatUnit_Enemy.h"
#include "game/core/Chapter.h"
#include "game/core/Constants.h"
#include "game/core/SoundRequests.h"
#include "game/enemies/EnemyGeneration.h"
#include "game/enemies/EnemyStats.h"
#include "game/grid/Raft.h"
#include "game/progression/CurrencyManager.h"
#include "game/ui/ProgressionView.h"
#include "game/world/VibrationManager.h"

namespace game {

namespace {

using GameEvent = engine::Callback<>;

/// A uniformly drawn element of a list that is not empty.
template <class T>
const T& Draw(const std::vector<T>& _List) {
    // Relies on the integer Range leaving out its upper bound; otherwise the index could equal the
    // size.
    return _List[static_cast<size_t>(
        engine::CurrentContext().random.Range(0, static_cast<int>(_List.size())))];
}

} // namespace

// The curve and the noise are used when a wave is laid out, the distance and the x range only when
// its enemies spawn. A call between the two changes the current wave in part.
void EnemyUnitManager::SetGeneration(float _Distance, float _XRange, engine::Curve _Curve,
                                     float _NoiseRange) {
    m_EnemyGenDistance = _Distance;
    m_EnemyGenXRange = _XRange;
    m_EnemyGenCurve = std::move(_Curve);
    m_EnemyGenNoiseRange = _NoiseRange;
}

void EnemyUnitManager::Awake() {
    if (Chapter* game = Chapter::NeededBy<EnemyUnitManager>()) {
        Subscribe(*game, game->onGameLoaded, GameEvent::Bind<&EnemyUnitManager::OnGameLoaded>(this));
        Subscribe(*game, game->onWaveTransition, GameEvent::Bind<&EnemyUnitManager::OnWaveTransition>(this));
        Subscribe(*game, game->onWaveStarted, GameEvent::Bind<&EnemyUnitManager::OnWaveStarted>(this));
    }
}

int EnemyUnitManager::GetWaveCount() const {
    return m_PickedEnemyLevel != nullptr ? static_cast<int>(m_PickedEnemyLevel->m_LayoutGroups.size()) : 0;
}

// The draw replaces a level set earlier with PickEnemyLevel, so a forced level has to be set after
// this has run.
void EnemyUnitManager::OnGameLoaded() {
    const Chapter* game = Chapter::Instance();
    m_ChapterIndex = game != nullptr ? game->GetChapterIndex() : 0;
    std::vector<const EnemyLevelData*> eligible;
    for (const EnemyLevelData* level : m_EnemyLevels) {
        if (level->IsElligible(m_ChapterIndex)) {
            eligible.push_back(level);
        }
    }
    // The content check makes sure every chapter has a level; without one the chapter has no waves.
    m_PickedEnemyLevel = eligible.empty() ? nullptr : Draw(eligible);
}

void EnemyUnitManager::OnWaveTransition() {
    // This also guards the pointer used below: with no level picked the wave count is 0, so every
    // index from 0 returns here.
    if (m_WaveIndex >= GetWaveCount()) {
        return;
    }
    const EnemyLevelData::LayoutGroup& group =
        m_PickedEnemyLevel->m_LayoutGroups[static_cast<size_t>(m_WaveIndex)];
    if (group.m_Layouts.empty()) {
        return;
    }
    const EnemyLayoutData& layout = *Draw(group.m_Layouts);
    m_GenSpots = GameSystem::GenerateEnemyGenSpots(layout, m_EnemyGenCurve, m_EnemyGenNoiseRange);
    m_EnemyKillCount = 0;
    m_EnemyTotalCount = static_cast<int>(m_GenSpots.size());
}

void EnemyUnitManager::OnWaveStarted() {
    RefreshWaveUI();
    StartSequence(SpawnSequence());
}

engine::Sequence EnemyUnitManager::SpawnSequence() {
    // The first wave has a delay of its own. The spots are read only after the wait, so they are
    // the ones current at that time.
    co_await engine::WaitSeconds{m_WaveIndex == 0 ? Constants::c_StartDelay : Constants::c_WaveDelay};
    // Spawning may end the wave at once in odd content; work on a copy of the spots.
    const std::vector<EnemyGenSpot> spots = m_GenSpots;
    // There is no wait inside the loop, so the whole wave appears in one go, spread out by
    // distance alone.
    for (const EnemyGenSpot& spot : spots) {
        if (spot.m_EnemyData != nullptr) {
            SpawnUnit(*spot.m_EnemyData, spot.m_Distance);
        }
    }
}

CombatUnit_Enemy* EnemyUnitManager::SpawnUnit(const EnemyUnitData& _EnemyUnit, float _Distance) {
    const Raft* raft = Raft::Instance();
    const glm::vec3 raftPosition = raft != nullptr ? raft->GetTransform().GetPosition() : glm::vec3(0.f);
    const float x = engine::CurrentContext().random.Range(-m_EnemyGenXRange, m_EnemyGenXRange);
    // Depth is measured from the raft but x is centred on world 0. With the raft at z 0 and the
    // default distance of 40, a spot at 25 spawns at z 65.
    const glm::vec3 position{x, raftPosition.y, raftPosition.z + m_EnemyGenDistance + _Distance};
    auto* enemy =
        engine::CurrentContext().templates.Instantiate<CombatUnit_Enemy>(GetScene(), _EnemyUnit.m_UnitPrefab);
    if (enemy == nullptr) {
        return nullptr;
    }
    enemy->GetTransform().SetPosition(position);
    enemy->GetTransform().SetRotation(glm::identity<glm::quat>());
    enemy->CreateModel(_EnemyUnit.GetModelPrefab(m_ChapterIndex));
    enemy->Init();
    GameSystem::ApplyEnemyUnitStats(_EnemyUnit, *enemy, m_ChapterIndex, m_WaveIndex);
    // Deaths reach OnEnemyDie through the callbacks given here, so the model and the stats, the
    // reward among them, are in place beforehand.
    enemy->Play(1, 0, CombatUnit::OnDamageTaken::Bind<&EnemyUnitManager::OnEnemyDamageTaken>(this),
                CombatUnit::OnDie::Bind<&EnemyUnitManager::OnEnemyDie>(this));
    return enemy;
}

void EnemyUnitManager::OnEnemyDamageTaken(CombatUnit& /*_Unit*/, float /*_Damage*/) {}

void EnemyUnitManager::OnEnemyDie(CombatUnit& _Unit) {
    if (VibrationManager* haptics = VibrationManager::Instance()) {
        haptics->PlayLightHaptic();
    }
    RequestSound(SoundId::EnemyDeath);
    if (CurrencyManager* currencies = CurrencyManager::Instance()) {
        // The reward comes from the unit's own stat, which ApplyEnemyUnitStats wrote at spawn, and
        // is rounded back to whole coins.
        const int reward = engine::RoundHalfToEven(_Unit.GetStat(Constants::c_StatILCReward));
        currencies->EarnCurrency(GameCurrencyType::InLevel, reward, true, true,
                                 _Unit.GetTransform().GetPosition());
    }
    // Counted before the event goes out, so a listener that asks for the kill count already sees
    // this kill.
    ++m_EnemyKillCount;
    onEnemyDead.Raise(_Unit);
    if (m_EnemyKillCount < m_EnemyTotalCount) {
        RefreshWaveUI();
        return;
    }
    // The index moves on before the event, so a listener that begins the next transition at once
    // lays out the right wave. Clearing wave 0 sets the index to 1 and raises the event with 0.
    const int clearedWave = m_WaveIndex;
    m_WaveIndex = clearedWave + 1;
    onAllEnemyDead.Raise(clearedWave);
}

void EnemyUnitManager::RefreshWaveUI() const {
    ProgressionView* view = ProgressionView::Instance();
    if (view == nullptr) {
        return;
    }
    // The index counts from 0 and the text from 1: index 2 of ten waves reads "Wave 3/10".
    view->SetWaveText("Wave " + std::to_string(m_WaveIndex + 1) + "/" + std::to_string(GetWaveCount()));
    // Before a layout is drawn the total is 0, and the bar is shown empty instead of dividing by
    // it.
    view->SetWaveFill(m_EnemyTotalCount > 0
                          ? static_cast<float>(m_EnemyKillCount) / static_cast<float>(m_EnemyTotalCount)
                          : 0.f);
}

} // namespace game
