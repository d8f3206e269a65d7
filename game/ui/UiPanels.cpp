#include "game/ui/UiPanels.h"

#include "engine/ui/CanvasGroup.h"
#include "game/cards/CardChoiceView.h"
#include "game/cards/CardUI.h"
#include "game/tutorial/TutoHandUI.h"
#include "game/tutorial/TutoMask.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/AllyUnitBlockUI.h"
#include "game/ui/AllyUnitPopup.h"
#include "game/ui/AllyUnitSlotUI.h"
#include "game/ui/AllyUnitUI.h"
#include "game/ui/CanvasGroupTint.h"
#include "game/ui/ChestOpeningView.h"
#include "game/ui/CurrencyLine.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/EndView.h"
#include "game/ui/FightControlsView.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/NewShardableUI.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PreparationView.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/PulseAnimUI.h"
#include "game/ui/Rotate.h"
#include "game/ui/SelfDestroy.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/ShardableRewardUI.h"
#include "game/ui/ShardableStatUI.h"
#include "game/ui/SkillTreeStatUI.h"
#include "game/ui/SkillTreeStepUI.h"
#include "game/ui/TextUIFeedback.h"
#include "game/ui/UIFeedbacksView.h"

namespace game {

namespace {

/// Puts the animation helpers the layout asks for on their elements.
void AttachHelpers(engine::GameObject& _Root, const UiPanelLayout& _Layout) {
    for (const UiHelperDesc& helper : _Layout.helpers) {
        engine::GameObject* object = engine::FindDescendant(_Root, helper.element);
        if (object == nullptr) {
            continue;
        }
        if (helper.kind == "PulseAnimUI") {
            object->AddComponent<PulseAnimUI>().SetUp(
                PulseAnimUI::Settings{helper.playOnEnable, helper.loop, helper.exeOnUpdate,
                                      helper.scaleFactor, helper.duration, helper.curve});
        } else if (helper.kind == "Rotate") {
            object->AddComponent<Rotate>().SetUp(helper.speed);
        } else if (helper.kind == "SelfDestroy") {
            object->AddComponent<SelfDestroy>().SetDelay(helper.delay);
        } else if (helper.kind == "CanvasGroupTint") {
            object->AddComponent<CanvasGroupTint>();
        }
    }
}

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
                AttachHelpers(_Root, _Layout);
                return panel;
            }};
}

} // namespace

const std::vector<UiPanel>& UiPanels() {
    static const std::vector<UiPanel> panels = {
        Panel<ProgressionView>(),   Panel<CurrencyView>(),      Panel<UIFeedbacksView>(),
        Panel<EndView>(),           Panel<InfoPopup>(),         Panel<PreparationView>(),
        Panel<CurrencyLine>(),      Panel<TextUIFeedback>(),    Panel<NewShardableUI>(),
        Panel<PopupManager>(),      Panel<CardChoiceView>(),    Panel<CardUI>(),
        Panel<ChestOpeningView>(),  Panel<ShardableRewardUI>(), Panel<PanelButtonUI>(),
        Panel<FightControlsView>(), Panel<SettingsPopup>(),     Panel<AllyUnitPopup>(),
        Panel<AllyUnitUI>(),        Panel<AllyUnitSlotUI>(),    Panel<AllyUnitBlockUI>(),
        Panel<ShardableStatUI>(),   Panel<SkillTreeStatUI>(),   Panel<SkillTreeStepUI>(),
        Panel<TutoView>(), Panel<TutoMask>(), Panel<TutoHandUI>(),
    };
    return panels;
}

} // namespace game
