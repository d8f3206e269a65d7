#pragma once

#include "game/cards/CardData.h"
#include "game/cards/CardStatModifier.h"

#include <vector>

namespace game {

class AllyUnitData;

/// A card that raises stats of the ally units: of one kind of the deck (the offer picks which, among the
/// deck positions still under the card's per-unit limit) or of every kind. Units already on the raft get
/// the change at once, units placed later in the chapter when they are created.
class CardData_AllyUnitStat : public CardData {
public:
    /// Picks allowed per deck position; -1 means no limit.
    int m_MaxPickPerUnit = 1;
    /// The card acts on every kind of the deck.
    bool m_OnAllUnits = false;
    std::string m_AllUnitsIcon;
    std::vector<CardStatModifier> m_StatModifiers;
    /// The deck position this offer chose, set by Init.
    int m_AllyUnitIndex = 0;

    /// Some deck position is under the per-unit limit (cards on every kind count per position too).
    bool IsElligible() const override;
    /// Chooses, uniformly, one of the deck positions under the limit.
    void Init() override;
    void Select() override;
    /// The key and the chosen deck position: "key_2".
    std::string GetPickKey() const override;
    int GetMaxPickCount() const override { return m_MaxPickPerUnit; }
    /// The every-kind icon, or the icon of the chosen kind.
    std::string GetIcon() const override;
    /// The chosen kind's colour, so its icon reads as the kind (white on every kind).
    glm::vec4 GetIconColor() const override;
    /// "{UnitName}" becomes the chosen kind's name (unless on every kind), each "{stat}" its value.
    std::string GetDesc() const override;

    static CardData_AllyUnitStat Read(const engine::JsonReader& _Reader);

private:
    /// The deck positions, in order, whose pick count is under the per-unit limit.
    std::vector<int> OpenDeckPositions() const;
    /// The kind at the chosen deck position, or nullptr.
    const AllyUnitData* ChosenKind() const;
};

} // namespace game
