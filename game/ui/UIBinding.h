#pragma once

#include "engine/core/Component.h"
#include "game/core/GamePhase.h"

namespace game {

/// Shows and hides the main screens when the game phase changes:
///
///     phase entered   shown
///     PREPARATION     PreparationView, CurrencyView, UIFeedbacksView
///     GAME            ProgressionView, CurrencyView, UIFeedbacksView
///     SUCCESS/FAILURE nothing (the chapter flow shows the end screen)
///
/// Leaving GAME hides ProgressionView; leaving PREPARATION hides PreparationView.
class UIBinding : public engine::Component {
public:
    using engine::Component::Component;

    void OnGamePhaseChanged(GamePhase _Old, GamePhase _New);

protected:
    void Awake() override;
    bool WantsFrameCalls() const override { return false; }
};

} // namespace game
