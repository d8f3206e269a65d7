/*
 * Takes a chapter from loading to its rewards. Awake reads the chapter from the save, dresses the
 * world and subscribes to the raft, the enemies and the phase changes; Start then enters the
 * preparation or goes straight into play. From there events drive it: a dead raft or a cleared
 * last wave only changes the phase, and the phase handler ends the chapter. EndChapter computes
 * the rewards, has them stored and then shows the end screen.
 */
#include "game/scenes/GameManager.h"

#include "engine/math/Rounding.h"
#include "game/cards/CardManager.h"
#include "game/core/Constants.h"
#include "game/core/FSMManager.h"
#include "game/enemies/EnemyUnitManager.h"
#include "game/grid/Raft.h"
#include "game/progression/AllyUnitManager.h"
#include "game/progression/CurrencyManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/SkillTreeManager.h"
#include "game/tutorial/TutoManager.h"
#include "game/ui/ChestOpeningView.h"
#include "game/ui/EndView.h"
#include "game/ui/PanelUI_Combat.h"
#include "game/ui/PreparationView.h"
#include "game/world/Enviro.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

using PhaseCallback = FSMManager::OnGamePhaseChangedCallback;

PhaseCallback PhaseHandler(GameManager* _Manager) {
    return PhaseCallback::Bind<&GameManager::OnGamePhaseChanged>(_Manager);
}

} // namespace

void GameManager::Awake() {
    engine::EngineContext& context = engine::CurrentContext();
    context.time.SetTargetFrameRate(60);
    context.input.SetMultiTouchEnabled(false);
    ResetSpeed();

    // SetEnviros accepts any order, while LoadEnviro picks by position, so the sort must come
    // first. Environments with the same m_Order end up in no guaranteed order.
    std::sort(m_Enviros.begin(), m_Enviros.end(),
              [](const EnviroData& _A, const EnviroData& _B) { return _A.m_Order < _B.m_Order; });

    const SaveManager* save = SaveManager::Instance();
    // Remembers the progress found in the save; EndChapter compares the finished chapter with it
    // before moving the progress on.
    m_LastChapterIndex = save != nullptr ? save->GetChapter() : 0;
    m_ChapterIndex = m_LastChapterIndex;
    LoadEnviro();

    const PreparationView* preparation = PreparationView::Instance();
    if (PanelUI_Combat* panel = preparation != nullptr ? preparation->GetCombatPanel() : nullptr) {
        m_Panel = panel;
        // Chapters count from 0 inside the game and from 1 on screen.
        panel->SetChapter("Chapter " + std::to_string(m_ChapterIndex + 1));
    }

    if (Raft* raft = Raft::Instance()) {
        Subscribe(*raft, raft->onDead, Raft::OnDead::CallbackType::Bind<&GameManager::OnRaftDead>(this));
    }
    if (EnemyUnitManager* enemies = EnemyUnitManager::Instance()) {
        Subscribe(*enemies, enemies->onAllEnemyDead,
                  EnemyUnitManager::OnAllEnemyDead::CallbackType::Bind<&GameManager::OnAllEnemyDead>(this));
    }
    Subscribe(FSMManager::onGamePhaseChanged(), PhaseHandler(this));
}

// Picks the environment by remainder: with three of them, chapter index 7 takes index 1. It needs
// m_ChapterIndex set and m_Enviros sorted.
void GameManager::LoadEnviro() {
    if (m_Enviros.empty()) {
        // The content check refuses this; a game started anyway plays without surroundings.
        engine::LogError("There is no environment in the folder \"Enviros\"");
        return;
    }
    // Environments repeat once the chapters outnumber them.
    const EnviroData& enviro = m_Enviros[static_cast<size_t>(m_ChapterIndex) % m_Enviros.size()];
    engine::CurrentContext().fogColor = enviro.m_FogColor;
    if (Enviro* world = Enviro::Instance()) {
        world->Init(enviro);
    }
}

void GameManager::Start() {
    onInitStarted.Raise();
    const TutoManager* tutorial = TutoManager::Instance();
    // Without a tutorial manager the intro counts as done, so the game opens on the preparation
    // screen.
    const bool introDone = tutorial == nullptr || tutorial->IsInGameTutoDone();
    if (introDone) {
        if (FSMManager* fsm = FSMManager::Instance()) {
            fsm->ChangePhase(GamePhase::PREPARATION);
        }
    } else {
        // A first-time player skips the preparation screen.
        OnPlayButton();
    }
    onInitDone.Raise();
}

void GameManager::OnGamePhaseChanged(GamePhase /*_oldPhase*/, GamePhase _newPhase) {
    switch (_newPhase) {
    case GamePhase::SUCCESS:
    case GamePhase::FAILURE:
        // The rewards are computed and stored before onGameFinished is raised, so its listeners
        // can already read them through the getters.
        EndChapter(_newPhase == GamePhase::SUCCESS);
        onGameFinished.Raise();
        break;
    case GamePhase::GAME:
        // The first wave opens with the same two events, in the same order, that OnAllEnemyDead
        // raises for the later ones.
        onWaveTransition.Raise();
        onWaveStarted.Raise();
        engine::CurrentContext().analytics.ReportGameStarted(m_ChapterIndex);
        onGameStarted.Raise();
        break;
    case GamePhase::PREPARATION:
        break;
    }
}

void GameManager::OnAllEnemyDead(int _WaveIndex) {
    // Turns the index into a count: clearing wave 2 means three waves won. EndChapter uses it for
    // the share paid on a defeat.
    m_WonWaveCount = _WaveIndex + 1;
    const EnemyUnitManager* enemies = EnemyUnitManager::Instance();
    const int waveCount = enemies != nullptr ? enemies->GetWaveCount() : 0;
    onWaveFinished.Raise();
    // With five waves, index 4 is the last. Without an enemy manager the count is 0 and any
    // cleared wave ends the chapter.
    if (_WaveIndex >= waveCount - 1) {
        if (FSMManager* fsm = FSMManager::Instance()) {
            fsm->ChangePhase(GamePhase::SUCCESS);
        }
        // Leaves before the card choice and the next wave's events, which must not follow the end
        // of the chapter.
        return;
    }
    // The next wave is prepared and started while the card choice holds the time scale at 0.
    if (CardManager* cards = CardManager::Instance()) {
        cards->ShowChoice();
    }
    onWaveTransition.Raise();
    onWaveStarted.Raise();
}

void GameManager::OnRaftDead() {
    if (FSMManager* fsm = FSMManager::Instance()) {
        fsm->ChangePhase(GamePhase::FAILURE);
    }
}

void GameManager::EndChapter(bool _Won) {
    const int chapter = m_ChapterIndex;
    engine::CurrentContext().analytics.ReportGameFinished(_Won, 0, chapter);

    const SkillTreeManager* skillTree = SkillTreeManager::Instance();
    const float factor = skillTree != nullptr ? skillTree->GetStatFactor(Constants::c_StatSCReward) : 1.f;
    const float baseReward =
        factor * static_cast<float>(Constants::c_LevelSCRewardBase + Constants::c_LevelSCRewardInc * chapter);
    // An exact half goes to the even neighbour: 12.5 pays 12 and 13.5 pays 14.
    const int reward = engine::RoundHalfToEven(static_cast<double>(baseReward));
    const int shards = Constants::c_LevelShardRewardBase + Constants::c_LevelShardRewardInc * chapter;

    SaveManager* save = SaveManager::Instance();
    int wonReward = reward;
    int wonShards = shards;
    if (_Won) {
        // The saved chapter advances only when the chapter won is the one read from the save in
        // Awake.
        if (chapter == m_LastChapterIndex && save != nullptr) {
            save->SetChapter(chapter + 1);
        }
    } else {
        const EnemyUnitManager* enemies = EnemyUnitManager::Instance();
        const int waveCount = enemies != nullptr ? enemies->GetWaveCount() : 0;
        // A chapter without waves cannot have been partly won: no share of the reward.
        const float share =
            waveCount > 0 ? static_cast<float>(m_WonWaveCount) / static_cast<float>(waveCount) : 0.f;
        // A defeat pays for the waves cleared, rounded down: one wave of four with a reward of 50
        // gives 12.5, so 12, and 10 shards give 2.
        wonReward = engine::FloorToInt(share * static_cast<float>(reward));
        wonShards = engine::FloorToInt(share * static_cast<float>(shards));
    }
    // A negative stat factor could push the reward below 0; the getter then reports 0, and the
    // branch below pays nothing.
    m_SoftReward = std::max(wonReward, 0);

    EndView* endView = EndView::Instance();
    if (wonReward > 0) {
        if (endView != nullptr) {
            endView->EnableRewardPanel(true);
            endView->RegisterReward(GameCurrencyType::Soft, wonReward);
        }
        if (CurrencyManager* currencies = CurrencyManager::Instance()) {
            // Has to come before StoreChapterEnd, whose flush is meant to include this currency.
            currencies->EarnCurrency(GameCurrencyType::Soft, wonReward, false, false, glm::vec3(0.f));
        }
    } else if (endView != nullptr) {
        endView->EnableRewardPanel(false);
    }

    const float stacks = static_cast<float>(wonShards) / static_cast<float>(Constants::c_ShardStackCount) +
                         std::numeric_limits<float>::denorm_min();
    // Only full stacks count. If a stack were 10 shards, 25 shards would give two stacks and the
    // other 5 would not be granted.
    m_WonShardStackCount = engine::FloorToInt(stacks);
    // Needs the stack count just set, and must run before the chest is shown, because
    // OnOpenChestButton plays the rewards it fills in.
    StoreChapterEnd();

    ChestOpeningView* chest = ChestOpeningView::Instance();
    if (m_WonShardStackCount > 0) {
        if (endView != nullptr) {
            // The continue button is held back while there is a chest to open; without a chest it
            // is enabled at once.
            endView->EnableContinueButton(false);
        }
        if (chest != nullptr) {
            chest->Show();
        }
    } else if (endView != nullptr) {
        endView->EnableContinueButton(true);
    }
    if (endView != nullptr) {
        endView->Init(_Won);
        endView->Show();
    }
}

void GameManager::StoreChapterEnd() {
    // The next chapter, the soft currency and the chest's shards reach the store in one flush, so a game
    // that dies on the end screen keeps all of them or none. The shards are drawn here rather than when
    // the chest opens; the chest's show then plays what was stored.
    AllyUnitManager* allies = AllyUnitManager::Instance();
    if (m_WonShardStackCount > 0 && allies != nullptr) {
        // No ForceSave follows in this branch: the single flush is left to this call. Without an
        // ally unit manager the other branch still saves the chapter and the currency.
        m_ChestRewards = allies->EarnAllyUnitShards(m_WonShardStackCount);
    } else if (SaveManager* save = SaveManager::Instance()) {
        save->ForceSave();
    }
}

void GameManager::OnOpenChestButton() {
    if (ChestOpeningView* chest = ChestOpeningView::Instance()) {
        // The shards were drawn in StoreChapterEnd; this only hands that result to the view.
        chest->Play(m_ChestRewards);
    }
}

} // namespace game
