#pragma once

#include "engine/sequence/Sequence.h"
#include "game/core/SingletonMB.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class CardData;

/// The cards offered between waves. After every won wave but the last it pauses the game and offers up
/// to three cards drawn from those eligible at that moment; the player's pick counts towards the card's
/// limits for the rest of the chapter, its effect applies at once, and a moment later the screen closes
/// and the game runs again. The pick counts live only in memory: every chapter starts with none.
class CardManager : public SingletonMB<CardManager> {
public:
    /// Real seconds between a pick and the end of the choice, so the pick's animation can be seen.
    static constexpr float c_ChoiceEndDelay = 0.4f;

    using SingletonMB::SingletonMB;

    /// Opens an offer after a won wave: pauses the game and shows the eligible cards. With no eligible
    /// card there is nothing to choose, and the game goes on without pausing.
    void ShowChoice();
    /// How often the pick key was picked in this chapter; 0 when never.
    int GetPickCount(const std::string& _PickKey) const;
    /// The player's pick, from the card screen. Ignored unless the card is in the open offer and no card
    /// of it was picked yet.
    void SelectCardFromUI(CardData& _CardData);

    /// From the opening of an offer until its end.
    bool IsPlayingChoice() const { return m_IsPlayingChoice; }
    /// The cards of the current (or last) offer, in display order.
    const std::vector<CardData*>& GetChoiceCards() const { return m_ChoiceCards; }
    /// Every card definition, in load order; the content's, given when the scene is built.
    const std::vector<CardData*>& GetRawCards() const { return m_RawCards; }
    void SetRawCards(std::vector<CardData*> _Cards) { m_RawCards = std::move(_Cards); }
    /// How many offers were asked for in this chapter.
    int GetChoiceCount() const { return m_ChoiceCount; }
    /// The pick keys of the picks of this chapter, in order.
    const std::vector<std::string>& GetPickedKeys() const { return m_PickedKeys; }

private:
    /// Waits in real time, then hides the screen and resumes the game.
    engine::Sequence FinishChoice();

    bool m_IsPlayingChoice = false;
    bool m_HasPicked = false;
    std::map<std::string, int, std::less<>> m_PickCounts;
    std::vector<CardData*> m_RawCards;
    std::vector<CardData*> m_ChoiceCards;
    std::vector<std::string> m_PickedKeys;
    int m_ChoiceCount = 0;
};

} // namespace game
