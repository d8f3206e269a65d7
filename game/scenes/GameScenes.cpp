/*
 * Builds the preload scene, which is a single component, and the game scene, which is made from
 * the loaded content. In the game scene the interface, the managers, the raft and the camera
 * object are created first and given their values and links to each other. The list of created
 * objects is then switched on in one pass, in the order of creation. That order matters, because
 * managers look up views and other managers when they wake.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshModel.h"
#include "game/cards/CardManager.h"
#include "game/combat/CombatManager.h"
#include "game/content/GameContent.h"
#include "game/core/FSMManager.h"
#include "game/core/Preload.h"
#include "game/enemies/EnemyUnitManager.h"
#include "game/grid/ChoiceManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/InputManager.h"
#include "game/grid/Raft.h"
#include "game/grid/RaftValues.h"
#include "game/progression/AllyUnitManager.h"
#include "game/progression/CurrencyManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/SkillTreeManager.h"
#include "game/scenes/GameManager.h"
#include "game/tutorial/TutoChoiceKey.h"
#include "game/tutorial/TutoManager.h"
#include "game/tutorial/TutoStep_Intro.h"
#include "game/tutorial/TutoStep_Upgrade.h"
#include "game/ui/UiTemplates.h"
#include "game/world/Enviro.h"
#include "game/world/MainCamera.h"
#include "game/world/SoundManager.h"
#include "game/world/VibrationManager.h"

#include <array>
#include <utility>
#include <vector>

namespace game {

namespace {

/// Creates a switched-off object with one component of type T.
template <class T>
T& CreateInactive(engine::Scene& _Scene, const char* _Name, std::vector<engine::GameObject*>& _Created) {
    engine::GameObject& object = _Scene.CreateGameObject(_Name);
    // Done before the component is added, so the component joins an inactive object and the caller
    // can still set its values.
    object.SetActive(false);
    // The final pass of BuildGameScene switches on what is in this list; a root object missing
    // from it would stay off.
    _Created.push_back(&object);
    return object.AddComponent<T>();
}

/// The address of every item of _Items, in order.
template <class Items>
auto PointersTo(Items& _Items) {
    // The pointer type follows the container: a const one gives pointers to const items. The
    // pointers hold only as long as the container is not resized.
    std::vector<decltype(&*_Items.begin())> pointers;
    for (auto& item : _Items) {
        pointers.push_back(&item);
    }
    return pointers;
}

/// Each sound's least interval between two plays, in the order of SoundId; none when the sounds did not load.
std::array<float, c_SoundCount> MinSoundIntervals(const SoundContent& _Sounds) {
    std::array<float, c_SoundCount> intervals{};
    // Stops at the shorter of the two lists, and the rest keep 0: with three loaded effects for
    // five sounds, the last two have no least interval.
    for (std::size_t index = 0; index < intervals.size() && index < _Sounds.effects.size(); ++index) {
        intervals[index] = _Sounds.effects[index].m_MinInterval;
    }
    return intervals;
}

} // namespace

void BuildPreloadScene(engine::Scene& _Scene) {
    _Scene.CreateGameObject("Preload").AddComponent<Preload>();
}

void BuildGameScene(engine::Scene& _Scene) {
    // A reference to the shared content, not a copy. Objects of the scene receive pointers into
    // it, so its lists must stay in place while the scene lives.
    GameContent& content = Content();
    const GameSceneValues& values = content.gameScene;
    std::vector<engine::GameObject*> created;
    // Card modifiers last for the chapter in which they were gained.
    for (AllyUnitData& kind : content.allyUnits) {
        // The kinds belong to the content, which outlives a scene, so without this the modifiers
        // of the last chapter would carry over into the next.
        kind.ClearInGameStatModifiers();
    }

    // The interface first, so its views exist before the managers that fill them look for them.
    engine::GameObject& interface = _Scene.CreateGameObject("Interface");
    interface.SetActive(false);
    created.push_back(&interface);
    // Instantiated under the switched-off interface object, so the views wait for the final pass
    // like the managers do.
    engine::CurrentContext().templates.Instantiate(_Scene, c_GameInterfaceTemplate,
                                                   &interface.GetTransform());

    CreateInactive<FSMManager>(_Scene, "FSMManager", created);
    CreateInactive<SaveManager>(_Scene, "SaveManager", created);
    CreateInactive<CombatManager>(_Scene, "CombatManager", created);
    CurrencyManager& currencies = CreateInactive<CurrencyManager>(_Scene, "CurrencyManager", created);
    currencies.SetIcons(values.m_ILCRewardIcon, values.m_SCRewardIcon);
    currencies.SetRewardUITarget(values.m_RewardUITarget);
    SkillTreeManager& skillTree = CreateInactive<SkillTreeManager>(_Scene, "SkillTreeManager", created);
    skillTree.SetStats(content.skillTreeStats);
    skillTree.SetSteps(content.skillTreeSteps);
    // The manager gets the addresses of the loaded kinds. The unlocking steps point to loaded
    // kinds as well, so a purchase acts on the object the manager knows.
    CreateInactive<AllyUnitManager>(_Scene, "AllyUnitManager", created)
        .SetAllyUnits(PointersTo(content.allyUnits));
    EnemyUnitManager& enemies = CreateInactive<EnemyUnitManager>(_Scene, "EnemyUnitManager", created);
    enemies.SetGeneration(values.m_EnemyGenDistance, values.m_EnemyGenXRange, values.m_EnemyGenCurve,
                          values.m_EnemyGenNoiseRange);
    // as_const makes these pointers to const levels: the enemy manager can read the loaded levels
    // but not change them.
    enemies.SetEnemyLevels(PointersTo(std::as_const(content.enemies.levels)));
    CreateInactive<CardManager>(_Scene, "CardManager", created).SetRawCards(CardsOf(content.cards));
    TutoManager& tuto = CreateInactive<TutoManager>(_Scene, "TutoManager", created);
    // The tutorial steps are children of the tutorial manager's object. They are not put in the
    // list of created objects, and depend on their parent being switched on.
    TutoStep_Intro& intro =
        _Scene.CreateGameObject("TutoStep_Intro", &tuto.GetTransform()).AddComponent<TutoStep_Intro>();
    intro.SetSaveKey(values.m_IntroSaveKey);
    intro.SetSettings(values.m_Intro);
    tuto.SetIntro(&intro, values.m_IntroILCBonus);
    // Each prepared board is resolved once from its keys and given to both the tutorial and the
    // choice manager, so the two work from the same choices.
    const ScriptedBoard introFirst =
        ResolveTutoChoices(values.m_IntroFirstChoices, TutoChoiceKindsOf(content));
    const ScriptedBoard introSecond =
        ResolveTutoChoices(values.m_IntroSecondChoices, TutoChoiceKindsOf(content));
    tuto.SetIntroChoices(introFirst, introSecond);
    TutoStep_Upgrade& upgrade =
        _Scene.CreateGameObject("TutoStep_Upgrade", &tuto.GetTransform()).AddComponent<TutoStep_Upgrade>();
    upgrade.SetSaveKey(values.m_UpgradeSaveKey);
    upgrade.SetSettings(values.m_Upgrade);
    tuto.SetUpgrade(&upgrade);
    Enviro& enviro = CreateInactive<Enviro>(_Scene, "Enviro", created);
    enviro.SetWaterChunk(values.m_WaterChunk);
    enviro.SetEnviroStartZ(values.m_EnviroStartZ);
    enviro.SetEnviroDistance(values.m_EnviroDistance);
    // The sun hangs under the surroundings object and is likewise absent from the list. Its
    // rotation is stored in degrees and converted here.
    engine::GameObject& sun = _Scene.CreateGameObject("Sun", &enviro.GetTransform());
    sun.GetTransform().SetRotation(engine::RotationFromDegrees(values.m_SunRotation));
    engine::Light& light = sun.AddComponent<engine::Light>();
    light.SetIntensity(values.m_SunIntensity);
    enviro.SetSun(&light);
    CreateInactive<VibrationManager>(_Scene, "VibrationManager", created)
        .SetMinFrequencies(values.m_MinLightFrequency, values.m_MinMediumFrequency,
                           values.m_MinHardFrequency);
    SoundManager& sounds = CreateInactive<SoundManager>(_Scene, "SoundManager", created);
    sounds.SetMaxSoundsPerFrame(values.m_MaxSoundsPerFrame);
    sounds.SetMinIntervals(MinSoundIntervals(content.sounds));
    // The raft comes from its own function instead of CreateInactive, so it is added to the list
    // by hand. Its place before GameManager matters, as GameManager::Awake looks it up to
    // subscribe to its death.
    created.push_back(&CreateRaft(_Scene, values.m_Raft).GetGameObject());
    MainCamera& cameras = CreateInactive<MainCamera>(_Scene, "MainCamera", created);
    // Both cameras are children of the MainCamera object and are handed to it before it is
    // switched on.
    engine::Camera& worldCamera = values.m_WorldCamera.Create(_Scene, &cameras.GetTransform());
    engine::Camera& gridCamera = values.m_GridCamera.Create(_Scene, &cameras.GetTransform());
    cameras.SetCameras(&worldCamera, &gridCamera);
    cameras.SetFollow(values.m_CameraPosOffset, values.m_CameraRot);
    CreateInactive<GridManager>(_Scene, "GridManager", created)
        .SetGridPrefab(values.m_GridPrefab, values.m_GridPos);
    ChoiceManager& choices = CreateInactive<ChoiceManager>(_Scene, "ChoiceManager", created);
    choices.SetValues(values.m_Choice);
    choices.SetRawNewSlots(PointersTo(std::as_const(content.newSlots)));
    choices.SetRawBonuses(ObjectBonusKinds(content.objectBonuses));
    // The board deals the intro's prepared boards until the tutorial says the intro is done.
    const auto introDone = [tutorial = engine::Ref<TutoManager>(&tuto)] {
        // Asked afresh on each call, through a Ref instead of a plain pointer. A tutorial manager
        // that is gone counts as a finished intro, the same answer GameManager::Start gives.
        const TutoManager* manager = tutorial.Get();
        return manager == nullptr || manager->IsInGameTutoDone();
    };
    choices.SetIntro(introDone, introFirst, introSecond);
    CreateInactive<InputManager>(_Scene, "InputManager", created);
    // Created last so that it is switched on last: its Awake looks for the save manager, the
    // preparation view, the raft and the enemy manager, and quietly skips those it does not find.
    CreateInactive<GameManager>(_Scene, "GameManager", created).SetEnviros(content.enviros);

    // Runs only after all values are set. An object that looks for another while waking must be
    // created after it above.
    for (engine::GameObject* object : created) {
        object->SetActive(true);
    }
}

} // namespace game
