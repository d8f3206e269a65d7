#pragma once

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/content/GameContent.h"
#include "game/grid/ChoiceItem.h"
#include "game/grid/ChoiceManager.h"
#include "game/grid/GridGP.h"
#include "game/grid/GridGPNewSlot.h"
#include "game/grid/GridGPObjectUnit.h"
#include "game/grid/GridGPSlot.h"
#include "game/grid/GridManager.h"
#include "game/grid/InputManager.h"
#include "game/progression/CurrencyManager.h"
#include "game/scenes/GameManager.h"
#include "game/world/MainCamera.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace testing_support {

/// The real scene "Game" in its fight, played through the pointer at screen points as a player would.
class BoardSceneFixture : public GameFixture {
protected:
    /// Frames that let every glide of the board end.
    static constexpr int c_GlideFrames = 30;

    /// Loads the scene and starts the fight: at once for a new player (the intro's scripted boards, the
    /// intro set aside unless the test keeps it), or
    /// through the play button once the intro is done (random boards).
    void StartFight(bool _IntroDone = false) {
        if (_IntroDone) {
            Store().SetInt("TutoIntro", 1);
        }
        LoadGame();
        Step();
        if (!_IntroDone && !m_KeepsIntro) {
            SetIntroAside();
        }
        if (_IntroDone) {
            game::GameManager::Instance()->OnPlayButton();
            Step();
        }
        Step(c_GlideFrames);
    }

    /// Tests of the intro itself keep it on screen.
    bool m_KeepsIntro = false;

    game::ChoiceManager& Choices() { return *game::ChoiceManager::Instance(); }
    game::InputManager& Input() { return *game::InputManager::Instance(); }
    game::GridGP& Grid() { return *game::GridManager::Instance()->GetGrid(); }
    game::GridGPSlot& Cell(glm::ivec2 _Coords) { return Grid().GetSlot(_Coords); }

    /// The board's items, left to right.
    std::vector<game::ChoiceItem*> Items() {
        std::vector<game::ChoiceItem*> items;
        for (const engine::Ref<game::ChoiceItem>& item : Choices().GetItems()) {
            items.push_back(item.Get());
        }
        return items;
    }
    /// Handles to the board's items, which tell when an item is destroyed.
    std::vector<engine::Ref<game::ChoiceItem>> ItemRefs() {
        return {Choices().GetItems().begin(), Choices().GetItems().end()};
    }
    template <class T>
    T& EntityOf(game::ChoiceItem& _Item) {
        return *dynamic_cast<T*>(_Item.GetEntity());
    }

    /// The screen point (pixels from the bottom-left) of a world point, seen by the grid camera.
    glm::vec2 ScreenOf(const glm::vec3& _World) {
        return glm::vec2(game::MainCamera::Instance()->GetGridCamera()->WorldToScreenPoint(_World));
    }
    glm::vec2 ScreenOf(const game::GridGPEntity& _Entity) {
        return ScreenOf(_Entity.GetMainBlock()->GetTransform().GetPosition());
    }
    glm::vec2 ScreenOf(glm::ivec2 _Cell) { return ScreenOf(Cell(_Cell).GetTransform().GetPosition()); }
    glm::vec2 ScreenOf(game::ChoiceItem& _Item) { return ScreenOf(*_Item.GetEntity()); }

    /// One frame with the pointer held or not at that point.
    void PointerFrame(bool _Held, const glm::vec2& _Screen) {
        m_Engine.Context().input.SetPointer(_Held, _Screen);
        Step();
    }
    void Press(const glm::vec2& _Screen) { PointerFrame(true, _Screen); }
    void MoveHeld(const glm::vec2& _Screen) { PointerFrame(true, _Screen); }
    void Release(const glm::vec2& _Screen) { PointerFrame(false, _Screen); }
    /// Press, move and release, then let the board settle.
    void Drag(const glm::vec2& _From, const glm::vec2& _To) {
        Press(_From);
        MoveHeld(_To);
        Release(_To);
        Step(c_GlideFrames);
    }
    /// A tap on the centre of an interface element.
    void Tap(const engine::RectTransform& _Rect) {
        const glm::vec2 centre = _Rect.GetWorldRect().Center();
        Press(centre);
        Release(centre);
    }

    engine::Button& RerollButton() { return *FindNamed<engine::Button>("RerollButton"); }
    std::string RerollPriceText() { return FindNamed<engine::TextLabel>("RerollPrice")->GetText(); }
    void TapReroll() { Tap(*RerollButton().GetGameObject().GetComponent<engine::RectTransform>()); }

    void EarnCoins(int _Amount) {
        game::CurrencyManager::Instance()->EarnCurrency(game::GameCurrencyType::InLevel, _Amount, false,
                                                        false, glm::vec3(0.f));
    }
    int Coins() { return game::CurrencyManager::Instance()->GetCurrency(game::GameCurrencyType::InLevel); }

    template <class T>
    T* FindNamed(const std::string& _Name) {
        for (T* found : m_Engine.GetScene()->FindObjectsOfType<T>(true)) {
            if (found->GetGameObject().GetName() == _Name) {
                return found;
            }
        }
        return nullptr;
    }

    /// A board item of the named new-slot kind, dealt on the board at once.
    game::ChoiceItem& DealNewSlot(const std::string& _Key) {
        const auto& pieces = game::Content().newSlots;
        const auto kind =
            std::find_if(pieces.begin(), pieces.end(),
                         [&](const game::GridGPNewSlotData& _Kind) { return _Kind.m_Key == _Key; });
        game::ChoiceItem& item = *Choices().CreateNewSlot(*kind);
        Choices().GetBoard()->RegisterItem(item);
        return item;
    }
};

} // namespace testing_support
