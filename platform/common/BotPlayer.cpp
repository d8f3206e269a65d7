/*
 * Plays the game by choosing one pointer gesture at a time and feeding it to the engine's input
 * frame by frame. BeforeFrame continues the current gesture, then rests, then looks for something
 * new: an open card choice first, then the preparation screen, then the fight. In the fight, Plan
 * follows the intro tutorial while its overlay shows, and otherwise tries merge, placement,
 * new-slot piece, reroll and revive in that order. The planning helpers read game state through
 * singletons and a BoardView, and return no gesture when something they need is absent. Outcomes
 * are not tracked: the next plan simply looks at the game again.
 */
#include "platform/common/BotPlayer.h"

#include "engine/core/EngineContext.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/CardChoiceView.h"
#include "game/cards/CardData_BaseHeal.h"
#include "game/cards/CardData_EarnCoins.h"
#include "game/cards/CardManager.h"
#include "game/cards/CardUI.h"
#include "game/combat/CombatUnit_Ally.h"
#include "game/combat/CombatUnit_Raft.h"
#include "game/core/FSMManager.h"
#include "game/grid/ChoiceItem.h"
#include "game/grid/ChoiceManager.h"
#include "game/grid/GridGP.h"
#include "game/grid/GridGPNewSlot.h"
#include "game/grid/GridGPObject.h"
#include "game/grid/GridGPObjectUnit.h"
#include "game/grid/GridGPSlot.h"
#include "game/grid/GridManager.h"
#include "game/grid/InputManager.h"
#include "game/grid/Raft.h"
#include "game/progression/CurrencyManager.h"
#include "game/tutorial/TutoManager.h"
#include "game/tutorial/TutoStep_Intro.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/ProgressionView.h"
#include "game/world/MainCamera.h"
#include "platform/common/PreparationPlan.h"

#include <algorithm>

namespace platform {

namespace {

/// What the bot sees of the fight on one frame.
struct BoardView {
    // The references are borrowed from the game's managers, so a view is built for one planning
    // call and not kept between frames.
    const engine::Camera& camera;
    const game::GridManager& grid;
    const game::ChoiceBoard& board;

    glm::vec2 ScreenOf(const glm::vec3& _World) const { return glm::vec2(camera.WorldToScreenPoint(_World)); }
    // An entity is pressed, or aimed at, by its main block, so a drag to a slot brings that block
    // over the slot.
    glm::vec2 ScreenOf(const game::GridGPEntity& _Entity) const {
        return ScreenOf(_Entity.GetMainBlock()->GetTransform().GetPosition());
    }
    glm::vec2 ScreenOf(const game::GridGPSlot& _Slot) const {
        return ScreenOf(_Slot.GetTransform().GetPosition());
    }
    PointerGesture Drag(const game::GridGPEntity& _Held, const glm::vec2& _To) const {
        return PointerGesture::Drag(ScreenOf(_Held), _To, BotPlayer::c_MoveFrames);
    }

    /// The board's entities of class T, left to right.
    template <class T>
    std::vector<T*> BoardEntities() const {
        std::vector<T*> found;
        for (const engine::Ref<game::ChoiceItem>& item : board.GetItems()) {
            // dynamic_cast of a null entity gives null, so empty items and entities of another
            // type are both left out.
            if (T* entity = item ? dynamic_cast<T*>(item->GetEntity()) : nullptr) {
                found.push_back(entity);
            }
        }
        return found;
    }
    std::vector<game::GridGPObject*> GridObjects() const {
        std::vector<game::GridGPObject*> found;
        for (const engine::Ref<game::GridGPObject>& object : grid.GetObjects()) {
            // An object may be in the grid's list without being attached to it; such an object is
            // no merge target and is not picked up.
            if (object && object->IsAttachedToGrid()) {
                found.push_back(object.Get());
            }
        }
        return found;
    }
};

/// A board object dropped on an equal grid object, else two equal grid objects joined.
std::optional<PointerGesture> PlanMerge(const BoardView& _View) {
    const std::vector<game::GridGPObject*> onGrid = _View.GridObjects();
    // The target is asked whether it accepts the held object, not the other way round, and the
    // first match wins. Grid objects are paired only when no board object has a match.
    for (const game::GridGPObject* offered : _View.BoardEntities<game::GridGPObject>()) {
        for (const game::GridGPObject* target : onGrid) {
            if (target->IsMergeCandidateFor(*offered)) {
                return _View.Drag(*offered, _View.ScreenOf(*target));
            }
        }
    }
    for (const game::GridGPObject* held : onGrid) {
        for (const game::GridGPObject* target : onGrid) {
            if (target->IsMergeCandidateFor(*held)) {
                return _View.Drag(*held, _View.ScreenOf(*target));
            }
        }
    }
    return std::nullopt;
}

/// The first cell, row by row from the top, where the entity fits in that mode, among _Cells or
/// everywhere.
game::GridGPSlot* FirstFit(const game::GridGP& _Grid, const game::GridGPEntity& _Entity,
                           game::AttachMode _Mode, const game::GridSlotList* _Cells = nullptr) {
    const glm::ivec2 size = _Grid.GetSize();
    for (int row = 0; row < size.y; ++row) {
        for (int column = 0; column < size.x; ++column) {
            game::GridGPSlot& slot = _Grid.GetSlot({column, row});
            // A null _Cells means no restriction, while an empty list rejects every cell and the
            // search returns null. The slot is wrapped in a Ref to compare it with the list's
            // elements.
            if (_Cells != nullptr && std::find(_Cells->begin(), _Cells->end(),
                                               engine::Ref<game::GridGPSlot>(&slot)) == _Cells->end()) {
                continue;
            }
            // CanAttachTo needs a list to fill, but only its yes or no matters here, so each cell
            // gets a new one that is then dropped.
            game::GridSlotList covered;
            if (_Entity.CanAttachTo(slot, nullptr, covered, _Mode)) {
                return &slot;
            }
        }
    }
    return nullptr;
}

/// A board object put on free raft cells.
std::optional<PointerGesture> PlanPlacement(const BoardView& _View) {
    // The grid pointer is used without a check here and in PlanPiece; Plan has already returned
    // when it is null.
    const game::GridGP* grid = _View.grid.GetGrid();
    for (const game::GridGPObject* offered : _View.BoardEntities<game::GridGPObject>()) {
        if (const game::GridGPSlot* slot = FirstFit(*grid, *offered, game::AttachMode::UNLOCKED_ONLY)) {
            return _View.Drag(*offered, _View.ScreenOf(*slot));
        }
    }
    return std::nullopt;
}

/// A new-slot piece put on locked cells next to the raft, where the drag shows its selectors.
std::optional<PointerGesture> PlanPiece(const BoardView& _View) {
    const game::GridGP* grid = _View.grid.GetGrid();
    for (game::GridGPNewSlot* piece : _View.BoardEntities<game::GridGPNewSlot>()) {
        game::GridSlotList selectors;
        for (const engine::Ref<game::GridGPSlot>& frontier : _View.grid.GetLockedSlotsAround()) {
            // The result is ignored on purpose: the call is made for the selectors it puts in the
            // list, which then limit the cells FirstFit may choose. If there are none, FirstFit
            // finds nothing and the next piece is tried.
            _View.grid.IsEntityDropable(*piece, *frontier, selectors, game::AttachMode::LOCKED_ONLY);
        }
        if (const game::GridGPSlot* slot =
                FirstFit(*grid, *piece, game::AttachMode::LOCKED_ONLY, &selectors)) {
            return _View.Drag(*piece, _View.ScreenOf(*slot));
        }
    }
    return std::nullopt;
}

/// The units standing on the unit object's planks.
std::vector<const game::CombatUnit_Ally*> UnitsOf(const game::Raft& _Raft,
                                                  const game::GridGPObjectUnit& _Object) {
    std::vector<const game::CombatUnit_Ally*> units;
    for (const engine::Ref<game::GridGPSlot>& slot : _Object.GetSlots()) {
        // An object can cover several slots, and a plank without a unit is passed over, so the
        // list may be shorter than the slot list or empty.
        if (const game::CombatUnit_Ally* unit = slot ? _Raft.GetUnit(slot->GetCoords()) : nullptr) {
            units.push_back(unit);
        }
    }
    return units;
}

/// When every ally unit on the raft is dead, a dead unit's object picked up and put back where it lay:
/// an object laid on the grid puts fresh units on its planks. Left alone, the raft cannot kill, and a
/// heal bonus may outlast the last enemy's hits for ever.
std::optional<PointerGesture> PlanRevive(const BoardView& _View) {
    const game::Raft* raft = game::Raft::Instance();
    if (raft == nullptr) {
        return std::nullopt;
    }
    const game::GridGPObjectUnit* fallen = nullptr;
    for (const game::GridGPObject* object : _View.GridObjects()) {
        const auto* unitObject = dynamic_cast<const game::GridGPObjectUnit*>(object);
        if (unitObject == nullptr) {
            continue;
        }
        for (const game::CombatUnit_Ally* unit : UnitsOf(*raft, *unitObject)) {
            // One living unit anywhere cancels the whole plan, even if a dead one was found
            // earlier, so the loops must go through all the objects before a revive is decided.
            if (unit->IsAlive()) {
                return std::nullopt;
            }
            // Keeps the first object with a dead unit. An object without units changes nothing, so
            // a raft with no units at all gives no gesture.
            fallen = fallen != nullptr ? fallen : unitObject;
        }
    }
    // The drag starts and ends at the same point: the object is pressed, held for the move frames
    // and released where it was.
    return fallen != nullptr ? std::optional(_View.Drag(*fallen, _View.ScreenOf(*fallen))) : std::nullopt;
}

/// A tap on the reroll button when the player can pay for it.
std::optional<PointerGesture> PlanReroll() {
    const game::ChoiceManager* choices = game::ChoiceManager::Instance();
    const game::CurrencyManager* currencies = game::CurrencyManager::Instance();
    const game::ProgressionView* hud = game::ProgressionView::Instance();
    const engine::Button* button = hud != nullptr ? hud->GetRerollButton() : nullptr;
    // The button must be shown and interactable as well as affordable, otherwise the tap would be
    // wasted. Holding exactly the price is enough: 10 coins pay for a reroll at 10.
    if (choices == nullptr || currencies == nullptr || button == nullptr || !button->IsActiveAndEnabled() ||
        !button->IsInteractable() ||
        currencies->GetCurrency(game::GameCurrencyType::InLevel) < choices->GetRerollPrice()) {
        return std::nullopt;
    }
    const auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
    // The centre of an interface rectangle is used directly as the pointer position, whereas board
    // objects first go through the grid camera.
    return rect != nullptr ? std::optional(PointerGesture::Tap(rect->GetWorldRect().Center())) : std::nullopt;
}

/// A tap at the centre of an interface element.
std::optional<PointerGesture> TapOn(const engine::GameObject& _Element) {
    const auto* rect = _Element.GetComponent<engine::RectTransform>();
    return rect != nullptr ? std::optional(PointerGesture::Tap(rect->GetWorldRect().Center())) : std::nullopt;
}

/// What the tutorial overlay asks for, as a new player reads it: its validation button, else the
/// highlight that can be tapped, else the drag its hand shows (the item and target of the intro's line).
std::optional<PointerGesture> PlanTutorialTap(const game::TutoView& _Overlay) {
    if (_Overlay.IsValidationButtonEnabled()) {
        // An enabled validation button without a button object falls through to the highlights.
        if (const engine::Button* button = _Overlay.GetValidationButton()) {
            return TapOn(button->GetGameObject());
        }
    }
    for (const engine::Ref<game::TutoMask>& mask : _Overlay.GetMasks()) {
        const engine::Button* button = mask ? mask->GetButton() : nullptr;
        if (button != nullptr && button->IsInteractable()) {
            return TapOn(button->GetGameObject());
        }
    }
    // No tap was found; PlanTutorial goes on to look for the taught drag.
    return std::nullopt;
}

/// The fight is on, nothing is held and every board item lies still.
bool IsBoardAtRest(const game::ChoiceBoard& _Board) {
    const game::InputManager* input = game::InputManager::Instance();
    const game::FSMManager* phases = game::FSMManager::Instance();
    // Without an input or phase manager the board counts as not at rest, so no drag is planned.
    if (input == nullptr || !input->IsPlaying() || input->IsHolding() || phases == nullptr ||
        phases->GetCurrentPhase() != game::GamePhase::GAME) {
        return false;
    }
    // A gesture's points are fixed when it is planned, so a moving item could have left its point
    // before the press. An empty board counts as at rest, which lets the bot still reach the
    // reroll.
    return std::none_of(
        _Board.GetItems().begin(), _Board.GetItems().end(),
        [](const engine::Ref<game::ChoiceItem>& _Item) { return _Item && _Item->IsMoving(); });
}

/// Below this share of life the bot takes a heal card.
constexpr float c_HealBelowLife = 0.5f;

float RaftLifeShare() {
    const game::Raft* raft = game::Raft::Instance();
    const game::CombatUnit_Raft* unit = raft != nullptr ? raft->GetCombatUnit() : nullptr;
    // With no raft unit the life counts as full, so no heal is sought.
    return unit != nullptr ? unit->GetLifePercent() : 1.f;
}

/// The card the bot wants among those shown: a heal when the raft is below half life, otherwise the
/// first card that raises stats, otherwise coins, otherwise the first card.
const game::CardUI* ChooseCard(const std::vector<const game::CardUI*>& _Cards) {
    // Returns the first card, in the order shown, that satisfies the test. It dereferences the
    // card data, which PressableCards has checked.
    const auto first = [&](auto&& _Wanted) -> const game::CardUI* {
        for (const game::CardUI* card : _Cards) {
            if (_Wanted(*card->GetCardData())) {
                return card;
            }
        }
        return nullptr;
    };
    const auto isHeal = [](const game::CardData& _Card) {
        return dynamic_cast<const game::CardData_BaseHeal*>(&_Card) != nullptr;
    };
    const auto isCoins = [](const game::CardData& _Card) {
        return dynamic_cast<const game::CardData_EarnCoins*>(&_Card) != nullptr;
    };
    // The comparison is strict: at 0.49 a heal is looked for, at exactly 0.5 it is not.
    const game::CardUI* heal = RaftLifeShare() < c_HealBelowLife ? first(isHeal) : nullptr;
    // A stat card is recognised by exclusion, so any card type that is neither a heal nor coins
    // lands here.
    const game::CardUI* stat =
        first([&](const game::CardData& _Card) { return !isHeal(_Card) && !isCoins(_Card); });
    const game::CardUI* coins = first(isCoins);
    // At full life, a heal and a coins card give coins, and two heals give the first one through
    // front(). The list must therefore not be empty, which PickCard checks before calling.
    return heal != nullptr ? heal : stat != nullptr ? stat : coins != nullptr ? coins : _Cards.front();
}

/// The cards of the open card screen that can be pressed now; empty while it fades in or once a card
/// was picked.
std::vector<const game::CardUI*> PressableCards(const game::CardChoiceView& _View) {
    std::vector<const game::CardUI*> cards;
    const engine::CanvasGroup* group = _View.GetGroup();
    // An alpha below 1 means the screen is still fading, so the cards are held back until it is
    // fully opaque.
    if (group == nullptr || !group->IsInteractable() || group->GetAlpha() < 1.f) {
        return cards;
    }
    for (const engine::Ref<game::CardUI>& card : _View.GetCardUIs()) {
        // The data check matters to ChooseCard, which reads the card data without testing it.
        if (card && card->GetCardData() != nullptr && card->IsButtonEnabled() && card->IsActiveAndEnabled()) {
            cards.push_back(card.Get());
        }
    }
    return cards;
}

} // namespace

nlohmann::json BotStats::ToJson() const {
    return {{"merge_drags", mergeDrags},
            {"place_drags", placeDrags},
            {"piece_drags", pieceDrags},
            {"reroll_taps", rerollTaps},
            {"revive_drags", reviveDrags},
            {"card_picks", cardPicks},
            {"tutorial_gestures", tutorialGestures + preparation.tutorial},
            {"upgrade_taps", preparation.upgrades},
            {"equip_taps", preparation.equips},
            {"skill_taps", preparation.purchases},
            {"play_taps", preparation.play}};
}

void BotPlayer::BeforeFrame(engine::EngineContext& _Context) {
    // One branch runs per frame, and the pointer is sent at the end whichever it was, so a resting
    // bot repeats its last sample.
    if (m_Gesture) {
        if (const std::optional<PointerSample> sample = m_Gesture->Next()) {
            m_Pointer = *sample;
        }
        // Tested after Next, so the last sample still goes out on this frame. The rest then lasts
        // 6 frames, counted down from 6 to 0, and the frame after them plans again.
        if (m_Gesture->IsDone()) {
            m_Gesture.reset();
            m_RestFrames = c_RestFrames;
        }
    } else if (m_RestFrames > 0) {
        --m_RestFrames;
    } else if (!PickCard()) {
        m_Gesture = PlanPreparation();
        if (!m_Gesture) {
            m_Gesture = Plan();
        }
        if (m_Gesture) {
            // The first sample goes out on the planning frame itself. The dereference relies on a
            // new gesture having at least one sample.
            m_Pointer = *m_Gesture->Next();
        } else {
            // With nothing to do, the planners, which scan the whole grid, are not asked again for
            // 30 frames.
            m_RestFrames = c_IdleFrames;
        }
    }
    _Context.input.SetPointer(m_Pointer.held, m_Pointer.position);
}

bool BotPlayer::PickCard() {
    const game::CardManager* manager = game::CardManager::Instance();
    const game::CardChoiceView* view = game::CardChoiceView::Instance();
    if (manager == nullptr || view == nullptr || !manager->IsPlayingChoice()) {
        return false;
    }
    // While a choice is open the bot does nothing else; it taps once the cards can be pressed.
    const std::vector<const game::CardUI*> cards = PressableCards(*view);
    if (cards.empty()) {
        // True although nothing is tapped: it keeps BeforeFrame from planning another gesture
        // behind the card screen.
        return true;
    }
    const auto* rect = ChooseCard(cards)->GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return true;
    }
    // Sets the gesture and its first sample here, because BeforeFrame does neither after PickCard.
    m_Gesture = PointerGesture::Tap(rect->GetWorldRect().Center());
    m_Pointer = *m_Gesture->Next();
    ++m_Stats.cardPicks;
    return true;
}

bool BotPlayer::IsTutorialShown() {
    const game::TutoManager* tutorial = game::TutoManager::Instance();
    const game::TutoStep_Intro* intro = tutorial != nullptr ? tutorial->GetIntro() : nullptr;
    const game::TutoView* overlay = game::TutoView::Instance();
    // An intro that is playing with its overlay hidden does not count, so the bot then plays by
    // its usual preferences.
    return intro != nullptr && intro->IsPlaying() && overlay != nullptr && overlay->IsVisible();
}

std::optional<PointerGesture> BotPlayer::PlanTutorial() {
    // Call only when IsTutorialShown is true: the overlay and, below, the tutorial manager are
    // used without null checks.
    const game::TutoView& overlay = *game::TutoView::Instance();
    // Overlay taps come before the board checks, so they do not wait for the items to lie still.
    if (std::optional<PointerGesture> tap = PlanTutorialTap(overlay)) {
        return tap;
    }
    const game::TutoStep_Intro* intro = game::TutoManager::Instance()->GetIntro();
    const game::ChoiceItem* item = intro != nullptr ? intro->GetTaughtItem() : nullptr;
    const game::GridGPEntity* entity = item != nullptr ? item->GetEntity() : nullptr;
    const game::GridManager* grid = game::GridManager::Instance();
    const game::MainCamera* cameras = game::MainCamera::Instance();
    const game::ChoiceManager* choices = game::ChoiceManager::Instance();
    const game::ChoiceBoard* board = choices != nullptr ? choices->GetBoard() : nullptr;
    const engine::Camera* camera = cameras != nullptr ? cameras->GetGridCamera() : nullptr;
    if (entity == nullptr || grid == nullptr || camera == nullptr || board == nullptr ||
        !IsBoardAtRest(*board)) {
        return std::nullopt;
    }
    const BoardView view{*camera, *grid, *board};
    // A taught merge takes precedence over a taught slot; with neither, no gesture is made.
    if (const game::GridGPObject* target = intro->GetTaughtMergeTarget()) {
        return view.Drag(*entity, view.ScreenOf(*target));
    }
    if (const game::GridGPSlot* slot = intro->GetTaughtSlot()) {
        return view.Drag(*entity, view.ScreenOf(*slot));
    }
    return std::nullopt;
}

std::optional<PointerGesture> BotPlayer::PlanPreparation() {
    // The namespace is needed because the member function hides the free function of the same
    // name.
    return platform::PlanPreparation(m_Stats.preparation);
}

std::optional<PointerGesture> BotPlayer::Plan() {
    if (IsTutorialShown()) {
        // While the overlay shows, the result is returned even when empty, so the bot waits
        // instead of making a move the tutorial did not ask for.
        std::optional<PointerGesture> taught = PlanTutorial();
        if (taught) {
            ++m_Stats.tutorialGestures;
        }
        return taught;
    }
    const game::ChoiceManager* choices = game::ChoiceManager::Instance();
    const game::GridManager* grid = game::GridManager::Instance();
    const game::MainCamera* cameras = game::MainCamera::Instance();
    const game::ChoiceBoard* board = choices != nullptr ? choices->GetBoard() : nullptr;
    const engine::Camera* camera = cameras != nullptr ? cameras->GetGridCamera() : nullptr;
    // These checks serve the helpers below, which use the camera, board and grid without testing
    // them.
    if (board == nullptr || grid == nullptr || grid->GetGrid() == nullptr || camera == nullptr ||
        !IsBoardAtRest(*board)) {
        return std::nullopt;
    }
    const BoardView view{*camera, *grid, *board};
    if (std::optional<PointerGesture> merge = PlanMerge(view)) {
        // Counted when the gesture is planned, so the figures tell what was attempted, not whether
        // the game accepted it. The same holds for the counters below.
        ++m_Stats.mergeDrags;
        return merge;
    }
    if (std::optional<PointerGesture> place = PlanPlacement(view)) {
        ++m_Stats.placeDrags;
        return place;
    }
    if (std::optional<PointerGesture> piece = PlanPiece(view)) {
        ++m_Stats.pieceDrags;
        return piece;
    }
    // Reached only when nothing can be merged or placed, so coins are spent on a new board only
    // once the present one offers no move.
    if (std::optional<PointerGesture> reroll = PlanReroll()) {
        ++m_Stats.rerollTaps;
        return reroll;
    }
    // Comes last, so fallen units are renewed only when no reroll is possible either.
    if (std::optional<PointerGesture> revive = PlanRevive(view)) {
        ++m_Stats.reviveDrags;
        return revive;
    }
    return std::nullopt;
}

} // namespace platform
