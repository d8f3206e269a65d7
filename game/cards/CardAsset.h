#pragma once

#include "engine/resources/JsonReader.h"
#include "game/cards/CardData.h"

#include <memory>
#include <vector>

namespace game {

/// One file of "Cards": a card of any kind, chosen by its "m_Kind" ("AllyUnitStat", "BaseHeal",
/// "BaseStat" or "EarnCoins").
struct CardAsset {
    /// The card; never empty once read (an unknown kind is recorded and reads as a coin card).
    std::unique_ptr<CardData> m_Card;

    static CardAsset Read(const engine::JsonReader& _Reader);
};

/// The cards in load order.
std::vector<CardData*> CardsOf(const std::vector<CardAsset>& _Assets);

/// Whether some card can be offered whatever happens in a chapter: a coin or stat card with no limit
/// and no life condition. Without one an offer could find nothing to show.
bool HasAlwaysEligibleCard(const std::vector<CardAsset>& _Assets);

} // namespace game
