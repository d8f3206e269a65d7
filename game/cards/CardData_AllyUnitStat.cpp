/*
 * Implements a card that changes the stats of one unit kind of the deck, or of all of them. Picks
 * are counted per deck position, and a position whose count has reached the limit is closed. Init
 * draws one of the open positions into m_AllyUnitIndex, which Select, GetPickKey, the icon and the
 * description then rely on, so it has to run before them for each offer. Select changes both the
 * units in combat and the deck's kinds.
 */
#include "game/cards/CardData_AllyUnitStat.h"

#include "engine/core/EngineContext.h"
#include "engine/math/Rounding.h"
#include "engine/resources/JsonReader.h"
#include "game/cards/CardData_BaseStat.h"
#include "game/cards/CardManager.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatUnit_Raft.h"
#include "game/core/Constants.h"
#include "game/grid/Raft.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"

#include <algorithm>

namespace game {

namespace {

/// The player's team, whose units the card raises.
constexpr int c_PlayerTeam = 0;

const std::vector<AllyUnitData*>& Deck() {
    // Gives the function something lasting to refer to when there is no manager, as it returns a
    // reference.
    static const std::vector<AllyUnitData*> c_NoDeck;
    const AllyUnitManager* allies = AllyUnitManager::Instance();
    return allies != nullptr ? allies->GetDeck() : c_NoDeck;
}

std::string PositionKey(const std::string& _Key, int _Position) {
    // Key "Power" at position 2 gives "Power_2", so every position has its own pick count.
    return _Key + "_" + std::to_string(_Position);
}

} // namespace

std::vector<int> CardData_AllyUnitStat::OpenDeckPositions() const {
    const CardManager* cards = CardManager::Instance();
    std::vector<int> open;
    // Positions past c_DeckAllyUnitCount are ignored even if the deck is longer.
    const int deckSize = std::min(static_cast<int>(Deck().size()), Constants::c_DeckAllyUnitCount);
    for (int position = 0; position < deckSize; ++position) {
        const int picks = cards != nullptr ? cards->GetPickCount(PositionKey(m_Key, position)) : 0;
        // With a limit of 2 and picks of 2, 0 and 1, positions 1 and 2 are open.
        if (IsUnderLimit(picks, m_MaxPickPerUnit)) {
            open.push_back(position);
        }
    }
    return open;
}

bool CardData_AllyUnitStat::IsElligible() const {
    return !OpenDeckPositions().empty();
}

void CardData_AllyUnitStat::Init() {
    const std::vector<int> open = OpenDeckPositions();
    // With nothing open, the index from an earlier draw stays as it is.
    if (!open.empty()) {
        // The random number is an index into the open list, not a deck position: with open holding
        // 1 and 2, drawing 0 selects position 1.
        m_AllyUnitIndex = open[static_cast<std::size_t>(
            engine::CurrentContext().random.Range(0, static_cast<int>(open.size())))];
    }
}

void CardData_AllyUnitStat::Select() {
    const CombatManager* combat = CombatManager::Instance();
    const Raft* raft = Raft::Instance();
    const CombatUnit* raftUnit = raft != nullptr ? raft->GetCombatUnit() : nullptr;
    const std::vector<AllyUnitData*>& deck = Deck();
    for (const CardStatModifier& modifier : m_StatModifiers) {
        if (combat != nullptr) {
            for (const engine::Ref<CombatUnit>& unit : combat->GetUnits(c_PlayerTeam)) {
                // Skips empty references and the raft's own unit, which is in the same team list.
                // For a card on one kind it also skips units of other positions; the position is
                // stored as a float stat, hence the conversion before comparing.
                if (!unit || unit.Get() == raftUnit ||
                    (!m_OnAllUnits &&
                     engine::TruncateToInt(unit->GetStat(Stats::c_AllyUnitIndex)) != m_AllyUnitIndex)) {
                    continue;
                }
                modifier.Apply(*unit);
            }
        }
        // Units created later in the chapter get the change from their kind.
        for (std::size_t position = 0; position < deck.size(); ++position) {
            // Deck entries may be null. The index compared here is the same one the units carry in
            // their stat, so both loops reach the same kind.
            if (deck[position] != nullptr &&
                (m_OnAllUnits || static_cast<int>(position) == m_AllyUnitIndex)) {
                deck[position]->AddInGameStatModifier(AllyUnitData::c_CardModifierKey, modifier.m_StatKey,
                                                      modifier.m_Value, modifier.m_ModifierType);
            }
        }
    }
}

std::string CardData_AllyUnitStat::GetPickKey() const {
    return PositionKey(m_Key, m_AllyUnitIndex);
}

const AllyUnitData* CardData_AllyUnitStat::ChosenKind() const {
    const std::vector<AllyUnitData*>& deck = Deck();
    // Guards against an index outside the deck, for instance when the deck is empty; callers must
    // handle nullptr.
    return m_AllyUnitIndex >= 0 && m_AllyUnitIndex < static_cast<int>(deck.size())
               ? deck[static_cast<std::size_t>(m_AllyUnitIndex)]
               : nullptr;
}

std::string CardData_AllyUnitStat::GetIcon() const {
    if (m_OnAllUnits) {
        return m_AllUnitsIcon;
    }
    const AllyUnitData* kind = ChosenKind();
    return kind != nullptr ? kind->m_Icon : std::string();
}

glm::vec4 CardData_AllyUnitStat::GetIconColor() const {
    // White leaves the sprite's colours unchanged, for a card on all units as well as for one
    // without a kind.
    const AllyUnitData* kind = m_OnAllUnits ? nullptr : ChosenKind();
    return kind != nullptr ? kind->m_BlockColor : glm::vec4(1.f);
}

std::string CardData_AllyUnitStat::GetDesc() const {
    std::string text = m_RawDesc;
    if (!m_OnAllUnits) {
        // Without a kind, "{UnitName}" stays in the text.
        if (const AllyUnitData* kind = ChosenKind()) {
            text = ReplaceAll(text, "{UnitName}", kind->m_DisplayName);
        }
    }
    return FormatCardStats(std::move(text), m_StatModifiers);
}

CardData_AllyUnitStat CardData_AllyUnitStat::Read(const engine::JsonReader& _Reader) {
    CardData_AllyUnitStat card;
    card.ReadCardFields(_Reader);
    card.m_MaxPickPerUnit = ReadPickLimit(_Reader, "m_MaxPickPerUnit");
    card.m_OnAllUnits = _Reader.Required<bool>("m_OnAllUnits");
    card.m_AllUnitsIcon = _Reader.Optional<std::string>("m_AllUnitsIcon", "");
    // The icon is read as optional because only a card on all units shows it; for that card, an
    // empty one is reported here.
    if (card.m_OnAllUnits && card.m_AllUnitsIcon.empty()) {
        _Reader.Child("m_AllUnitsIcon").Fail("the icon of a card on every unit kind");
    }
    card.m_StatModifiers = ReadCardStatModifiers(_Reader);
    return card;
}

} // namespace game
