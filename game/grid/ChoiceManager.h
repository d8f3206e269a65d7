#pragma once

#include "engine/core/Ref.h"
#include "game/core/SingletonMB.h"
#include "game/grid/ChoiceBoard.h"
#include "game/grid/ChoiceValues.h"
#include "game/grid/ScriptedChoice.h"
#include "game/progression/GameCurrencyType.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace game {

class AllyUnitData;
class ChoiceItem;
class GridGPNewSlotData;
class GridGPObjectData;

/// Owns the choice board of the fight and deals its offers: a random set when the fight starts and on
/// every reroll, or the intro's two scripted sets while the intro is not done. A reroll costs in-level
/// currency, 10 × 1.2 to the power of the rerolls bought in this fight, rounded half to even.
class ChoiceManager : public SingletonMB<ChoiceManager> {
public:
    using SingletonMB::SingletonMB;

    /// Set on the scene object: the board's template and position, the deal size and the board's values.
    void SetValues(const ChoiceValues& _Values) { m_Values = _Values; }
    /// The new-slot pieces and the bonus object kinds a random deal draws from; the content's, given
    /// when the scene is built.
    void SetRawNewSlots(std::vector<const GridGPNewSlotData*> _Pieces) { m_RawNewSlots = std::move(_Pieces); }
    void SetRawBonuses(std::vector<const GridGPObjectData*> _Bonuses) { m_RawBonuses = std::move(_Bonuses); }
    /// The intro's two prepared boards (the first, and the one after its reroll) and whether the intro is
    /// done, asked each time the board deals; handed over by the scene from the tutorial. Without them
    /// the board always deals at random.
    void SetIntro(std::function<bool()> _IsIntroDone, ScriptedBoard _First, ScriptedBoard _Second);

    /// Creates the board, shows the first price and deals the first set.
    void OnGameStarted();
    /// Clears the board.
    void OnGameFinished();
    /// A change of the in-level currency shows the price anew.
    void OnCurrencyChanged(GameCurrencyType _CurrencyType);

    /// The player asks for a reroll: a light haptic, then, when affordable, the price is paid and a new
    /// set dealt.
    void OnRerollButton();
    /// Deals a random set: first an ally unit object, then per item an ally unit object, a new-slot
    /// piece or a bonus object with equal chance, shuffled.
    void Reroll();
    /// Deals the intro's first scripted set before any reroll, the second after, in authored order.
    void RerollTuto();

    int GetRerollPrice() const;
    int GetRerollIndex() const { return m_RerollIndex; }
    /// The reroll button shows the price and can be pressed when the player has enough.
    void RefreshRerollButton() const;

    /// Each creates an entity of the kind at the scene root and returns its board handle (nullptr when
    /// the kind's template cannot be built).
    ChoiceItem* CreateGridObjectUnit(AllyUnitData& _UnitData, int _UnitIndex);
    ChoiceItem* CreateNewSlot(const GridGPNewSlotData& _NewSlotData);
    ChoiceItem* CreateObjectBonus(const GridGPObjectData& _ObjectBonusData);

    // The board's operations; each does nothing before the fight.
    void AttachToBoard(ChoiceItem& _Item, float _XPos);
    void DetachFromBoard(ChoiceItem& _Item);
    void ReorganizeItems(bool _Immediatly);
    glm::vec3 GetBoardPos() const;
    /// The board's items, left to right (empty before the fight).
    const ChoiceBoard::ItemList& GetItems() const;
    ChoiceBoard* GetBoard() const { return m_ChoiceBoard.Get(); }

protected:
    /// Takes the content's kinds and joins the game and currency events.
    void Awake() override;

private:
    bool IsIntroDone() const;
    void DealOneRandomItem(std::vector<ChoiceItem*>& _Items, bool _First);
    ChoiceItem* CreateUnitFromDeck();
    ChoiceItem* CreateScripted(const ScriptedChoice& _Choice);

    ChoiceValues m_Values;
    int m_RerollIndex = 0;
    /// The reroll price worked out for m_PricedRerollIndex: the board hint asks for it every frame.
    mutable int m_PricedRerollIndex = -1;
    mutable int m_RerollPrice = 0;
    engine::Ref<ChoiceBoard> m_ChoiceBoard;
    std::vector<const GridGPNewSlotData*> m_RawNewSlots;
    std::vector<const GridGPObjectData*> m_RawBonuses;
    std::function<bool()> m_IsIntroDone;
    ScriptedBoard m_IntroFirstBoard;
    ScriptedBoard m_IntroSecondBoard;
};

} // namespace game
