/*
 * Fills and updates one step entry of the skill tree panel. The declaration ties the entry's parts
 * to its fields and the buy button to OnBuyButton. Init then writes the step's texts and sprites,
 * SetState picks the visible container and the tint, and SetBuyable sets the price colour and
 * whether the button reacts. Init leaves state and affordability as they were, so those need their
 * own calls. Each part is looked up through its Ref when it is used and skipped if the lookup
 * gives null.
 */
#include "game/ui/SkillTreeStepUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/CurrencyManager.h"
#include "game/progression/SkillTreeManager.h"
#include "game/progression/SkillTreeStepData.h"
#include "game/ui/CanvasGroupTint.h"
#include "game/ui/GameLinks.h"
#include "game/ui/PanelParts.h"

namespace game {

namespace {

void SetText(const engine::Ref<engine::TextLabel>& _Label, const std::string& _Text) {
    if (engine::TextLabel* label = _Label.Get()) {
        label->SetText(_Text);
    }
}

// A missing label reads as an empty string, so the result cannot tell it from a label without
// text.
std::string TextOf(const engine::Ref<engine::TextLabel>& _Label) {
    const engine::TextLabel* label = _Label.Get();
    return label != nullptr ? label->GetText() : std::string();
}

void SetActive(const engine::Ref<engine::GameObject>& _Object, bool _Active) {
    if (engine::GameObject* object = _Object.Get()) {
        object->SetActive(_Active);
    }
}

} // namespace

const PanelDeclaration<SkillTreeStepUI>& SkillTreeStepUI::Declaration() {
    using D = PanelDeclaration<SkillTreeStepUI>;
    using Self = SkillTreeStepUI;
    // Built on the first call and shared by all entries, so it may hold member pointers and
    // functions but nothing that belongs to one entry.
    static const D declaration{
        "SkillTreeStepUI",
        PanelRole::Part,
        {D::Custom("m_CanvasGroupTint", FieldKind::Element,
                   [](Self& _Self, const BuiltPanel& _Built) {
                       // The tint collects the entry's colours as the template made them.
                       engine::GameObject* object = _Built.Object("m_CanvasGroupTint");
                       // Without that object in the built panel the Ref holds null, and SetState
                       // then switches containers without tinting.
                       _Self.m_CanvasGroupTint = engine::Ref<CanvasGroupTint>(
                           object != nullptr ? &object->AddComponent<CanvasGroupTint>() : nullptr);
                   }),
         D::Element("m_Icon", &Self::m_Icon), D::Element("m_LevelText", &Self::m_LevelText),
         D::Element("m_NameText", &Self::m_NameText), D::Element("m_ValueText", &Self::m_ValueText),
         D::Button<&Self::OnBuyButton>("m_BuyButton", &Self::m_BuyButton),
         D::Element("m_BuyCurrencyIcon", &Self::m_BuyCurrencyIcon),
         D::Element("m_BuyPriceText", &Self::m_BuyPriceText), D::Color("m_LockTint", &Self::m_LockTint),
         D::Element("m_LockContainer", &Self::m_LockContainer),
         D::Color("m_ValidatedTint", &Self::m_ValidatedTint),
         D::Element("m_ValidatedContainer", &Self::m_ValidatedContainer)}};
    return declaration;
}

void SkillTreeStepUI::Init(const SkillTreeStepData& _Data, const std::string& _LevelText,
                           const std::string& _PriceText) {
    // Only the address is kept: the step data must outlive its use here, since GetData and
    // OnBuyButton read it later.
    m_Data = &_Data;
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(_Data.GetIcon());
    }
    SetText(m_LevelText, _LevelText);
    SetText(m_NameText, _Data.GetDisplayName());
    SetText(m_ValueText, _Data.GetDisplayValue());
    if (engine::Image* currency = m_BuyCurrencyIcon.Get()) {
        currency->SetSprite(CurrencyIcon(GameCurrencyType::Soft));
    }
    SetText(m_BuyPriceText, _PriceText);
}

void SkillTreeStepUI::SetState(State _State) {
    m_State = _State;
    // The three parts exclude one another: for ACTIVE the lock and validated containers go off and
    // the buy button's own object goes on.
    SetActive(m_LockContainer, _State == State::LOCKED);
    if (engine::Button* buy = m_BuyButton.Get()) {
        buy->GetGameObject().SetActive(_State == State::ACTIVE);
    }
    SetActive(m_ValidatedContainer, _State == State::VALIDATED);
    if (CanvasGroupTint* tint = m_CanvasGroupTint.Get()) {
        switch (_State) {
        case State::LOCKED:
            tint->SetTint(m_LockTint);
            break;
        case State::ACTIVE:
            // White gives the entry its own colours back.
            tint->SetTint(glm::vec4(1.f));
            break;
        case State::VALIDATED:
            tint->SetTint(m_ValidatedTint);
            break;
        }
    }
}

void SkillTreeStepUI::SetBuyable(bool _IsBuyable) {
    if (engine::Button* buy = m_BuyButton.Get()) {
        buy->SetInteractable(_IsBuyable);
    }
    if (engine::TextLabel* price = m_BuyPriceText.Get()) {
        price->SetColor(_IsBuyable ? c_BuyableColor : c_NotBuyableColor);
    }
}

void SkillTreeStepUI::OnBuyButton() {
    SkillTreeManager* tree = SkillTreeManager::Instance();
    // Before Init there is no step to sell, and without a manager nothing to sell it; the press
    // then does nothing. Affordability is not tested here, the step is simply handed on.
    if (tree != nullptr && m_Data != nullptr) {
        tree->OnBuyButton(*m_Data);
    }
}

std::string SkillTreeStepUI::GetLevelText() const {
    return TextOf(m_LevelText);
}
std::string SkillTreeStepUI::GetPriceText() const {
    return TextOf(m_BuyPriceText);
}

} // namespace game
