#pragma once

#include "game/cards/CardData.h"

namespace game {

/// A card that grants in-level coins: a multiple of the choice board's reroll price when offered.
class CardData_EarnCoins : public CardData {
public:
    std::string m_Icon;
    int m_MaxPickCount = -1;
    /// Multiple of the current reroll price granted.
    float m_CoinMult = 1.f;
    /// A second multiple, kept with the card but not read by the game.
    float m_PremiumCoinMult = 0.f;
    /// The coins of this offer, set by Init.
    int m_CoinCount = 0;

    bool IsElligible() const override;
    /// The coins: the multiple of the reroll price, rounded down.
    void Init() override;
    /// Grants the coins, without the flying animation.
    void Select() override;
    int GetMaxPickCount() const override { return m_MaxPickCount; }
    std::string GetIcon() const override { return m_Icon; }
    /// "{CoinCount}" becomes the coins of this offer.
    std::string GetDesc() const override;

    static CardData_EarnCoins Read(const engine::JsonReader& _Reader);
};

/// The coins a multiple of a price comes to, rounded down and kept within the int range.
int CoinsForPrice(float _CoinMult, int _Price);

} // namespace game
