/*
 * Turns game phase changes into Show and Hide calls on the view instances. Awake subscribes the
 * handler, which first hides the view of the phase being left and then shows those of the phase
 * entered.
 */
#include "game/ui/UIBinding.h"

#include "game/core/FSMManager.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/PreparationView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/UIFeedbacksView.h"

namespace game {

namespace {

FSMManager::OnGamePhaseChangedCallback BindingCallback(UIBinding* _Binding) {
    return FSMManager::OnGamePhaseChangedCallback::Bind<&UIBinding::OnGamePhaseChanged>(_Binding);
}

template <class V>
void ShowView() {
    // A view without an instance is skipped, so a scene may lack some of them.
    if (V* view = V::Instance()) {
        view->Show();
    }
}

template <class V>
void HideView() {
    if (V* view = V::Instance()) {
        view->Hide();
    }
}

} // namespace

void UIBinding::Awake() {
    Subscribe(FSMManager::onGamePhaseChanged(), BindingCallback(this));
}

void UIBinding::OnGamePhaseChanged(GamePhase _Old, GamePhase _New) {
    // CurrencyView and UIFeedbacksView are not hidden here: going from GAME to SUCCESS hides
    // ProgressionView alone.
    if (_Old == GamePhase::GAME) {
        HideView<ProgressionView>();
    } else if (_Old == GamePhase::PREPARATION) {
        HideView<PreparationView>();
    }
    if (_New == GamePhase::GAME) {
        ShowView<ProgressionView>();
        ShowView<CurrencyView>();
        ShowView<UIFeedbacksView>();
    } else if (_New == GamePhase::PREPARATION) {
        ShowView<PreparationView>();
        ShowView<CurrencyView>();
        ShowView<UIFeedbacksView>();
    }
}

} // namespace game
