/*
 * Prices a coin reward against the current reroll price and pays it out when picked. Init must run
 * for each offer before the text is built or the card is selected, because both read the amount it
 * stores. Read limits the multiple, and CoinsForPrice keeps the result a valid int.
 */
#include "game/cards/CardData_EarnCoins.h"

#include "engine/resources/JsonReader.h"
#include "game/cards/CardManager.h"
#include "game/cards/CardStatModifier.h"
#include "game/grid/ChoiceManager.h"
#include "game/progression/CurrencyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

/// A multiple above this would grant more than a thousand rerolls at once: a slip.
constexpr float c_MaxCoinMult = 1000.f;

} // namespace

int CoinsForPrice(float _CoinMult, int _Price) {
    // A multiple of 1.5 and a price of 25 give 37.5, so 37 coins. The clamp happens while the
    // value is still a double, since converting one beyond the int range is undefined behaviour.
    const double coins = std::floor(static_cast<double>(_CoinMult) * static_cast<double>(_Price));
    return static_cast<int>(std::clamp(coins, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

bool CardData_EarnCoins::IsElligible() const {
    const CardManager* cards = CardManager::Instance();
    // Without a card manager there are no counts to compare, so the card stays eligible.
    return cards == nullptr || IsUnderLimit(cards->GetPickCount(m_Key), m_MaxPickCount);
}

void CardData_EarnCoins::Init() {
    const ChoiceManager* choices = ChoiceManager::Instance();
    // The amount is fixed here, so the coins paid match the coins shown even if the reroll price
    // changes in between. Without a choice manager the price is 0, and so is the reward.
    m_CoinCount = CoinsForPrice(m_CoinMult, choices != nullptr ? choices->GetRerollPrice() : 0);
}

void CardData_EarnCoins::Select() {
    if (CurrencyManager* currencies = CurrencyManager::Instance()) {
        currencies->EarnCurrency(GameCurrencyType::InLevel, m_CoinCount, false, false, glm::vec3(0.f));
    }
}

std::string CardData_EarnCoins::GetDesc() const {
    return ReplaceAll(m_RawDesc, "{CoinCount}", std::to_string(m_CoinCount));
}

CardData_EarnCoins CardData_EarnCoins::Read(const engine::JsonReader& _Reader) {
    CardData_EarnCoins card;
    card.ReadCardFields(_Reader);
    card.m_Icon = _Reader.Required<std::string>("m_Icon");
    card.m_MaxPickCount = ReadPickLimit(_Reader, "m_MaxPickCount");
    card.m_CoinMult = _Reader.Required<float>("m_CoinMult");
    if (_Reader.Has("m_CoinMult") && !(card.m_CoinMult > 0.f && card.m_CoinMult <= c_MaxCoinMult)) {
        _Reader.Child("m_CoinMult").Fail("a multiple of the reroll price above 0 and at most 1000");
    }
    card.m_PremiumCoinMult = _Reader.Optional("m_PremiumCoinMult", 0.f);
    return card;
}

} // namespace game
