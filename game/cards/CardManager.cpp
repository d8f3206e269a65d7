/*
 * Runs a card offer from the draw to the resumed game. ShowChoice filters the definitions, pauses
 * the chapter and registers a random few with the view; SelectCardFromUI accepts one pick, counts
 * it, applies it and starts FinishChoice, which closes the offer after a delay. Cards are held as
 * raw pointers and compared by address, so the definitions must outlive the offer.
 */
#include "game/cards/CardManager.h"

#include "engine/log/Log.h"
#include "game/cards/CardAsset.h"
#include "game/cards/CardChoiceView.h"
#include "game/cards/CardData.h"
#include "game/core/Chapter.h"
#include "game/core/Constants.h"
#include "game/core/ExtensionMethodsList.h"
#include "game/core/SoundRequests.h"
#include "game/world/VibrationManager.h"

#include <algorithm>

namespace game {

void CardManager::ShowChoice() {
    // Counted before the eligibility test, so a wave that ends up without an offer counts too.
    ++m_ChoiceCount;
    std::vector<CardData*> eligible;
    for (CardData* card : m_RawCards) {
        if (card != nullptr && card->IsElligible()) {
            eligible.push_back(card);
        }
    }
    if (eligible.empty()) {
        // The content promises a card that is always eligible; without one the fight goes on.
        engine::LogWarning("No card can be offered after this wave; the next wave starts at once");
        return;
    }
    Chapter* game = Chapter::Instance();
    if (game != nullptr) {
        game->PauseGame(Chapter::PauseReason::CARD_CHOICE);
    }
    m_ChoiceCards.clear();
    m_IsPlayingChoice = true;
    m_HasPicked = false;
    CardChoiceView* view = CardChoiceView::Instance();
    if (view != nullptr) {
        view->ClearCards();
    }
    // Shuffling and then taking the front draws without repeats. Only the local list is reordered;
    // the definitions keep their load order.
    ExtensionMethodsList::Shuffle(&eligible);
    const std::size_t count =
        std::min(eligible.size(), static_cast<std::size_t>(Constants::c_CardChoiceCount));
    for (std::size_t index = 0; index < count; ++index) {
        CardData& card = *eligible[index];
        // Init comes before RegisterCard because it sets what this offer shows, such as a coin
        // amount or a chosen deck position.
        card.Init();
        if (view != nullptr) {
            view->RegisterCard(card);
        }
        m_ChoiceCards.push_back(&card);
    }
    RequestSound(SoundId::CardShown);
    if (view != nullptr) {
        view->Show();
    }
}

int CardManager::GetPickCount(const std::string& _PickKey) const {
    const auto found = m_PickCounts.find(_PickKey);
    return found != m_PickCounts.end() ? found->second : 0;
}

void CardManager::SelectCardFromUI(CardData& _CardData) {
    const auto chosen = std::find(m_ChoiceCards.begin(), m_ChoiceCards.end(), &_CardData);
    // m_HasPicked blocks a second press during the closing delay, when m_IsPlayingChoice is still
    // true.
    if (!m_IsPlayingChoice || m_HasPicked || chosen == m_ChoiceCards.end()) {
        return;
    }
    m_HasPicked = true;
    if (VibrationManager* haptics = VibrationManager::Instance()) {
        haptics->PlayHardHaptic();
    }
    RequestSound(SoundId::CardPicked);
    // The key is read once, so the count and the history record the same one. The count is already
    // raised when the card's effect runs.
    const std::string key = _CardData.GetPickKey();
    ++m_PickCounts[key];
    m_PickedKeys.push_back(key);
    _CardData.Select();
    if (CardChoiceView* view = CardChoiceView::Instance()) {
        // The view is addressed by position, which matches because cards were registered in the
        // same order as they were added to m_ChoiceCards.
        for (std::size_t index = 0; index < m_ChoiceCards.size(); ++index) {
            if (m_ChoiceCards[index] == &_CardData) {
                view->PlaySelectAnim(static_cast<int>(index));
            } else {
                view->PlaySkipAnim(static_cast<int>(index));
            }
        }
    }
    StartSequence(FinishChoice());
}

engine::Sequence CardManager::FinishChoice() {
    // The chapter is still paused here, so the wait has to run on real time.
    co_await engine::WaitRealSeconds{c_ChoiceEndDelay};
    m_IsPlayingChoice = false;
    if (CardChoiceView* view = CardChoiceView::Instance()) {
        view->Hide();
    }
    if (Chapter* game = Chapter::Instance()) {
        game->ResumeGame(Chapter::PauseReason::CARD_CHOICE);
    }
}

} // namespace game
