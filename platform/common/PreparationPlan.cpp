/*
 * Decides the next single tap on the preparation screen from what the game shows at that moment,
 * and returns it as a gesture without pressing anything itself. PlanPreparation and PlanWayIn each
 * go through a fixed order of cases, from what lies on top of the screen down to the Play button;
 * the first case that applies decides, even when its answer is no tap. The tutorial's taps have
 * their own check, the others go through TapIfPressable. No plan is kept between calls, so a step
 * that cannot be pressed yet is found again on a later call.
 */
#include "platform/common/PreparationPlan.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/Constants.h"
#include "game/core/FSMManager.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"
#include "game/progression/SkillTreeManager.h"
#include "game/scenes/GameManager.h"
#include "game/tutorial/TutoManager.h"
#include "game/tutorial/TutoStep_Upgrade.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/AllyUnitPopup.h"
#include "game/ui/AllyUnitSlotUI.h"
#include "game/ui/AllyUnitUI.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PanelUI_Combat.h"
#include "game/ui/PanelUI_SkillTree.h"
#include "game/ui/PanelUI_Upgrade.h"
#include "game/ui/PreparationView.h"
#include "game/ui/SettingsPopup.h"

#include <algorithm>
#include <vector>

namespace platform {

std::optional<PointerGesture> TapIfPressable(const engine::Selectable* _Target) {
    if (_Target == nullptr || !_Target->IsActiveAndEnabled() || !_Target->IsInteractable()) {
        return std::nullopt;
    }
    const auto* rect = _Target->GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    // Only what is drawn on top there takes the press.
    const glm::vec2 centre = rect->GetWorldRect().Center();
    // Compared by address: another element found at the centre, even one inside the target, gives
    // no tap.
    if (engine::EventSystem::FindPressTarget(centre) != _Target) {
        return std::nullopt;
    }
    return PointerGesture::Tap(centre);
}

namespace {

/// A shown view whose fade-in has ended.
template <class V>
bool IsFadedIn(const V& _View) {
    const engine::CanvasGroup* group = _View.GetGroup();
    // A view without a canvas group has no fade to wait for, so being visible is enough; with one,
    // an alpha of 0.99 still counts as fading.
    return _View.IsVisible() && (group == nullptr || group->GetAlpha() >= 1.f);
}

} // namespace

bool IsUpgradeTutorialPlaying() {
    const game::TutoManager* tutorial = game::TutoManager::Instance();
    const game::TutoStep_Upgrade* step = tutorial != nullptr ? tutorial->GetUpgrade() : nullptr;
    return step != nullptr && step->IsPlaying();
}

std::optional<PointerGesture> PlanUpgradeTutorialTap() {
    const game::TutoManager* tutorial = game::TutoManager::Instance();
    const game::TutoStep_Upgrade* step = tutorial != nullptr ? tutorial->GetUpgrade() : nullptr;
    const game::TutoView* overlay = game::TutoView::Instance();
    const engine::RectTransform* control = step != nullptr ? step->GetHighlightedControl() : nullptr;
    // A missing step also ends here, since it leaves the control null.
    if (control == nullptr || overlay == nullptr || !overlay->IsVisible() || !IsFadedIn(*overlay)) {
        return std::nullopt;
    }
    // A player reads the popup the line speaks of before tapping in it.
    if (const game::AllyUnitPopup* popup = game::AllyUnitPopup::Instance();
        popup != nullptr && popup->IsVisible() && !IsFadedIn(*popup)) {
        return std::nullopt;
    }
    // The tap goes where the line points, on the control; the highlight drawn over it takes the press.
    const glm::vec2 point = control->GetWorldRect().Center();
    const engine::Selectable* target = engine::EventSystem::FindPressTarget(point);
    // TapIfPressable does not fit here: with the highlight on top, the press target is a mask's
    // button and not the control. The null check on the button keeps a mask without one from
    // matching an empty press target.
    for (const engine::Ref<game::TutoMask>& mask : overlay->GetMasks()) {
        const engine::Button* button = mask ? mask->GetButton() : nullptr;
        if (button != nullptr && button == target && button->IsInteractable()) {
            return PointerGesture::Tap(point);
        }
    }
    return std::nullopt;
}

bool IsPreparing() {
    // Asked before every frame of a fight: the phase answers most of them without the chapter manager.
    const game::FSMManager* phases = game::FSMManager::Instance();
    if (phases == nullptr || phases->GetCurrentPhase() != game::GamePhase::PREPARATION) {
        return false;
    }
    const game::GameManager* game = game::GameManager::Instance();
    // Both conditions must hold: a started fight ends the preparation even while the phase still
    // says otherwise.
    return game != nullptr && !game->IsFightStarted();
}

std::optional<PointerGesture> PlanPlayTap() {
    const game::PreparationView* preparation = game::PreparationView::Instance();
    if (!IsPreparing() || preparation == nullptr || !preparation->IsVisible()) {
        return std::nullopt;
    }
    // One tap per call: from another panel this call only opens the combat panel, and a later call
    // finds it open and goes for Play.
    if (preparation->GetCurrentPanel() != game::PreparationView::Panel::COMBAT) {
        const game::PanelButtonUI* tab = preparation->GetCombatButton();
        return TapIfPressable(tab != nullptr ? tab->GetButton() : nullptr);
    }
    const game::PanelUI_Combat* combat = preparation->GetCombatPanel();
    return TapIfPressable(combat != nullptr ? combat->GetPlayButton() : nullptr);
}

namespace {

using Panel = game::PreparationView::Panel;

/// The unlocked kinds the deck should hold: the strongest by level, the first loaded among equals.
std::vector<game::AllyUnitData*> WantedDeck(const game::AllyUnitManager& _Manager) {
    std::vector<game::AllyUnitData*> unlocked;
    for (game::AllyUnitData* kind : _Manager.GetAllyUnits()) {
        if (kind != nullptr && kind->IsUnlocked()) {
            unlocked.push_back(kind);
        }
    }
    // A plain sort promises no order among equal levels, which could change who makes the cut.
    // With room for two, kinds A, B and C at levels 3, 5 and 3 sort to B, A, C, and B and A stay.
    std::stable_sort(unlocked.begin(), unlocked.end(),
                     [](const game::AllyUnitData* _A, const game::AllyUnitData* _B) {
                         return _A->GetLevel() > _B->GetLevel();
                     });
    // Only ever shortened: resizing upwards would add null kinds, which KindToEquip dereferences.
    if (unlocked.size() > static_cast<std::size_t>(game::Constants::c_DeckAllyUnitCount)) {
        unlocked.resize(static_cast<std::size_t>(game::Constants::c_DeckAllyUnitCount));
    }
    return unlocked;
}

bool IsWanted(const std::vector<game::AllyUnitData*>& _Wanted, const game::AllyUnitData* _Kind) {
    return std::find(_Wanted.begin(), _Wanted.end(), _Kind) != _Wanted.end();
}

/// The first wanted kind that is on no slot, or nullptr.
game::AllyUnitData* KindToEquip(const game::AllyUnitManager& _Manager,
                                const std::vector<game::AllyUnitData*>& _Wanted) {
    // The list is sorted by level, so the strongest missing kind is equipped first.
    for (game::AllyUnitData* kind : _Wanted) {
        if (!_Manager.IsAllyUnitEquiped(*kind)) {
            return kind;
        }
    }
    return nullptr;
}

/// The slot a waiting equip should fill: the first free one, else the first holding an unwanted kind.
int SlotToFill(const game::AllyUnitManager& _Manager, const std::vector<game::AllyUnitData*>& _Wanted) {
    const std::vector<game::AllyUnitData*> slots = _Manager.GetSlotAllyUnits();
    // Free slots get a pass of their own, so that one wins over an earlier slot with an unwanted
    // kind. With A and B wanted, the slots A, C, empty give 2, while A, C alone give 1.
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot] == nullptr) {
            return static_cast<int>(slot);
        }
    }
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (!IsWanted(_Wanted, slots[slot])) {
            return static_cast<int>(slot);
        }
    }
    // Reached when each slot holds a wanted kind or there are no slots; the caller checks the
    // slot's UI for null.
    return 0;
}

/// The tap, counted when there is one.
std::optional<PointerGesture> Counted(std::optional<PointerGesture> _Tap, int& _Count) {
    // Counts taps planned, not their effect. An empty tap means waiting and leaves the count
    // alone.
    if (_Tap) {
        ++_Count;
    }
    return _Tap;
}

/// A tap on a bar button to open the panel.
std::optional<PointerGesture> OpenPanel(const game::PreparationView& _View, Panel _Panel) {
    // Any panel other than the upgrade and skill tree ones leads to the combat button.
    const game::PanelButtonUI* tab = _Panel == Panel::UPGRADE      ? _View.GetUpgradeButton()
                                     : _Panel == Panel::SKILL_TREE ? _View.GetSkillTreeButton()
                                                                   : _View.GetCombatButton();
    return TapIfPressable(tab != nullptr ? tab->GetButton() : nullptr);
}

/// The tap in the open unit popup.
std::optional<PointerGesture> PlanInPopup(const game::AllyUnitPopup& _Popup,
                                          const game::AllyUnitManager& _Manager, PreparationTaps& _Taps) {
    const game::AllyUnitData* kind = _Popup.GetAllyUnitData();
    // The upgrade comes before the equip, so the popup stays open for one level after another
    // until the kind is no longer upgradable. While the button cannot be pressed the answer is no
    // tap, and the cases below are not tried.
    if (kind != nullptr && kind->IsUnlocked() && kind->IsUpgradable()) {
        return Counted(TapIfPressable(_Popup.GetUpgradeButton()), _Taps.upgrades);
    }
    // The wanted deck is worked out anew, so a level gained in this popup already counts towards
    // this kind's place in it.
    if (kind != nullptr && kind->IsUnlocked() && IsWanted(WantedDeck(_Manager), kind) &&
        !_Manager.IsAllyUnitEquiped(*kind)) {
        // Not counted here: the equip is counted when its slot is tapped.
        return TapIfPressable(_Popup.GetEquipButton());
    }
    return TapIfPressable(_Popup.GetCloseButton());
}

} // namespace

std::optional<PointerGesture> PlanWayIn() {
    if (!IsPreparing()) {
        return std::nullopt;
    }
    if (const game::InfoPopup* info = game::InfoPopup::Instance(); info != nullptr && info->IsVisible()) {
        return TapIfPressable(info->GetOkButton());
    }
    // Comes before the unit popup's case, because the tutorial may want a tap inside that popup,
    // and closing it would take the control away.
    if (IsUpgradeTutorialPlaying()) {
        return PlanUpgradeTutorialTap();
    }
    if (const game::AllyUnitPopup* popup = game::AllyUnitPopup::Instance();
        popup != nullptr && popup->IsVisible()) {
        return TapIfPressable(popup->GetCloseButton());
    }
    if (const game::SettingsPopup* settings = game::SettingsPopup::Instance();
        settings != nullptr && settings->IsVisible()) {
        return TapIfPressable(settings->GetCloseButton());
    }
    // Unlike PlanPreparation, this way spends nothing: no upgrade, equip or purchase is planned
    // outside the tutorial.
    return PlanPlayTap();
}

std::optional<PointerGesture> PlanPreparation(PreparationTaps& _Taps) {
    const game::PreparationView* view = game::PreparationView::Instance();
    const game::AllyUnitManager* manager = game::AllyUnitManager::Instance();
    if (!IsPreparing() || view == nullptr || !view->IsVisible() || manager == nullptr) {
        return std::nullopt;
    }
    // An announcement (a new unit) covers the screen: it is read and closed before anything else.
    if (const game::InfoPopup* info = game::InfoPopup::Instance(); info != nullptr && info->IsVisible()) {
        return TapIfPressable(info->GetOkButton());
    }
    if (IsUpgradeTutorialPlaying()) {
        return Counted(PlanUpgradeTutorialTap(), _Taps.tutorial);
    }
    // An open popup is dealt with before the panels, which are planned for only once it is closed.
    if (const game::AllyUnitPopup* popup = game::AllyUnitPopup::Instance();
        popup != nullptr && popup->IsVisible()) {
        return PlanInPopup(*popup, *manager, _Taps);
    }
    const std::vector<game::AllyUnitData*> wanted = WantedDeck(*manager);
    // With another panel open, a waiting equip is passed over here; a wanted kind still missing
    // from the deck then leads back to the upgrade panel through the cases below.
    if (manager->IsEquipingAllyUnit() && view->GetCurrentPanel() == Panel::UPGRADE) {
        const game::PanelUI_Upgrade* panel = view->GetUpgradePanel();
        const game::AllyUnitSlotUI* slot =
            panel != nullptr ? panel->GetSlotUI(SlotToFill(*manager, wanted)) : nullptr;
        return Counted(TapIfPressable(slot != nullptr ? slot->GetEquipButton() : nullptr), _Taps.equips);
    }
    // Level-ups come before gaps in the deck, since the levels decide which kinds the deck wants.
    game::AllyUnitData* kind = manager->GetFirstUpgradableAllyUnit();
    if (kind == nullptr) {
        kind = KindToEquip(*manager, wanted);
    }
    if (kind != nullptr) {
        if (view->GetCurrentPanel() != Panel::UPGRADE) {
            return OpenPanel(*view, Panel::UPGRADE);
        }
        // This tap only opens the kind's popup; the upgrade or equip is chosen by PlanInPopup on a
        // later call.
        const game::AllyUnitUI* entry = manager->GetAllyUnitUI(*kind);
        return TapIfPressable(entry != nullptr ? entry->GetButton() : nullptr);
    }
    if (const game::SkillTreeManager* tree = game::SkillTreeManager::Instance();
        tree != nullptr && tree->IsStepBuyable()) {
        if (view->GetCurrentPanel() != Panel::SKILL_TREE) {
            return OpenPanel(*view, Panel::SKILL_TREE);
        }
        const game::PanelUI_SkillTree* panel = view->GetSkillTreePanel();
        // A pending panel gives no tap at all, not even towards Play, so the fight waits until the
        // panel has settled.
        if (panel == nullptr || panel->IsPending()) {
            return std::nullopt;
        }
        const game::SkillTreeStepUI* step = panel->GetCurrentStepUI();
        return Counted(TapIfPressable(step != nullptr ? step->GetBuyButton() : nullptr), _Taps.purchases);
    }
    // Reached only with nothing left to upgrade, equip or buy. The tap on the combat button counts
    // as well, so going to the fight from another panel adds 2: one for the button, one for Play.
    return Counted(PlanPlayTap(), _Taps.play);
}

} // namespace platform
