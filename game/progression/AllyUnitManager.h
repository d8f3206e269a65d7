#pragma once

#include "engine/core/Ref.h"
#include "game/core/SingletonMB.h"
#include "game/progression/ChestShardableReward.h"
#include "game/ui/PreparationView.h"

#include <string>
#include <vector>

namespace game {

class AllyUnitData;
class CombatUnit;
class CombatUnit_Ally;
class AllyUnitUI;
class PanelButtonUI;
class PanelUI_Upgrade;

/// The player's collection of ally unit kinds: it unlocks the start kinds on their first creation and
/// places them on the four deck slots, builds the deck of a fight from the slots, hands out chest shards,
/// levels kinds up, equips kinds on slots, unlocks the kinds the skill tree gives, and spawns the fighting
/// units of the grid's unit objects. All collection state lives in the save store.
/// It keeps the upgrade panel of the preparation screen (its slots, its blocks of kinds, the unit popup)
/// and the panel button's badge current; the panel's buttons come back here.
class AllyUnitManager : public SingletonMB<AllyUnitManager> {
public:
    using SingletonMB::SingletonMB;

    /// The first kind in load order with that key, or nullptr.
    AllyUnitData* GetAllyUnit(const std::string& _Key) const;
    /// Every kind, in load order; the content's, given when the scene is built.
    const std::vector<AllyUnitData*>& GetAllyUnits() const { return m_RawAllyUnits; }
    void SetAllyUnits(std::vector<AllyUnitData*> _Kinds) { m_RawAllyUnits = std::move(_Kinds); }

    /// Builds the deck of the fight: the kind on each deck slot in slot order. Free slots, slots whose
    /// key names no loaded kind and a kind already in the deck are skipped, so the deck can hold fewer
    /// than four kinds.
    void OnGameLoaded();
    /// The deck of the current fight, in slot order.
    const std::vector<AllyUnitData*>& GetDeck() const { return m_Deck; }
    /// The kind's index in the deck, or -1.
    int GetDeckIndex(const AllyUnitData& _AllyUnitData) const;
    /// Draws a deck index uniformly, gives back its kind through _AllyUnitData and returns the index;
    /// -1 (and no kind) when the deck is empty.
    int PickRandomFromDeck(AllyUnitData*& _AllyUnitData) const;

    /// The first kind in load order that is unlocked and has the shards for its next level, or nullptr.
    AllyUnitData* GetFirstUpgradableAllyUnit() const;
    /// One of the deck slots holds the kind's key.
    bool IsAllyUnitEquiped(const AllyUnitData& _AllyUnitData) const;
    /// At least one kind is unlocked.
    bool CanGiveAllyUnitShard() const;

    /// Hands out the won stacks of shards, each stack to a uniformly drawn unlocked kind, stores the
    /// shards, flushes the store (with whatever else is pending) and returns one reward per kind that
    /// received shards, in load order. Nothing is given when no kind is unlocked.
    std::vector<ChestShardableReward> EarnAllyUnitShards(int _ShardStackCount);
    /// Unlocks a kind the skill tree gives: it takes the first free deck slot (a full deck stays as it
    /// is) and the "New Unit" popup is queued. The purchase that calls this flushes.
    void UnlockAllyUnit(AllyUnitData& _AllyUnit);

    /// A kind's entry tapped: a waiting equip ends and the unit popup shows the kind.
    void OnAllyUnitButton(AllyUnitData& _AllyUnit);
    /// The upgrade button of the unit popup: levels the kind up when it has the shards (not flushed).
    void OnAllyUnitUpgradeButton(AllyUnitData& _AllyUnit);
    /// The equip button of the unit popup: the popup closes, and an unlocked kind not yet on a slot waits
    /// for a tap on one of the slots, whose equip buttons show.
    void OnAllyUnitEquipButton(AllyUnitData& _AllyUnit);
    /// A slot's equip button: the waiting kind moves onto slot _Index (leaving any other slot it held,
    /// replacing the kind the slot held), the store is flushed and the equip ends. Nothing happens when
    /// no equip is pending or the index is not a slot.
    void OnAllyUnitSlotEquipButton(int _Index);
    /// Ends a pending equip; run when a kind is tapped and when the preparation screen leaves the
    /// upgrade panel.
    void CancelEquipAllyUnit();
    bool IsEquipingAllyUnit() const { return m_IsEquipingAllyUnit; }
    const AllyUnitData* GetPendingEquipAllyUnit() const { return m_PendingEquipAllyUnit; }

    /// What the slot entries of the upgrade panel show: the kind on each slot, nullptr for a free slot or
    /// a key that names no loaded kind (a kind removed from the content).
    std::vector<AllyUnitData*> GetSlotAllyUnits() const;
    /// Recomputes what the upgrade panel shows: the kind on each slot, every entry, and its button's badge,
    /// on when an unlocked kind can level up.
    void RefreshUpgradeUI();
    /// The kind's entry in the upgrade panel's blocks, or nullptr.
    AllyUnitUI* GetAllyUnitUI(const AllyUnitData& _AllyUnitData) const;
    /// Leaving the upgrade panel ends a waiting equip.
    void OnPanelChanged(PreparationView::Panel _Panel);
    bool IsUpgradeNotifShown() const { return m_UpgradeNotifShown; }

    /// Creates one fighting unit of the kind: larger by half per merge level, with its model, the stats of
    /// its level and merge level, playing for the player's team.
    CombatUnit_Ally* SpawnUnit(const AllyUnitData& _AllyUnit, int _AllyUnitIndex, int _MergeLevel);

    /// The callbacks every spawned unit gets; neither does anything.
    void OnAllyDamageTaken(CombatUnit& _Unit, float _Damage);
    void OnAllyDie(CombatUnit& _Unit);

protected:
    /// Loads the kinds, joins the loading of the fight, unlocks the start kinds and builds the deck.
    void Awake() override;

private:
    /// Unlocks every start kind not yet unlocked, placing the first ones on the slots from 0; flushes
    /// when anything was unlocked.
    void UnlockStartAllyUnits();
    /// Registers the panel's four slots and its blocks: the unlocked kinds, then the locked ones under
    /// "Locked", each sorted by their order.
    void InitUpgradeUI();
    void ShowSlotEquipButtons(bool _Show) const;
    void RefreshPopup() const;

    std::vector<AllyUnitData*> m_RawAllyUnits;
    engine::Ref<PanelUI_Upgrade> m_UpgradePanel;
    engine::Ref<PanelButtonUI> m_UpgradePanelButton;
    bool m_IsEquipingAllyUnit = false;
    AllyUnitData* m_PendingEquipAllyUnit = nullptr;
    bool m_UpgradeNotifShown = false;
    std::vector<AllyUnitData*> m_Deck;
};

} // namespace game
