#pragma once

#include "game/core/SingletonMB.h"

namespace game {

/// The cards offered between waves. This first form has no cards to offer, so a choice is skipped and
/// the next wave runs on; the card work completes it (offers, the choice screen and its pause).
class CardManager : public SingletonMB<CardManager> {
public:
    using SingletonMB::SingletonMB;

    /// Opens an offer after a won wave; with no cards loaded there is nothing to choose.
    void ShowChoice() { ++m_ChoiceCount; }
    /// How many offers were asked for in this chapter.
    int GetChoiceCount() const { return m_ChoiceCount; }

private:
    int m_ChoiceCount = 0;
};

} // namespace game
