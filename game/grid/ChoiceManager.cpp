/*
 * Deals the items a player chooses from, at the start of a fight and at each paid reroll. A deal
 * clears the board, creates entities from their templates and registers each one's board handle.
 * Until the intro is done the deals are scripted, afterwards random. m_RerollIndex ties the parts
 * together: it sets the price of the next reroll and selects the scripted board. The board exists
 * only from OnGameStarted on, so the methods that use it check for it first.
 */
#include "game/grid/ChoiceManager.h"

#include "engine/core/EngineContext.h"
#include "engine/math/Rounding.h"
#include "game/core/Chapter.h"
#include "game/core/Constants.h"
#include "game/core/ExtensionMethodsList.h"
#include "game/core/SoundRequests.h"
#include "game/grid/ChoiceItem.h"
#include "game/grid/GridGPNewSlot.h"
#include "game/grid/GridGPObjectUnit.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"
#include "game/progression/CurrencyManager.h"
#include "game/progression/CurrencyStr.h"
#include "game/ui/ProgressionView.h"
#include "game/world/VibrationManager.h"

#include <cmath>

namespace game {

namespace {

using GameCallback = Chapter::OnGameStateChanged::CallbackType;
using CurrencyCallback = CurrencyManager::OnCurrencyChanged::CallbackType;

/// What a random deal's draw gives for every item after the first.
enum class DealDraw : int { ALLY_UNIT = 0, NEW_SLOT = 1, BONUS = 2 };

// Passes a null entity through as a null item, so callers need only one check.
ChoiceItem* ChoiceItemOf(const GridGPEntity* _Entity) {
    return _Entity != nullptr ? FindChoiceItem(*_Entity) : nullptr;
}

template <class T>
T* InstantiateEntity(engine::Scene& _Scene, const std::string& _Template) {
    return engine::CurrentContext().templates.Instantiate<T>(_Scene, _Template);
}

} // namespace

void ChoiceManager::Awake() {
    if (Chapter* game = Chapter::NeededBy<ChoiceManager>()) {
        Subscribe(*game, game->onGameStarted, GameCallback::Bind<&ChoiceManager::OnGameStarted>(this));
        Subscribe(*game, game->onGameFinished, GameCallback::Bind<&ChoiceManager::OnGameFinished>(this));
    }
    if (CurrencyManager* currencies = CurrencyManager::NeededBy<ChoiceManager>()) {
        Subscribe(*currencies, currencies->onCurrencyChanged,
                  CurrencyCallback::Bind<&ChoiceManager::OnCurrencyChanged>(this));
    }
}

void ChoiceManager::OnGameStarted() {
    // A board left from an earlier fight is emptied before its object is destroyed, because its
    // items are created in the scene as objects of their own.
    if (ChoiceBoard* previous = m_ChoiceBoard.Get()) {
        previous->Clear();
        GetScene().Destroy(previous->GetGameObject());
    }
    m_ChoiceBoard = InstantiateEntity<ChoiceBoard>(GetScene(), m_Values.m_ChoiceBoardPrefab);
    if (ChoiceBoard* board = m_ChoiceBoard.Get()) {
        board->GetTransform().SetPosition(m_Values.m_ChoiceBoardPos);
        board->GetTransform().SetRotation(glm::identity<glm::quat>());
    }
    RefreshRerollButton();
    // Set before the deal, because RerollTuto chooses its board by this index and 0 stands for the
    // first one.
    m_RerollIndex = 0;
    if (IsIntroDone()) {
        Reroll();
    } else {
        RerollTuto();
    }
}

// Only the items go; the empty board stays until the next OnGameStarted replaces it.
void ChoiceManager::OnGameFinished() {
    if (ChoiceBoard* board = m_ChoiceBoard.Get()) {
        board->Clear();
    }
}

// Rerolls are paid in the in-level currency alone, so changes to other currencies can't alter the
// button.
void ChoiceManager::OnCurrencyChanged(GameCurrencyType _CurrencyType) {
    if (_CurrencyType == GameCurrencyType::InLevel) {
        RefreshRerollButton();
    }
}

// The haptic and the sound answer every press, even one refused for lack of coins.
void ChoiceManager::OnRerollButton() {
    if (VibrationManager* haptics = VibrationManager::Instance()) {
        haptics->PlayLightHaptic();
    }
    RequestSound(SoundId::Reroll);
    // Read before the index moves, so the player pays the price of this reroll and not of the
    // next.
    const int price = GetRerollPrice();
    CurrencyManager* currencies = CurrencyManager::Instance();
    if (currencies == nullptr || currencies->GetCurrency(GameCurrencyType::InLevel) < price) {
        return;
    }
    // Raised before the coins are spent: if the spending raises onCurrencyChanged, the button is
    // refreshed with the price of the next reroll.
    ++m_RerollIndex;
    currencies->SpendCurrency(GameCurrencyType::InLevel, price);
    if (IsIntroDone()) {
        Reroll();
    } else {
        RerollTuto();
    }
}

void ChoiceManager::Reroll() {
    ChoiceBoard* board = m_ChoiceBoard.Get();
    if (board == nullptr) {
        return;
    }
    board->Clear();
    std::vector<ChoiceItem*> items;
    // The first item dealt is an ally unit object, so a random deal offers at least one whenever
    // the deck can supply it. Items that can't be created are left out, and the row is then
    // shorter than m_RerollItemCount.
    for (int index = 0; index < m_Values.m_RerollItemCount; ++index) {
        DealOneRandomItem(items, index == 0);
    }
    // Without this the guaranteed unit would always lie leftmost.
    ExtensionMethodsList::Shuffle(&items);
    for (ChoiceItem* item : items) {
        board->RegisterItem(*item);
    }
}

// Each of the three offers has a chance of one in three, and inside an offer every kind is equally
// likely. With no bonus kinds, their third goes to the units, which then come up two times in
// three.
void ChoiceManager::DealOneRandomItem(std::vector<ChoiceItem*>& _Items, bool _First) {
    // The bounds of the draw match the values 0 to 2 of DealDraw, so a new enumerator needs a
    // wider range. The first item skips this draw altogether.
    const DealDraw draw =
        _First ? DealDraw::ALLY_UNIT : static_cast<DealDraw>(engine::CurrentContext().random.Range(0, 3));
    engine::Random& random = engine::CurrentContext().random;
    ChoiceItem* item = nullptr;
    // A kind of offer with no kinds in the content is dealt as an ally unit object instead.
    if (draw == DealDraw::NEW_SLOT && !m_RawNewSlots.empty()) {
        item = CreateNewSlot(
            *m_RawNewSlots[static_cast<size_t>(random.Range(0, static_cast<int>(m_RawNewSlots.size())))]);
    } else if (draw == DealDraw::BONUS && !m_RawBonuses.empty()) {
        item = CreateObjectBonus(
            *m_RawBonuses[static_cast<size_t>(random.Range(0, static_cast<int>(m_RawBonuses.size())))]);
    } else {
        item = CreateUnitFromDeck();
    }
    if (item != nullptr) {
        _Items.push_back(item);
    }
}

ChoiceItem* ChoiceManager::CreateUnitFromDeck() {
    const AllyUnitManager* allies = AllyUnitManager::Instance();
    AllyUnitData* kind = nullptr;
    // The pick hands back two things: the kind through the reference and its deck index as the
    // result. Success is judged by the kind, which stays null when there is no ally manager.
    const int index = allies != nullptr ? allies->PickRandomFromDeck(kind) : -1;
    if (kind == nullptr) {
        engine::LogError("Can't deal an ally unit object, the deck is empty");
        return nullptr;
    }
    return CreateGridObjectUnit(*kind, index);
}

// Until this is called with a function, IsIntroDone reports true and every deal is random.
void ChoiceManager::SetIntro(std::function<bool()> _IsIntroDone, ScriptedBoard _First,
                             ScriptedBoard _Second) {
    m_IsIntroDone = std::move(_IsIntroDone);
    m_IntroFirstBoard = std::move(_First);
    m_IntroSecondBoard = std::move(_Second);
}

// The scripted items keep the order in which they were written, with no shuffle. The first deal
// uses the first board and every later one the second, however many rerolls follow while the intro
// lasts.
void ChoiceManager::RerollTuto() {
    ChoiceBoard* board = m_ChoiceBoard.Get();
    if (board == nullptr || !m_IsIntroDone) {
        return;
    }
    board->Clear();
    const ScriptedBoard& choices = m_RerollIndex == 0 ? m_IntroFirstBoard : m_IntroSecondBoard;
    for (const ScriptedChoice& choice : choices) {
        // A choice that yields no item is skipped, and the others are still dealt.
        if (ChoiceItem* item = CreateScripted(choice)) {
            board->RegisterItem(*item);
        }
    }
}

// The choice type says which field counts: a unit uses m_UnitData, the other two m_EntityData.
// Data that is null or of another class than the type calls for fails the cast and gives no item.
ChoiceItem* ChoiceManager::CreateScripted(const ScriptedChoice& _Choice) {
    switch (_Choice.m_ChoiceType) {
    case ChoiceType::ALLY_UNIT: {
        const AllyUnitManager* allies = AllyUnitManager::Instance();
        if (_Choice.m_UnitData == nullptr) {
            return nullptr;
        }
        // Without an ally manager there is no deck to look in, and the index is -1, as in
        // CreateUnitFromDeck.
        return CreateGridObjectUnit(*_Choice.m_UnitData,
                                    allies != nullptr ? allies->GetDeckIndex(*_Choice.m_UnitData) : -1);
    }
    case ChoiceType::BONUS:
        if (const auto* bonus = dynamic_cast<const GridGPObjectData*>(_Choice.m_EntityData)) {
            return CreateObjectBonus(*bonus);
        }
        return nullptr;
    case ChoiceType::NEW_SLOT:
        if (const auto* piece = dynamic_cast<const GridGPNewSlotData*>(_Choice.m_EntityData)) {
            return CreateNewSlot(*piece);
        }
        return nullptr;
    }
    return nullptr;
}

// The price is the base times the factor raised to the number of rerolls made, so the first costs
// exactly the base. It is worked out again only when the index has changed, and
// m_PricedRerollIndex remembers which index the stored price belongs to.
int ChoiceManager::GetRerollPrice() const {
    if (m_PricedRerollIndex != m_RerollIndex) {
        const float price = static_cast<float>(Constants::c_RerollPriceBase) *
                            powf(Constants::c_RerollPriceFactor, static_cast<float>(m_RerollIndex));
        // A price halfway between two whole numbers goes to the even one: 12.5 becomes 12 and 13.5
        // becomes 14.
        m_RerollPrice = engine::RoundHalfToEven(price);
        m_PricedRerollIndex = m_RerollIndex;
    }
    return m_RerollPrice;
}

void ChoiceManager::RefreshRerollButton() const {
    ProgressionView* view = ProgressionView::Instance();
    const CurrencyManager* currencies = CurrencyManager::Instance();
    if (view == nullptr) {
        return;
    }
    const int price = GetRerollPrice();
    // Without a currency manager the price is still shown, but as out of reach.
    const bool affordable =
        currencies != nullptr && currencies->GetCurrency(GameCurrencyType::InLevel) >= price;
    view->RefreshRerollButton(affordable, CurrencyStr::Format(price));
}

ChoiceItem* ChoiceManager::CreateGridObjectUnit(AllyUnitData& _UnitData, int _UnitIndex) {
    const GridGPObjectData& data = _UnitData.m_GridObjectData;
    auto* object = InstantiateEntity<GridGPObjectUnit>(GetScene(), data.m_EntityPrefab);
    if (object == nullptr) {
        return nullptr;
    }
    object->SetUnitData(&_UnitData, _UnitIndex);
    object->SetData(&data);
    // Dealt units and bonuses both start at merge level 0; a new-slot piece is given no level.
    object->SetMergeLevel(false, 0);
    return ChoiceItemOf(object);
}

ChoiceItem* ChoiceManager::CreateNewSlot(const GridGPNewSlotData& _NewSlotData) {
    auto* piece = InstantiateEntity<GridGPNewSlot>(GetScene(), _NewSlotData.m_EntityPrefab);
    if (piece == nullptr) {
        return nullptr;
    }
    piece->SetData(&_NewSlotData);
    return ChoiceItemOf(piece);
}

ChoiceItem* ChoiceManager::CreateObjectBonus(const GridGPObjectData& _ObjectBonusData) {
    auto* object = InstantiateEntity<GridGPObject>(GetScene(), _ObjectBonusData.m_EntityPrefab);
    if (object == nullptr) {
        return nullptr;
    }
    object->SetData(&_ObjectBonusData);
    object->SetMergeLevel(false, 0);
    return ChoiceItemOf(object);
}

// Only the list changes here; ReorganizeItems has to follow for the row to make room.
void ChoiceManager::AttachToBoard(ChoiceItem& _Item, float _XPos) {
    if (ChoiceBoard* board = m_ChoiceBoard.Get()) {
        board->AttachItem(_Item, _XPos);
    }
}

void ChoiceManager::DetachFromBoard(ChoiceItem& _Item) {
    if (ChoiceBoard* board = m_ChoiceBoard.Get()) {
        board->DetachItem(_Item);
    }
}

void ChoiceManager::ReorganizeItems(bool _Immediatly) {
    if (ChoiceBoard* board = m_ChoiceBoard.Get()) {
        board->ReorganizeItems(_Immediatly);
    }
}

// Before a board exists this gives the place where OnGameStarted will put it, so callers get a
// usable position at any time.
glm::vec3 ChoiceManager::GetBoardPos() const {
    const ChoiceBoard* board = m_ChoiceBoard.Get();
    return board != nullptr ? board->GetTransform().GetPosition() : m_Values.m_ChoiceBoardPos;
}

const ChoiceBoard::ItemList& ChoiceManager::GetItems() const {
    // Static, because the method returns a reference that has to outlive the call even when there
    // is no board.
    static const ChoiceBoard::ItemList c_NoItems;
    const ChoiceBoard* board = m_ChoiceBoard.Get();
    return board != nullptr ? board->GetItems() : c_NoItems;
}

bool ChoiceManager::IsIntroDone() const {
    // The empty test comes first because calling an empty std::function throws.
    return !m_IsIntroDone || m_IsIntroDone();
}

} // namespace game
