/*
 * Reads a card of the kind named in the JSON, lists the cards for callers and tests whether a set
 * holds one without limits. Read chooses the concrete class and passes it the same reader, so the
 * card's fields sit beside "m_Kind"; the other two functions work on the resulting assets.
 */
#include "game/cards/CardAsset.h"

#include "game/cards/CardData_AllyUnitStat.h"
#include "game/cards/CardData_BaseHeal.h"
#include "game/cards/CardData_BaseStat.h"
#include "game/cards/CardData_EarnCoins.h"

#include <algorithm>

namespace game {

CardAsset CardAsset::Read(const engine::JsonReader& _Reader) {
    CardAsset asset;
    const std::string kind = _Reader.Required<std::string>("m_Kind");
    if (kind == "AllyUnitStat") {
        asset.m_Card = std::make_unique<CardData_AllyUnitStat>(CardData_AllyUnitStat::Read(_Reader));
    } else if (kind == "BaseHeal") {
        asset.m_Card = std::make_unique<CardData_BaseHeal>(CardData_BaseHeal::Read(_Reader));
    } else if (kind == "BaseStat") {
        asset.m_Card = std::make_unique<CardData_BaseStat>(CardData_BaseStat::Read(_Reader));
    } else {
        // Reports only a kind that is present but unknown, such as "Coins"; an absent one is left
        // to Required above. Both cases go on to the coin card, so m_Card is set on every path.
        if (_Reader.Has("m_Kind") && kind != "EarnCoins") {
            _Reader.Child("m_Kind").Fail("\"AllyUnitStat\", \"BaseHeal\", \"BaseStat\" or \"EarnCoins\"");
        }
        asset.m_Card = std::make_unique<CardData_EarnCoins>(CardData_EarnCoins::Read(_Reader));
    }
    return asset;
}

// The pointers are borrowed: the assets keep ownership, so the list must not outlive them.
std::vector<CardData*> CardsOf(const std::vector<CardAsset>& _Assets) {
    std::vector<CardData*> cards;
    cards.reserve(_Assets.size());
    for (const CardAsset& asset : _Assets) {
        cards.push_back(asset.m_Card.get());
    }
    return cards;
}

bool HasAlwaysEligibleCard(const std::vector<CardAsset>& _Assets) {
    return std::any_of(_Assets.begin(), _Assets.end(), [](const CardAsset& _Asset) {
        if (const auto* coins = dynamic_cast<const CardData_EarnCoins*>(_Asset.m_Card.get())) {
            return coins->m_MaxPickCount == -1;
        }
        if (const auto* units = dynamic_cast<const CardData_AllyUnitStat*>(_Asset.m_Card.get())) {
            return units->m_MaxPickPerUnit == -1;
        }
        if (const auto* stat = dynamic_cast<const CardData_BaseStat*>(_Asset.m_Card.get())) {
            return stat->m_MaxPickCount == -1 && !stat->m_HasLifeCondition;
        }
        // A heal card ends here and does not count, whatever its limits.
        return false;
    });
}

} // namespace game
