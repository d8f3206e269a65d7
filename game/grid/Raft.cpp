/*
 * Lays the raft's planks, sets up its combat unit and animates the whole thing. Configure hands
 * over the parts, Awake waits for the chapter's loaded event, and OnGameLoaded then sets the
 * stats, hooks up the life display and starts the rocking. Planks live in two places that must
 * stay in step: a map from cell key to plank for lookups, and a list of keys that remembers the
 * laying order. Death ends the life subscription, tells the listeners and starts the break-up,
 * which walks that list.
 */
#include "game/grid/Raft.h"

#include "engine/math/Rounding.h"
#include "engine/math/TimedProgress.h"
#include "game/combat/CombatUnit_Ally.h"
#include "game/combat/CombatUnit_Raft.h"
#include "game/core/Chapter.h"
#include "game/core/Constants.h"
#include "game/grid/RaftSlot.h"
#include "game/progression/SkillTreeManager.h"
#include "game/ui/ProgressionView.h"

#include <algorithm>

namespace game {

namespace {

using GameEvent = engine::Callback<>;

/// A float drawn in [_Range.x, _Range.y].
float DrawIn(const glm::vec2& _Range) {
    return engine::CurrentContext().random.Range(_Range.x, _Range.y);
}

} // namespace

void Raft::Configure(CombatUnit_Raft* _CombatUnit, engine::Transform* _SlotContainer,
                     engine::Transform* _FoamContainer, engine::Transform* _TopLeftCorner,
                     const Settings& _Settings) {
    // Only stores the parts. OnGameLoaded and CreateSlot read them later, so this has to run
    // before either of them.
    m_CombatUnit = _CombatUnit;
    m_SlotContainer = _SlotContainer;
    m_FoamContainer = _FoamContainer;
    m_TopLeftCorner = _TopLeftCorner;
    m_Settings = _Settings;
}

void Raft::Awake() {
    if (Chapter* game = Chapter::NeededBy<Raft>()) {
        Subscribe(*game, game->onGameLoaded, GameEvent::Bind<&Raft::OnGameLoaded>(this));
    }
}

void Raft::OnGameLoaded() {
    CombatUnit_Raft* unit = m_CombatUnit.Get();
    // Without a combat unit the raft gets neither stats nor rocking.
    if (unit == nullptr) {
        return;
    }
    unit->Init();
    const SkillTreeManager* skillTree = SkillTreeManager::Instance();
    // With no skill tree the factor is 1, which leaves the base life as it is.
    const float factor = skillTree != nullptr ? skillTree->GetStatFactor(Constants::c_StatRaftLife) : 1.f;
    const float totalLife = static_cast<float>(Constants::c_RaftLifeBase) * factor;
    // Life is rounded to a whole number, with ties going to the even neighbour: a product of 112.5
    // gives 112 and 113.5 gives 114.
    unit->ApplyStatModifier(Stats::c_TotalLife, static_cast<float>(engine::RoundHalfToEven(totalLife)),
                            ModifierType::OVERRIDE);
    unit->ApplyStatModifier(Stats::c_Speed, m_Settings.m_Speed, ModifierType::OVERRIDE);
    unit->ApplyStatModifier(Stats::c_Range, m_Settings.m_Range, ModifierType::OVERRIDE);
    // Held in a member so that OnDie can end it. It is made after the stat changes above, so the
    // explicit RefreshLife below is what shows the starting life.
    m_LifeRefresh =
        engine::Subscription(*unit, unit->onRefreshLife, GameEvent::Bind<&Raft::RefreshLife>(this));
    unit->Play(0, 1, CombatUnit::OnDamageTaken::Bind<&Raft::OnDamageTaken>(this),
               CombatUnit::OnDie::Bind<&Raft::OnDie>(this));
    RefreshLife();
    StartSequence(RockingSequence());
}

void Raft::CreateSlot(glm::ivec2 _Coords) {
    engine::Transform* container = m_SlotContainer.Get();
    // A cell that already has its plank is left alone, so repeated calls neither stack planks nor
    // add a second key to the laying order.
    if (HasSlot(_Coords) || container == nullptr || m_Settings.m_RaftSlotPrefabs.empty()) {
        return;
    }
    const glm::vec3 corner = m_TopLeftCorner ? m_TopLeftCorner->GetPosition() : GetTransform().GetPosition();
    const std::vector<std::string>& prefabs = m_Settings.m_RaftSlotPrefabs;
    const std::string& prefab = prefabs[static_cast<size_t>(
        engine::CurrentContext().random.Range(0, static_cast<int>(prefabs.size())))];
    // The corner's world y gives the plank's local z: the grid's rows run down the screen, the raft's
    // planks run back along the stream.
    const float x = corner.x + m_Settings.m_SlotSize * static_cast<float>(_Coords.x);
    // With the corner at (-2.2, 2.75) and a slot size of 1.1, cell (2, 1) gets x = -2.2 + 2.2 = 0
    // and z = 2.75 - 1.1 = 1.65.
    const float z = corner.y - m_Settings.m_SlotSize * static_cast<float>(_Coords.y);
    RaftSlot* slot = engine::CurrentContext().templates.Instantiate<RaftSlot>(GetScene(), prefab, container);
    // Nothing has been recorded yet, so HasSlot stays false for this cell and a later call can try
    // again.
    if (slot == nullptr) {
        return;
    }
    slot->GetTransform().SetLocalPosition({x, 0.f, z});
    // Foam and trail hang under the foam container, not under the plank, so the rocking of the
    // slot container does not tilt them. Either may come back as nullptr, which the plank accepts.
    engine::GameObject* foam = CreateFoam(m_Settings.m_FoamPrefab, {x, 0.05f, z});
    engine::GameObject* trail = CreateFoam(m_Settings.m_FoamTrailPrefab, {x, 0.05f, z});
    slot->Init(foam, trail);
    // The map entry and the order entry are added together; BreakUpSequence relies on every listed
    // key being in the map. Cell (2, 1) has key 2001, and keys stay distinct as long as rows lie
    // between 0 and 999.
    m_RaftSlots[GetSlotKey(_Coords)] = slot;
    m_SlotOrder.push_back(GetSlotKey(_Coords));
}

engine::GameObject* Raft::CreateFoam(const std::string& _Template, const glm::vec3& _LocalPosition) {
    // An empty template name means that this piece of foam is not wanted.
    if (_Template.empty() || !m_FoamContainer) {
        return nullptr;
    }
    engine::Component* foam =
        engine::CurrentContext().templates.Instantiate(GetScene(), _Template, m_FoamContainer.Get());
    if (foam == nullptr) {
        return nullptr;
    }
    foam->GetTransform().SetLocalPosition(_LocalPosition);
    return &foam->GetGameObject();
}

bool Raft::HasSlot(glm::ivec2 _Coords) const {
    return m_RaftSlots.contains(GetSlotKey(_Coords));
}

RaftSlot* Raft::GetSlot(glm::ivec2 _Coords) const {
    const auto found = m_RaftSlots.find(GetSlotKey(_Coords));
    return found != m_RaftSlots.end() ? found->second.Get() : nullptr;
}

CombatUnit_Ally* Raft::GetUnit(glm::ivec2 _Coords) const {
    const RaftSlot* slot = GetSlot(_Coords);
    // The plank stores a general CombatUnit, so a unit of another kind yields nullptr here, just
    // like an empty or absent plank.
    return slot != nullptr ? dynamic_cast<CombatUnit_Ally*>(slot->GetUnit()) : nullptr;
}

void Raft::EquipUnit(glm::ivec2 _Coords, CombatUnit_Ally* _Unit, bool _IsMerge) {
    RaftSlot* slot = GetSlot(_Coords);
    if (slot == nullptr) {
        return;
    }
    // Clearing only makes the plank forget its unit: the unit itself is not touched and no effect
    // is played.
    if (_Unit == nullptr) {
        slot->ClearUnit();
        return;
    }
    slot->SetUnit(*_Unit, true);
    const std::string& effect = _IsMerge ? m_Settings.m_AllyUpgradeFX : m_Settings.m_AllyPoofFX;
    // Created without a parent and placed by world position, so the effect does not rock with the
    // planks.
    if (engine::Component* fx = engine::CurrentContext().templates.Instantiate(GetScene(), effect)) {
        fx->GetTransform().SetPosition(_Unit->GetTarget(slot->GetTransform().GetPosition()));
        fx->GetTransform().SetRotation(glm::identity<glm::quat>());
    }
}

void Raft::RefreshLife() {
    const CombatUnit_Raft* unit = m_CombatUnit.Get();
    ProgressionView* view = ProgressionView::Instance();
    // Either side may be absent, in which case nothing is shown. This lets the life event, the
    // damage callback and OnGameLoaded call it without checks of their own.
    if (unit != nullptr && view != nullptr) {
        view->RefreshLife(unit->GetStat(Stats::c_Life), unit->GetStat(Stats::c_TotalLife));
    }
}

void Raft::OnDamageTaken(CombatUnit& /*_Unit*/, float /*_Offset*/) {
    RefreshLife();
}

void Raft::OnDie(CombatUnit& /*_Unit*/) {
    // The wreck shows no more life changes.
    m_LifeRefresh.Reset();
    onDead.Raise();
    StartSequence(BreakUpSequence());
}

engine::Sequence Raft::RockingSequence() {
    // The legs alternate between the two sides of level: with a maximum of 2 degrees, one leg may
    // end at 1.3 and the next at -0.8. Each waits for the one before it to finish.
    for (;;) {
        co_await RockingLeg(0.f, m_Settings.m_MaxZRotation);
        co_await RockingLeg(-m_Settings.m_MaxZRotation, 0.f);
    }
}

engine::Sequence Raft::RockingLeg(float _MinAngle, float _MaxAngle) {
    engine::Transform* container = m_SlotContainer.Get();
    if (container == nullptr) {
        co_return;
    }
    // Starting from the current rotation joins the legs without a jump, whatever angle the last
    // one drew.
    const glm::quat from = container->GetLocalRotation();
    const float angle = engine::CurrentContext().random.Range(_MinAngle, _MaxAngle);
    const glm::quat to = glm::angleAxis(glm::radians(angle), glm::vec3(0.f, 0.f, 1.f));
    const float duration = DrawIn(m_Settings.m_RotationDurationRange);
    float progress = 0.f;
    while (progress < 1.f) {
        progress = engine::AdvanceProgress(progress, engine::CurrentContext().time.GetDeltaTime(), duration);
        // The weight must stay between 0 and 1, because glm::lerp asserts that range for
        // quaternions. The interpolated quaternion is shorter than unit length, hence the
        // normalize below.
        const float weight = engine::ClampedWeight(m_Settings.m_RotationCurve, progress);
        // While the game stands still the raft does too; its planks need not be placed again.
        if (const glm::quat rotation = glm::normalize(glm::lerp(from, to, weight));
            rotation != container->GetLocalRotation()) {
            container->SetLocalRotation(rotation);
        }
        co_await engine::NextFrame{};
    }
}

engine::Sequence Raft::BreakUpSequence() {
    // The keys, not the planks: the order they were laid in.
    const std::vector<int> order = m_SlotOrder;
    for (const int key : order) {
        // The key is known to be in the map, so the index operator adds no entry. The reference
        // itself may be empty, and such a plank is skipped.
        if (RaftSlot* slot = m_RaftSlots[key].Get()) {
            slot->Explode();
        }
        // A new pause is drawn after each plank, the last included. With the default range, 12
        // planks take about 1.2 to 3 seconds.
        co_await engine::WaitSeconds{DrawIn(m_Settings.m_ExplodeDurationRange)};
    }
}

} // namespace game
