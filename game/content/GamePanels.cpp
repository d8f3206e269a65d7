/*
 * Builds the table of interface panels, one PanelOf entry per view, popup or smaller piece of
 * interface, and hands it out by reference. The table names each panel by its class, so a new
 * entry also needs that class's header among the includes. Nothing is registered elsewhere in this
 * code: a panel left out of the table is simply not in the list callers get.
 */
#include "game/content/GamePanels.h"

#include "game/cards/CardChoiceView.h"
#include "game/cards/CardUI.h"
#include "game/tutorial/TutoHandUI.h"
#include "game/tutorial/TutoMask.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/AllyUnitBlockUI.h"
#include "game/ui/AllyUnitPopup.h"
#include "game/ui/AllyUnitSlotUI.h"
#include "game/ui/AllyUnitUI.h"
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
#include "game/ui/SettingsPopup.h"
#include "game/ui/ShardableRewardUI.h"
#include "game/ui/ShardableStatUI.h"
#include "game/ui/SkillTreeStatUI.h"
#include "game/ui/SkillTreeStepUI.h"
#include "game/ui/TextUIFeedback.h"
#include "game/ui/UIFeedbacksView.h"

namespace game {

const std::vector<UiPanel>& GamePanels() {
    // Built on the first call rather than at program start, so it doesn't depend on the order in
    // which other globals are initialised; later calls skip the construction.
    static const std::vector<UiPanel> panels = {
        PanelOf<ProgressionView>(),   PanelOf<CurrencyView>(),      PanelOf<UIFeedbacksView>(),
        PanelOf<EndView>(),           PanelOf<InfoPopup>(),         PanelOf<PreparationView>(),
        PanelOf<CurrencyLine>(),      PanelOf<TextUIFeedback>(),    PanelOf<NewShardableUI>(),
        PanelOf<PopupManager>(),      PanelOf<CardChoiceView>(),    PanelOf<CardUI>(),
        PanelOf<ChestOpeningView>(),  PanelOf<ShardableRewardUI>(), PanelOf<PanelButtonUI>(),
        PanelOf<FightControlsView>(), PanelOf<SettingsPopup>(),     PanelOf<AllyUnitPopup>(),
        PanelOf<AllyUnitUI>(),        PanelOf<AllyUnitSlotUI>(),    PanelOf<AllyUnitBlockUI>(),
        PanelOf<ShardableStatUI>(),   PanelOf<SkillTreeStatUI>(),   PanelOf<SkillTreeStepUI>(),
        PanelOf<TutoView>(),          PanelOf<TutoMask>(),          PanelOf<TutoHandUI>(),
    };
    // The static outlives the call, so callers may keep the reference, and they all read the same
    // vector.
    return panels;
}

} // namespace game
