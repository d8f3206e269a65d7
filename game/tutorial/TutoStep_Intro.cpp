/*
 * Runs the intro as a chain of phases: Play joins the events, pauses the game and enters the
 * greeting, and from then on the validation button, the reroll highlight and item releases lead to
 * ChangePhase. ChangePhase wipes the overlay of the last phase and sets up the next, going past a
 * board phase that has no items. Within a board phase m_BoardLineIndex is the shared cursor: it
 * picks the item, its text and its rule from three parallel lists, and PlayBoardLine shows them. A
 * release moves the cursor only if CheckItemReleased accepts it. The managers and views are looked
 * up and tested for null at each use.
 */
#include "game/tutorial/TutoStep_Intro.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Chapter.h"
#include "game/grid/ChoiceItem.h"
#include "game/grid/ChoiceManager.h"
#include "game/grid/GridGP.h"
#include "game/grid/GridGPObject.h"
#include "game/grid/GridGPSlot.h"
#include "game/grid/GridManager.h"
#include "game/grid/InputManager.h"
#include "game/tutorial/TutoHandUI.h"
#include "game/tutorial/TutoView.h"
#include "game/ui/ProgressionView.h"
#include "game/world/MainCamera.h"

namespace game {

namespace {

using ButtonCallback = TutoView::OnTutoButtonTap::CallbackType;
using ReleaseCallback = InputManager::OnItemReleased::CallbackType;

/// The grid's cell at the coordinates, or nullptr when there is no grid or they lie outside it.
GridGPSlot* SlotAt(glm::ivec2 _Coords) {
    const GridManager* grids = GridManager::Instance();
    const GridGP* grid = grids != nullptr ? grids->GetGrid() : nullptr;
    // Valid coordinates run from 0 to size minus 1: on a grid 5 wide, x = 4 is the last column and
    // x = 5 gives nullptr. GetSlot is reached only with coordinates inside the grid.
    if (grid == nullptr || _Coords.x < 0 || _Coords.y < 0 || _Coords.x >= grid->GetSize().x ||
        _Coords.y >= grid->GetSize().y) {
        return nullptr;
    }
    return &grid->GetSlot(_Coords);
}

/// The first object on the grid, in the grid manager's order, made from that object data.
GridGPObject* FirstGridObjectOf(const GridGPObjectData* _Data) {
    const GridManager* grids = GridManager::Instance();
    if (grids == nullptr || _Data == nullptr) {
        return nullptr;
    }
    for (const engine::Ref<GridGPObject>& object : grids->GetObjects()) {
        // Compares the data by address, so two objects count as equal only when they share the
        // same data object. Objects in the list that are not attached to the grid are passed over.
        if (object && object->IsAttachedToGrid() && object->GetObjectData() == _Data) {
            return object.Get();
        }
    }
    return nullptr;
}

// Turns a world position seen by the grid's camera into a position for the overlay. The depth is
// dropped so that the result lies at z = 0. Without a grid camera the world position comes back
// unchanged.
glm::vec3 GridCameraScreenPoint(const glm::vec3& _World) {
    const MainCamera* cameras = MainCamera::Instance();
    const engine::Camera* camera = cameras != nullptr ? cameras->GetGridCamera() : nullptr;
    if (camera == nullptr) {
        return _World;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(_World);
    return {screen.x, screen.y, 0.f};
}

/// A hand dragging from the item to a world object, in world space, restarting after each pass.
void ShowDrag(TutoView& _View, GridGPEntity& _Item, engine::Transform* _To) {
    GridGPBlock* block = _Item.GetMainBlock();
    // The drag starts at the item's main block when it has one, and at the item's own transform
    // otherwise.
    engine::Transform& from = block != nullptr ? block->GetTransform() : _Item.GetTransform();
    TutoHandUI* hand = _View.RegisterHand(GridCameraScreenPoint(from.GetPosition()));
    if (hand == nullptr) {
        return;
    }
    if (_To != nullptr) {
        hand->Play(from, *_To, true, false);
    } else {
        // With no known destination the hand is still shown, but at the item alone.
        hand->Play(from, true);
    }
}

} // namespace

TutoStep_Intro::BoardRule TutoStep_Intro::BoardRule::Read(const engine::JsonReader& _Reader) {
    BoardRule rule;
    const std::string type = _Reader.Required<std::string>("m_RuleType");
    if (type == "Merge") {
        rule.m_RuleType = RuleType::Merge;
    } else if (type == "Coords") {
        rule.m_RuleType = RuleType::Coords;
        const std::vector<int> coords = _Reader.Required<std::vector<int>>("m_Coords");
        // [3, 2] is read as column 3, row 2; a list of one or three numbers, or a negative one, is
        // refused. The upper bound is not tested here, since the grid's size is not known while
        // reading; SlotAt tests it at run time.
        if (coords.size() != 2 || coords[0] < 0 || coords[1] < 0) {
            _Reader.Child("m_Coords").Fail("a column and a row of the grid, [x, y], each 0 or more");
        } else {
            rule.m_Coords = {coords[0], coords[1]};
        }
    } else if (_Reader.Has("m_RuleType")) {
        // Reached only when the field exists, so a missing type is not also reported as a wrong
        // value.
        _Reader.Child("m_RuleType").Fail("Coords or Merge");
    }
    return rule;
}

TutoStep_Intro::Settings TutoStep_Intro::Settings::Read(const engine::JsonReader& _Reader) {
    Settings settings;
    settings.m_BoardMaskSize = _Reader.Required<glm::vec2>("m_BoardMaskSize");
    settings.m_IntroLine = _Reader.Required<TutoLine>("m_IntroLine");
    settings.m_FirstBoardLines = _Reader.Required<std::vector<TutoLine>>("m_FirstBoardLines");
    settings.m_FirstBoardRules = _Reader.Required<std::vector<BoardRule>>("m_FirstBoardRules");
    settings.m_RerollLine = _Reader.Required<TutoLine>("m_RerollLine");
    settings.m_RerollMaskSize = _Reader.Required<glm::vec2>("m_RerollMaskSize");
    settings.m_SecondBoardLines = _Reader.Required<std::vector<TutoLine>>("m_SecondBoardLines");
    settings.m_SecondBoardRules = _Reader.Required<std::vector<BoardRule>>("m_SecondBoardRules");
    // The two sizes are checked by field name after everything is read. {0, 300} is refused
    // because both sides must be above 0, while {10000, 1} passes. The Has test keeps an absent
    // field from being reported as a bad size.
    for (const char* size : {"m_BoardMaskSize", "m_RerollMaskSize"}) {
        const glm::vec2 value = _Reader.Required<glm::vec2>(size);
        if (_Reader.Has(size) && !IsLayoutSize(value)) {
            _Reader.Child(size).Fail("a width and a height above 0, at most 10000");
        }
    }
    return settings;
}

void TutoStep_Intro::Play() {
    m_IsPlaying = true;
    // Drops the items kept from an earlier run; the list is filled again when a board phase
    // starts.
    m_BoardItems.clear();
    JoinEvents();
    if (Chapter* game = Chapter::Instance()) {
        // The pause is taken under the TUTO reason, and End must release it under the same one.
        game->PauseGame(Chapter::PauseReason::TUTO);
    }
    ChangePhase(Phase::Intro);
}

void TutoStep_Intro::End() {
    // The base saves the step and raises onTutoStepDone first, so listeners run while the game is
    // still paused by this step and its handlers are still joined. On a second call the base does
    // nothing, and LeaveEvents stops at its own flag.
    TutoStep::End();
    if (Chapter* game = Chapter::Instance()) {
        game->ResumeGame(Chapter::PauseReason::TUTO);
    }
    LeaveEvents();
}

void TutoStep_Intro::OnDestroy() {
    // The joined callbacks are bound to this object, so they must be gone before it is, even if
    // the step never reached its end.
    LeaveEvents();
}

void TutoStep_Intro::JoinEvents() {
    // Keeps a repeated Play from joining the handlers twice, which would make one release count as
    // two.
    if (m_Joined) {
        return;
    }
    m_Joined = true;
    if (TutoView* view = TutoView::Instance()) {
        view->onValidationButton.Join(ButtonCallback::Bind<&TutoStep_Intro::OnValidationButton>(this));
    }
    if (InputManager* input = InputManager::Instance()) {
        input->onItemReleased.Join(ReleaseCallback::Bind<&TutoStep_Intro::OnItemReleased>(this));
    }
}

void TutoStep_Intro::LeaveEvents() {
    if (!m_Joined) {
        return;
    }
    m_Joined = false;
    if (TutoView* view = TutoView::Instance()) {
        // Nothing stores the callback that was joined, so it is bound again from the same method
        // and object. The pair must match the one in JoinEvents.
        view->onValidationButton.Leave(ButtonCallback::Bind<&TutoStep_Intro::OnValidationButton>(this));
    }
    if (InputManager* input = InputManager::Instance()) {
        input->onItemReleased.Leave(ReleaseCallback::Bind<&TutoStep_Intro::OnItemReleased>(this));
    }
}

// Clears what the previous phase put on screen, then prepares the overlay and the input for the
// new one. The phase is normally stored at the very end, so while End raises its event GetPhase
// still gives the phase before it.
void TutoStep_Intro::ChangePhase(Phase _Phase) {
    TutoView* view = TutoView::Instance();
    InputManager* input = InputManager::Instance();
    if (view != nullptr) {
        view->ClearMasks();
        view->ClearHands();
    }
    m_TaughtSlot = nullptr;
    m_TaughtMergeTarget = nullptr;
    switch (_Phase) {
    case Phase::Intro:
        if (view != nullptr) {
            view->EnableInputFilter(true);
            view->EnableMaskContainer(false);
            view->SetTutoText(m_Settings.m_IntroLine.m_Text, m_Settings.m_IntroLine.m_YPos,
                              m_Settings.m_IntroLine.m_YSize, TutoCharacterStance::CONGRATS);
            view->EnableValidationButton(true);
            view->Show();
        }
        if (input != nullptr) {
            // The lock set for the greeting is lifted by PlayBoardLine.
            input->SetInputLockRule(true);
        }
        break;
    case Phase::FirstBoard:
        // Stored early because PlayBoardLine hands m_Phase to the delayed merge search, which
        // later compares it with the current phase. With the old value that search would find a
        // mismatch and give up.
        m_Phase = _Phase;
        if (!TakeBoardItems()) {
            ChangePhase(Phase::Reroll);
            // Returning here matters: the nested call has already stored its own phase, and
            // falling through to the last line would overwrite Reroll with FirstBoard.
            return;
        }
        PlayBoardLine(m_Settings.m_FirstBoardLines, m_Settings.m_FirstBoardRules);
        break;
    case Phase::Reroll:
        if (view != nullptr) {
            view->EnableInputFilter(true);
            view->EnableMaskContainer(true);
            view->EnableValidationButton(false);
            const ProgressionView* hud = ProgressionView::Instance();
            const engine::Button* reroll = hud != nullptr ? hud->GetRerollButton() : nullptr;
            const auto* rect =
                reroll != nullptr ? reroll->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
            if (rect != nullptr) {
                // This highlight has its button enabled, so a tap inside it goes to
                // OnRerollMaskButton, which triggers the reroll itself. It is placed on the centre
                // of the button's rectangle as it stands now and does not follow it.
                view->RegisterMask(
                    glm::vec3(rect->GetWorldRect().Center(), 0.f), m_Settings.m_RerollMaskSize, true,
                    TutoMask::MaskCallback::Bind<&TutoStep_Intro::OnRerollMaskButton>(this), 0);
            }
            view->SetTutoText(m_Settings.m_RerollLine.m_Text, m_Settings.m_RerollLine.m_YPos,
                              m_Settings.m_RerollLine.m_YSize, TutoCharacterStance::ACTION);
            view->Show();
        }
        break;
    case Phase::SecondBoard:
        m_Phase = _Phase;
        if (!TakeBoardItems()) {
            ChangePhase(Phase::End);
            return;
        }
        PlayBoardLine(m_Settings.m_SecondBoardLines, m_Settings.m_SecondBoardRules);
        break;
    case Phase::End:
        if (view != nullptr) {
            view->Hide();
        }
        if (input != nullptr) {
            // Undoes the restrictions PlayBoardLine set, so that the player can take any item and
            // use any cell once the tutorial is over.
            input->SetChoiceItemRule(false, nullptr);
            input->SetGridSlotRule(false, nullptr, nullptr);
            input->SetTutoOverlay(nullptr);
        }
        End();
        break;
    }
    m_Phase = _Phase;
}

bool TutoStep_Intro::TakeBoardItems() {
    m_BoardLineIndex = 0;
    const ChoiceManager* choices = ChoiceManager::Instance();
    // Keeps its own copy of the list, so the cursor goes on pointing at the same items when the
    // manager's list changes during the lesson.
    m_BoardItems = choices != nullptr ? choices->GetItems() : std::vector<engine::Ref<ChoiceItem>>{};
    return !m_BoardItems.empty();
}

// Sets up the overlay, the input rules and the hand for the item under the cursor. It is called on
// entering a board phase and again after each accepted drop but the last.
void TutoStep_Intro::PlayBoardLine(const std::vector<TutoLine>& _Lines,
                                   const std::vector<BoardRule>& _Rules) {
    TutoView* view = TutoView::Instance();
    InputManager* input = InputManager::Instance();
    const auto index = static_cast<std::size_t>(m_BoardLineIndex);
    ChoiceItem* item = index < m_BoardItems.size() ? m_BoardItems[index].Get() : nullptr;
    GridGPEntity* entity = item != nullptr ? item->GetEntity() : nullptr;
    // Cleared here as well as in ChangePhase, because moving to the next item within a board does
    // not go through ChangePhase.
    m_TaughtSlot = nullptr;
    m_TaughtMergeTarget = nullptr;
    if (view != nullptr) {
        view->ClearMasks();
        view->ClearHands();
        view->EnableInputFilter(true);
        view->EnableMaskContainer(true);
        view->EnableValidationButton(false);
    }
    if (input != nullptr) {
        input->SetInputLockRule(false);
        input->SetTutoOverlay(view != nullptr ? &view->GetTransform() : nullptr);
        input->SetChoiceItemRule(true, item);
        // Lifts the cell restriction of the previous item first; only a cell rule sets a new one
        // below, so a merge item is left without one.
        input->SetGridSlotRule(false, nullptr, nullptr);
    }
    // The content check makes every board list as long as its prepared board; a shorter one teaches the
    // item without a target, and any drop of it moves on.
    if (index < _Rules.size() && entity != nullptr && view != nullptr) {
        const BoardRule& rule = _Rules[index];
        if (rule.m_RuleType == RuleType::Merge) {
            if (!ShowMergeDrag(*view, *entity)) {
                // The phase and line are passed along so that the later search can tell whether
                // the same item is still being taught.
                StartSequence(ShowMergeDragNextFrame(m_Phase, m_BoardLineIndex));
            }
        } else {
            // A cell outside the grid gives nullptr: the hand then shows the item alone and no
            // cell restriction is set.
            m_TaughtSlot = SlotAt(rule.m_Coords);
            ShowDrag(*view, *entity, m_TaughtSlot ? &m_TaughtSlot->GetTransform() : nullptr);
            if (input != nullptr && m_TaughtSlot) {
                input->SetGridSlotRule(true, entity, m_TaughtSlot.Get());
            }
        }
    }
    if (view != nullptr) {
        const GridManager* grids = GridManager::Instance();
        const GridGP* grid = grids != nullptr ? grids->GetGrid() : nullptr;
        if (grid != nullptr) {
            // The board's highlight is registered with its button disabled and no callback, so
            // touches pass through it and the item can be dragged over the grid.
            view->RegisterMask(GridCameraScreenPoint(grid->GetTransform().GetPosition()),
                               m_Settings.m_BoardMaskSize, false, std::nullopt, 0);
        }
        // An item beyond the end of the texts gets an empty line, with no text and a box of height
        // 0.
        const TutoLine line = index < _Lines.size() ? _Lines[index] : TutoLine{};
        view->SetTutoText(line.m_Text, line.m_YPos, line.m_YSize, TutoCharacterStance::EXPLAIN);
        view->Show();
    }
}

bool TutoStep_Intro::ShowMergeDrag(TutoView& _View, GridGPEntity& _Item) {
    const auto* object = dynamic_cast<const GridGPObject*>(&_Item);
    // Only a GridGPObject carries object data. For another kind of entity the cast gives nullptr,
    // and the search then finds nothing.
    m_TaughtMergeTarget = FirstGridObjectOf(object != nullptr ? object->GetObjectData() : nullptr);
    GridGPObject* target = m_TaughtMergeTarget.Get();
    GridGPBlock* block = target != nullptr ? target->GetMainBlock() : nullptr;
    // The method can run twice for one item, so the hand of the first try is removed before the
    // new one is added.
    _View.ClearHands();
    ShowDrag(_View, _Item, block != nullptr ? &block->GetTransform() : nullptr);
    return block != nullptr;
}

engine::Sequence TutoStep_Intro::ShowMergeDragNextFrame(Phase _Phase, int _Line) {
    co_await engine::NextFrame{};
    TutoView* view = TutoView::Instance();
    ChoiceItem* item = GetTaughtItem();
    // A frame has passed, so everything is looked up again. If the step ended or moved to another
    // phase or item meanwhile, the result would belong to an old line and nothing is shown. The
    // search is not repeated after this.
    if (view != nullptr && item != nullptr && item->GetEntity() != nullptr && m_Phase == _Phase &&
        m_BoardLineIndex == _Line) {
        ShowMergeDrag(*view, *item->GetEntity());
    }
}

// The null result doubles as the test for being outside a board phase, on which OnItemReleased and
// GetTaughtItem rely. The pointer leads into m_Settings, so it stays valid while the cursor moves.
const std::vector<TutoStep_Intro::BoardRule>* TutoStep_Intro::CurrentRules() const {
    switch (m_Phase) {
    case Phase::FirstBoard:
        return &m_Settings.m_FirstBoardRules;
    case Phase::SecondBoard:
        return &m_Settings.m_SecondBoardRules;
    default:
        return nullptr;
    }
}

void TutoStep_Intro::OnItemReleased(ChoiceItem* _Item, GridGPSlot* _Slot, bool _IsMerge) {
    const std::vector<BoardRule>* rules = CurrentRules();
    if (rules == nullptr || !CheckItemReleased(_Item, _Slot, _IsMerge, *rules)) {
        return;
    }
    ++m_BoardLineIndex;
    // With three items the cursor goes 0, 1, 2, and the third accepted drop makes it 3, equal to
    // the size, which ends the board. After the first board comes the reroll, after the second the
    // end.
    if (m_BoardLineIndex < static_cast<int>(m_BoardItems.size())) {
        const bool first = m_Phase == Phase::FirstBoard;
        PlayBoardLine(first ? m_Settings.m_FirstBoardLines : m_Settings.m_SecondBoardLines, *rules);
    } else {
        ChangePhase(m_Phase == Phase::FirstBoard ? Phase::Reroll : Phase::End);
    }
}

bool TutoStep_Intro::CheckItemReleased(const ChoiceItem* _Item, const GridGPSlot* _Slot, bool _IsMerge,
                                       const std::vector<BoardRule>& _Rules) const {
    const auto index = static_cast<std::size_t>(m_BoardLineIndex);
    // Releasing an item other than the one under the cursor never advances the lesson.
    if (_Item == nullptr || index >= m_BoardItems.size() || m_BoardItems[index].Get() != _Item) {
        return false;
    }
    if (index >= _Rules.size()) {
        // With no rule for this item a drop on a cell or a merge is enough; a release that is
        // neither leaves the lesson where it is.
        return _Slot != nullptr || _IsMerge;
    }
    const BoardRule& rule = _Rules[index];
    if (rule.m_RuleType == RuleType::Merge) {
        return _IsMerge;
    }
    // The null test is needed because SlotAt also gives nullptr for a cell outside the grid, and a
    // release over no cell would otherwise match it.
    return _Slot != nullptr && _Slot == SlotAt(rule.m_Coords);
}

void TutoStep_Intro::OnValidationButton() {
    // m_Phase starts out as Intro, so the phase alone does not show that the step has been
    // started.
    if (m_Phase == Phase::Intro && m_IsPlaying) {
        ChangePhase(Phase::FirstBoard);
    }
}

void TutoStep_Intro::OnRerollMaskButton(int /*_Param*/) {
    if (m_Phase != Phase::Reroll) {
        return;
    }
    if (ChoiceManager* choices = ChoiceManager::Instance()) {
        // The reroll must come before the phase change, because entering SecondBoard reads the
        // choice manager's items at once.
        choices->OnRerollButton();
    }
    ChangePhase(Phase::SecondBoard);
}

ChoiceItem* TutoStep_Intro::GetTaughtItem() const {
    const auto index = static_cast<std::size_t>(m_BoardLineIndex);
    // After the last item of a board the cursor equals the list's size, so the range test is
    // needed here. The two getters below ask this method first and so give nothing whenever no
    // item is being taught.
    if (CurrentRules() == nullptr || !m_IsPlaying || index >= m_BoardItems.size()) {
        return nullptr;
    }
    return m_BoardItems[index].Get();
}

GridGPSlot* TutoStep_Intro::GetTaughtSlot() const {
    return GetTaughtItem() != nullptr ? m_TaughtSlot.Get() : nullptr;
}

GridGPObject* TutoStep_Intro::GetTaughtMergeTarget() const {
    return GetTaughtItem() != nullptr ? m_TaughtMergeTarget.Get() : nullptr;
}

} // namespace game
