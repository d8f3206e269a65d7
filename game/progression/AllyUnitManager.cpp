/*
 * Runs the player's collection of ally unit kinds, from unlocking them to spawning the units that
 * fight. The slot keys in the save store decide who is equipped: GetSlotAllyUnits turns them into
 * kinds, OnGameLoaded turns those into the deck, and RefreshUpgradeUI shows them on the panel.
 * Changes to unlocks, shards, levels or slots are followed by RefreshUpgradeUI, while the deck
 * follows only at the next OnGameLoaded. Equipping takes two taps: the popup's button stores a
 * waiting kind, then a slot's button places it, unless CancelEquipAllyUnit drops it first.
 */
#include "game/progression/AllyUnitManager.h"

#include "game/core/Chapter.h"
#include "game/core/Constants.h"
#include "game/core/SoundRequests.h"

#include "game/combat/CombatUnit_Ally.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitStats.h"
#include "game/progression/SaveManager.h"
#include "game/stats/UnitStatAssembly.h"
#include "game/ui/AllyUnitBlockUI.h"
#include "game/ui/AllyUnitPopup.h"
#include "game/ui/AllyUnitSlotUI.h"
#include "game/ui/AllyUnitUI.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PanelUI_Upgrade.h"
#include "game/ui/PopupManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

namespace {

using LoadedCallback = Chapter::OnGameStateChanged::CallbackType;

constexpr const char* c_NewUnitHeader = "New Unit";
/// The header of the block of kinds not unlocked yet.
constexpr const char* c_LockedHeader = "Locked";

/// The shards held plus the amount, stopping at the largest integer.
int AddShards(int _Held, int _Amount) {
    // Adding in 64 bits keeps the sum from overflowing before it is capped: 2147483640 held plus
    // 20 gives 2147483647, not a negative count.
    const std::int64_t sum = static_cast<std::int64_t>(_Held) + _Amount;
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

} // namespace

void AllyUnitManager::Awake() {
    // Without a preparation view both references stay empty, and the panel code below returns
    // early on them.
    if (const PreparationView* preparation = PreparationView::Instance()) {
        m_UpgradePanel = engine::Ref<PanelUI_Upgrade>(preparation->GetUpgradePanel());
        m_UpgradePanelButton = engine::Ref<PanelButtonUI>(preparation->GetUpgradeButton());
    }
    if (Chapter* game = Chapter::NeededBy<AllyUnitManager>()) {
        Subscribe(*game, game->onGameLoaded, LoadedCallback::Bind<&AllyUnitManager::OnGameLoaded>(this));
    }
    if (PreparationView* preparation = PreparationView::Instance()) {
        Subscribe(
            *preparation, preparation->onPanelChanged,
            PreparationView::OnPanelChanged::CallbackType::Bind<&AllyUnitManager::OnPanelChanged>(this));
    }
    // The order matters: the blocks are split by unlock state once, so the start kinds are
    // unlocked first, and the refresh fills slot entries that InitUpgradeUI has to register
    // before.
    UnlockStartAllyUnits();
    InitUpgradeUI();
    RefreshUpgradeUI();
    // A scene without a game manager (a test's) still has a deck to draw from.
    OnGameLoaded();
}

void AllyUnitManager::UnlockStartAllyUnits() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) {
        return;
    }
    int slot = 0;
    bool unlocked = false;
    // Kinds already unlocked are passed over, so once all start kinds are unlocked a later run
    // leaves the player's slots alone.
    for (AllyUnitData* kind : m_RawAllyUnits) {
        if (!kind->m_UnlockAtStart || kind->IsUnlocked()) {
            continue;
        }
        kind->Unlock();
        unlocked = true;
        // The first start kinds fill the slots from 0, whatever they held; the others wait unplaced.
        if (slot < Constants::c_DeckAllyUnitCount) {
            save->SetAllyUnitOnSlot(slot, kind->m_Key);
            ++slot;
        }
    }
    // One flush after the loop covers all unlocks and slot changes together; a run that unlocked
    // nothing writes nothing.
    if (unlocked) {
        save->ForceSave();
    }
}

void AllyUnitManager::InitUpgradeUI() {
    PanelUI_Upgrade* panel = m_UpgradePanel.Get();
    if (panel == nullptr) {
        return;
    }
    for (int slot = 0; slot < Constants::c_DeckAllyUnitCount; ++slot) {
        panel->RegisterSlot();
    }
    std::vector<AllyUnitData*> unlocked;
    std::vector<AllyUnitData*> locked;
    for (AllyUnitData* kind : m_RawAllyUnits) {
        (kind->IsUnlocked() ? unlocked : locked).push_back(kind);
    }
    // std::sort is not stable, so kinds that share an m_Order may appear in either order; distinct
    // values are needed for a fixed layout.
    const auto byOrder = [](const AllyUnitData* _A, const AllyUnitData* _B) {
        return _A->m_Order < _B->m_Order;
    };
    std::sort(unlocked.begin(), unlocked.end(), byOrder);
    std::sort(locked.begin(), locked.end(), byOrder);
    // The unlocked block has no header and is registered even when empty, whereas the locked one
    // appears only if it has kinds to show.
    if (AllyUnitBlockUI* block = panel->RegisterBlock(false, "")) {
        for (AllyUnitData* kind : unlocked) {
            block->RegisterAllyUnit(*kind);
        }
    }
    if (!locked.empty()) {
        if (AllyUnitBlockUI* block = panel->RegisterBlock(true, c_LockedHeader)) {
            for (AllyUnitData* kind : locked) {
                block->RegisterAllyUnit(*kind);
            }
        }
    }
}

AllyUnitUI* AllyUnitManager::GetAllyUnitUI(const AllyUnitData& _AllyUnitData) const {
    const PanelUI_Upgrade* panel = m_UpgradePanel.Get();
    return panel != nullptr ? panel->GetAllyUnitUI(_AllyUnitData) : nullptr;
}

void AllyUnitManager::OnPanelChanged(PreparationView::Panel _Panel) {
    // Arriving on the upgrade panel keeps a waiting equip, because its slot buttons are on that
    // panel.
    if (_Panel != PreparationView::Panel::UPGRADE) {
        CancelEquipAllyUnit();
    }
}

void AllyUnitManager::OnAllyUnitButton(AllyUnitData& _AllyUnit) {
    // A kind tapped while another waits for a slot ends that wait, so the slot buttons do not stay
    // on behind the popup.
    CancelEquipAllyUnit();
    if (AllyUnitPopup* popup = AllyUnitPopup::Instance()) {
        popup->Init(_AllyUnit);
        popup->Show();
    }
}

void AllyUnitManager::ShowSlotEquipButtons(bool _Show) const {
    const PanelUI_Upgrade* panel = m_UpgradePanel.Get();
    for (int slot = 0; panel != nullptr && slot < Constants::c_DeckAllyUnitCount; ++slot) {
        if (AllyUnitSlotUI* entry = panel->GetSlotUI(slot)) {
            entry->EnableEquipButton(_Show);
        }
    }
}

// A popup that has not been given a kind yet is left alone, as it has nothing to redraw.
void AllyUnitManager::RefreshPopup() const {
    if (AllyUnitPopup* popup = AllyUnitPopup::Instance();
        popup != nullptr && popup->GetAllyUnitData() != nullptr) {
        popup->Refresh();
    }
}

AllyUnitData* AllyUnitManager::GetAllyUnit(const std::string& _Key) const {
    const auto found = std::find_if(m_RawAllyUnits.begin(), m_RawAllyUnits.end(),
                                    [&](const AllyUnitData* _Kind) { return _Kind->m_Key == _Key; });
    return found != m_RawAllyUnits.end() ? *found : nullptr;
}

std::vector<AllyUnitData*> AllyUnitManager::GetSlotAllyUnits() const {
    // The result has one entry per slot in every case, even without a save store, so callers may
    // index it by slot number.
    std::vector<AllyUnitData*> slots(Constants::c_DeckAllyUnitCount, nullptr);
    const SaveManager* save = SaveManager::Instance();
    if (save == nullptr) {
        return slots;
    }
    for (int slot = 0; slot < Constants::c_DeckAllyUnitCount; ++slot) {
        const std::string key = save->GetAllyUnitOnSlot(slot);
        slots[static_cast<std::size_t>(slot)] = key.empty() ? nullptr : GetAllyUnit(key);
    }
    return slots;
}

void AllyUnitManager::OnGameLoaded() {
    // Awake calls this directly and the game's loaded event can call it again, so the deck is
    // rebuilt from nothing rather than extended. Deck indices are not slot numbers: slots holding
    // A, nothing, B, A give the deck A, B, where B has index 1 although it sits on slot 2.
    m_Deck.clear();
    for (AllyUnitData* kind : GetSlotAllyUnits()) {
        // Only a damaged save holds a kind twice; it is drawn as often as any other.
        if (kind != nullptr && std::find(m_Deck.begin(), m_Deck.end(), kind) == m_Deck.end()) {
            m_Deck.push_back(kind);
        }
    }
}

int AllyUnitManager::GetDeckIndex(const AllyUnitData& _AllyUnitData) const {
    // Kinds are compared by address, so the argument has to be the loaded kind itself; a copy of
    // it yields -1.
    const auto found = std::find(m_Deck.begin(), m_Deck.end(), &_AllyUnitData);
    return found != m_Deck.end() ? static_cast<int>(found - m_Deck.begin()) : -1;
}

int AllyUnitManager::PickRandomFromDeck(AllyUnitData*& _AllyUnitData) const {
    if (m_Deck.empty()) {
        _AllyUnitData = nullptr;
        return -1;
    }
    // The drawn number indexes the deck directly, so the size is passed as a bound that is itself
    // never drawn. An empty deck has returned above, which keeps the range from being empty.
    const int index = engine::CurrentContext().random.Range(0, static_cast<int>(m_Deck.size()));
    _AllyUnitData = m_Deck[static_cast<size_t>(index)];
    return index;
}

AllyUnitData* AllyUnitManager::GetFirstUpgradableAllyUnit() const {
    const auto found =
        std::find_if(m_RawAllyUnits.begin(), m_RawAllyUnits.end(),
                     [](const AllyUnitData* _Kind) { return _Kind->IsUnlocked() && _Kind->IsUpgradable(); });
    return found != m_RawAllyUnits.end() ? *found : nullptr;
}

bool AllyUnitManager::IsAllyUnitEquiped(const AllyUnitData& _AllyUnitData) const {
    const SaveManager* save = SaveManager::Instance();
    if (save == nullptr) {
        return false;
    }
    for (int slot = 0; slot < Constants::c_DeckAllyUnitCount; ++slot) {
        // Slots store keys, not pointers, so the comparison goes by key and needs no lookup of the
        // kind.
        if (save->GetAllyUnitOnSlot(slot) == _AllyUnitData.m_Key) {
            return true;
        }
    }
    return false;
}

bool AllyUnitManager::CanGiveAllyUnitShard() const {
    return std::any_of(m_RawAllyUnits.begin(), m_RawAllyUnits.end(),
                       [](const AllyUnitData* _Kind) { return _Kind->IsUnlocked(); });
}

std::vector<ChestShardableReward> AllyUnitManager::EarnAllyUnitShards(int _ShardStackCount) {
    std::vector<AllyUnitData*> unlocked;
    std::copy_if(m_RawAllyUnits.begin(), m_RawAllyUnits.end(), std::back_inserter(unlocked),
                 [](const AllyUnitData* _Kind) { return _Kind->IsUnlocked(); });
    std::vector<ChestShardableReward> rewards;
    if (unlocked.empty()) {
        if (_ShardStackCount > 0) {
            engine::LogWarning("No ally unit is unlocked: the chest's shards have nobody to go to");
        }
        return rewards;
    }
    // Runs parallel to the unlocked list: amounts[i] collects what unlocked[i] wins. Stacks are
    // drawn independently, so with two kinds and the draws 0, 1, 0 the first kind gets two stacks,
    // the second one, and the caller receives two rewards instead of three.
    std::vector<int> amounts(unlocked.size(), 0);
    for (int stack = 0; stack < _ShardStackCount; ++stack) {
        const int index = engine::CurrentContext().random.Range(0, static_cast<int>(unlocked.size()));
        int& amount = amounts[static_cast<std::size_t>(index)];
        amount = AddShards(amount, Constants::c_ShardStackCount);
    }
    for (std::size_t index = 0; index < unlocked.size(); ++index) {
        if (amounts[index] <= 0) {
            continue;
        }
        AllyUnitData& kind = *unlocked[index];
        // The reward carries the amount won, while the stored count may rise by less once it
        // reaches the integer limit.
        rewards.push_back(ChestShardableReward{&kind, kind.m_BgColor, amounts[index]});
        kind.SetShardCount(AddShards(kind.GetShardCount(), amounts[index]));
    }
    if (SaveManager* save = SaveManager::Instance()) {
        save->ForceSave();
    }
    // New shards can make a kind upgradable, so the entries and the button's badge are recomputed.
    RefreshUpgradeUI();
    return rewards;
}

void AllyUnitManager::UnlockAllyUnit(AllyUnitData& _AllyUnit) {
    _AllyUnit.Unlock();
    if (SaveManager* save = SaveManager::Instance()) {
        for (int slot = 0; slot < Constants::c_DeckAllyUnitCount; ++slot) {
            // Only an empty key counts as free. A slot whose key names no loaded kind is shown as
            // free by GetSlotAllyUnits, yet it is not filled here.
            if (save->GetAllyUnitOnSlot(slot).empty()) {
                save->SetAllyUnitOnSlot(slot, _AllyUnit.m_Key);
                break;
            }
        }
    }
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->RegisterNewShardablePopup(c_NewUnitHeader, _AllyUnit.m_DisplayName, _AllyUnit.m_Icon);
    }
    RefreshUpgradeUI();
}

void AllyUnitManager::OnAllyUnitUpgradeButton(AllyUnitData& _AllyUnit) {
    // The button may be tapped without enough shards; nothing is then levelled, played or redrawn.
    if (!_AllyUnit.IsUpgradable()) {
        return;
    }
    _AllyUnit.LevelUp();
    RequestSound(SoundId::LevelUp);
    RefreshUpgradeUI();
    RefreshPopup();
}

void AllyUnitManager::OnAllyUnitEquipButton(AllyUnitData& _AllyUnit) {
    if (AllyUnitPopup* popup = AllyUnitPopup::Instance()) {
        popup->Hide();
    }
    // The popup is hidden before this check, so it closes even when the kind cannot be equipped.
    if (!_AllyUnit.IsUnlocked() || IsAllyUnitEquiped(_AllyUnit)) {
        return;
    }
    // The flag and the pointer are set together here and cleared together in CancelEquipAllyUnit;
    // the slot handler needs both.
    m_IsEquipingAllyUnit = true;
    m_PendingEquipAllyUnit = &_AllyUnit;
    ShowSlotEquipButtons(true);
}

void AllyUnitManager::OnAllyUnitSlotEquipButton(int _Index) {
    SaveManager* save = SaveManager::Instance();
    if (!m_IsEquipingAllyUnit || m_PendingEquipAllyUnit == nullptr || save == nullptr || _Index < 0 ||
        _Index >= Constants::c_DeckAllyUnitCount) {
        return;
    }
    const std::string& key = m_PendingEquipAllyUnit->m_Key;
    // One pass both places the kind and clears any other slot holding it, so it ends up on one
    // slot only. With A, B, C on slots 0 to 2 and D waiting, a tap on slot 1 leaves A, D, C. If
    // the slot already holds the kind, neither branch writes to it.
    for (int slot = 0; slot < Constants::c_DeckAllyUnitCount; ++slot) {
        const bool holds = save->GetAllyUnitOnSlot(slot) == key;
        if (holds && slot != _Index) {
            save->SetAllyUnitOnSlot(slot, "");
        } else if (!holds && slot == _Index) {
            // The kind the slot held simply leaves the deck.
            save->SetAllyUnitOnSlot(slot, key);
        }
    }
    save->ForceSave();
    CancelEquipAllyUnit();
    RefreshUpgradeUI();
}

void AllyUnitManager::CancelEquipAllyUnit() {
    // Callers run this on any kind tap or panel change, so without a waiting equip it returns
    // before touching the slot buttons.
    if (!m_IsEquipingAllyUnit) {
        return;
    }
    m_IsEquipingAllyUnit = false;
    m_PendingEquipAllyUnit = nullptr;
    ShowSlotEquipButtons(false);
}

void AllyUnitManager::RefreshUpgradeUI() {
    // Computed before the panel check, so IsUpgradeNotifShown stays correct in a scene without the
    // panel.
    m_UpgradeNotifShown = GetFirstUpgradableAllyUnit() != nullptr;
    PanelUI_Upgrade* panel = m_UpgradePanel.Get();
    if (panel == nullptr) {
        return;
    }
    const std::vector<AllyUnitData*> slots = GetSlotAllyUnits();
    for (int slot = 0; slot < Constants::c_DeckAllyUnitCount; ++slot) {
        if (AllyUnitSlotUI* entry = panel->GetSlotUI(slot)) {
            // A nullptr is passed on for a free slot, which clears the kind the entry showed
            // before.
            entry->SetAllyUnit(slots[static_cast<std::size_t>(slot)]);
        }
    }
    if (PanelButtonUI* button = m_UpgradePanelButton.Get()) {
        button->EnableNotif(m_UpgradeNotifShown);
    }
    panel->Refresh();
}

CombatUnit_Ally* AllyUnitManager::SpawnUnit(const AllyUnitData& _AllyUnit, int _AllyUnitIndex,
                                            int _MergeLevel) {
    auto* unit =
        engine::CurrentContext().templates.Instantiate<CombatUnit_Ally>(GetScene(), _AllyUnit.m_UnitPrefab);
    if (unit == nullptr) {
        return nullptr;
    }
    // Merge level 0 keeps the normal size, level 1 gives 1.5 and level 2 gives 2.
    unit->GetTransform().SetLocalScale(glm::vec3(1.f + 0.5f * static_cast<float>(_MergeLevel)));
    unit->CreateModel(_AllyUnit.m_ModelPrefab);
    unit->Init();
    // The stats are written after Init and before Play, so the unit starts fighting with its final
    // values.
    GameSystem::ApplyAllyUnitStats(_AllyUnit, *unit, _AllyUnitIndex, _MergeLevel);
    unit->Play(0, 1, CombatUnit::OnDamageTaken::Bind<&AllyUnitManager::OnAllyDamageTaken>(this),
               CombatUnit::OnDie::Bind<&AllyUnitManager::OnAllyDie>(this));
    return unit;
}

void AllyUnitManager::OnAllyDamageTaken(CombatUnit& /*_Unit*/, float /*_Damage*/) {}

void AllyUnitManager::OnAllyDie(CombatUnit& /*_Unit*/) {}

} // namespace game
