#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "game/cards/CardManager.h"
#include "game/core/FSMManager.h"
#include "game/core/GameContent.h"
#include "game/core/GameManager.h"
#include "game/core/Preload.h"
#include "game/enemies/EnemyUnitManager.h"
#include "game/grid/Raft.h"
#include "game/progression/AllyUnitManager.h"
#include "game/progression/ChestOpeningView.h"
#include "game/progression/CurrencyManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/SkillTreeManager.h"
#include "game/tutorial/TutoManager.h"
#include "game/ui/EndView.h"
#include "game/ui/PanelUI_Combat.h"
#include "game/ui/UIFeedbacksView.h"
#include "game/world/Enviro.h"

#include <vector>

namespace game {

namespace {

/// Creates a switched-off object with one component of type T.
template <class T>
T& CreateInactive(engine::Scene& _Scene, const char* _Name, std::vector<engine::GameObject*>& _Created) {
    engine::GameObject& object = _Scene.CreateGameObject(_Name);
    object.SetActive(false);
    _Created.push_back(&object);
    return object.AddComponent<T>();
}

} // namespace

void BuildPreloadScene(engine::Scene& _Scene) {
    _Scene.CreateGameObject("Preload").AddComponent<Preload>();
}

void BuildGameScene(engine::Scene& _Scene) {
    const GameSceneValues& values = Content().gameScene;
    std::vector<engine::GameObject*> created;

    CreateInactive<FSMManager>(_Scene, "FSMManager", created);
    CreateInactive<SaveManager>(_Scene, "SaveManager", created);
    CreateInactive<CurrencyManager>(_Scene, "CurrencyManager", created);
    CreateInactive<SkillTreeManager>(_Scene, "SkillTreeManager", created);
    CreateInactive<AllyUnitManager>(_Scene, "AllyUnitManager", created);
    CreateInactive<EnemyUnitManager>(_Scene, "EnemyUnitManager", created).SetWaveCount(values.m_WaveCount);
    CreateInactive<CardManager>(_Scene, "CardManager", created);
    CreateInactive<TutoManager>(_Scene, "TutoManager", created).SetIntroSaveKey(values.m_IntroSaveKey);
    CreateInactive<Enviro>(_Scene, "Enviro", created);
    CreateInactive<Raft>(_Scene, "Raft", created);
    CreateInactive<PanelUI_Combat>(_Scene, "PanelUI_Combat", created);
    CreateInactive<UIFeedbacksView>(_Scene, "UIFeedbacksView", created);
    CreateInactive<EndView>(_Scene, "EndView", created);
    CreateInactive<ChestOpeningView>(_Scene, "ChestOpeningView", created);
    CreateInactive<GameManager>(_Scene, "GameManager", created);

    for (engine::GameObject* object : created) {
        object->SetActive(true);
    }
}

} // namespace game
