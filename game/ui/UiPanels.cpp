#include "game/ui/UiPanels.h"

#include "engine/ui/CanvasGroup.h"
#include "game/cards/CardChoiceView.h"
#include "game/cards/CardUI.h"
#include "game/ui/ChestOpeningView.h"
#include "game/ui/CurrencyLine.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/EndView.h"
#include "game/ui/FightControlsView.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/NewShardableUI.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PreparationView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/ShardableRewardUI.h"
#include "game/ui/TextUIFeedback.h"
#include "game/ui/UIFeedbacksView.h"

namespace game {

namespace {

/// The panel T from its declaration: a view also gets its fade durations and the group it fades.
template <class T>
UiPanel Panel() {
    const PanelDeclaration<T>& declaration = T::Declaration();
    return {declaration.name, declaration.role, declaration.Fields(),
            [](engine::GameObject& _Root, const UiPanelLayout& _Layout) -> engine::Component& {
                const BuiltPanel built(_Root, _Layout);
                T& panel = _Root.AddComponent<T>();
                if constexpr (requires { panel.SetFadeDurations(0.f, 0.f); }) {
                    panel.SetFadeDurations(_Layout.Number("m_FadeInDuration"),
                                           _Layout.Number("m_FadeOutDuration"));
                    auto* group = _Root.GetComponent<engine::CanvasGroup>();
                    panel.SetGroup(group != nullptr ? group : &_Root.AddComponent<engine::CanvasGroup>());
                }
                for (const PanelPart<T>& part : T::Declaration().parts) {
                    part.apply(panel, built);
                }
                return panel;
            }};
}

} // namespace

const std::vector<UiPanel>& UiPanels() {
    static const std::vector<UiPanel> panels = {
        Panel<ProgressionView>(),  Panel<CurrencyView>(),      Panel<UIFeedbacksView>(),
        Panel<EndView>(),          Panel<InfoPopup>(),         Panel<PreparationView>(),
        Panel<CurrencyLine>(),     Panel<TextUIFeedback>(),    Panel<NewShardableUI>(),
        Panel<PopupManager>(),     Panel<CardChoiceView>(),    Panel<CardUI>(),
        Panel<ChestOpeningView>(), Panel<ShardableRewardUI>(), Panel<FightControlsView>(),
    };
    return panels;
}

} // namespace game
