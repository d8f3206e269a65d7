/*
 * Runs the tutorial overlay: it switches the authored parts on and off, and creates highlights and
 * hands from templates as they are needed. Both RegisterMask forms share AddMask and differ in how
 * they place the result, while RegisterHand works alike for hands. Each created object is kept in
 * a list until the matching Clear call destroys it. Registering a highlight does not switch on its
 * container, which Init leaves off, so the caller must also call EnableMaskContainer.
 */
#include "game/tutorial/TutoView.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/tutorial/TutoHandUI.h"
#include "game/ui/PanelParts.h"

namespace game {

namespace {

void ShowObject(const engine::Ref<engine::GameObject>& _Object, bool _Show) {
    if (engine::GameObject* object = _Object.Get()) {
        object->SetActive(_Show);
    }
}

bool IsShown(const engine::Ref<engine::GameObject>& _Object) {
    return _Object && _Object->IsActiveSelf();
}

/// Destroys every object of the list and empties it. Each is switched off at once, so it is neither
/// drawn nor pressed in the frame that its destruction waits for.
template <class T>
void DestroyAll(std::vector<engine::Ref<T>>& _List) {
    for (const engine::Ref<T>& entry : _List) {
        // An entry whose object is already gone is skipped, so clearing works after something else
        // has destroyed it.
        if (entry) {
            entry->GetGameObject().SetActive(false);
            entry->GetScene().Destroy(entry->GetGameObject());
        }
    }
    // The list is empty at once, even though the objects' destruction may still be pending, so new
    // entries never mix with old ones.
    _List.clear();
}

} // namespace

// Built on the first call and shared by every overlay: it stores member pointers, not the parts of
// one instance. The sprite list is declared with one place per stance because SetTutoText uses the
// stance as an index.
const PanelDeclaration<TutoView>& TutoView::Declaration() {
    using D = PanelDeclaration<TutoView>;
    static const D declaration{
        "TutoView",
        PanelRole::View,
        {D::Element("m_InputFilter", &TutoView::m_InputFilter),
         D::Element("m_TutoTextContainer", &TutoView::m_TutoTextContainer),
         D::Element("m_TutoText", &TutoView::m_TutoText),
         D::Element("m_MaskContainer", &TutoView::m_MaskContainer),
         D::Template("m_MaskPrefab", "TutoMask", &TutoView::m_MaskPrefab),
         D::Button<&TutoView::OnValidationButton>("m_ValidationButton", &TutoView::m_ValidationButton),
         D::Template("m_TutoHandPrefab", "TutoHandUI", &TutoView::m_TutoHandPrefab),
         D::Element("m_CharacterImage", &TutoView::m_CharacterImage),
         D::SpriteList("m_CharacterSprites", c_TutoCharacterStanceCount, &TutoView::m_CharacterSprites)}};
    return declaration;
}

// The base runs first, and the two switches then settle these parts whatever the layout or the
// base left them at. Highlights already registered stay in the list; only their container goes
// off.
void TutoView::Init() {
    View::Init();
    EnableMaskContainer(false);
    EnableValidationButton(false);
}

void TutoView::EnableInputFilter(bool _Enable) {
    ShowObject(m_InputFilter, _Enable);
}

void TutoView::EnableMaskContainer(bool _Enable) {
    if (engine::RectTransform* container = m_MaskContainer.Get()) {
        container->GetGameObject().SetActive(_Enable);
    }
}

void TutoView::EnableValidationButton(bool _Enable) {
    if (engine::Button* button = m_ValidationButton.Get()) {
        button->GetGameObject().SetActive(_Enable);
    }
}

bool TutoView::IsInputFilterEnabled() const {
    return IsShown(m_InputFilter);
}

bool TutoView::IsMaskContainerEnabled() const {
    return m_MaskContainer && m_MaskContainer->GetGameObject().IsActiveSelf();
}

bool TutoView::IsValidationButtonEnabled() const {
    return m_ValidationButton && m_ValidationButton->GetGameObject().IsActiveSelf();
}

// Text, picture and box are handled separately, so a missing part does not stop the others from
// being updated.
void TutoView::SetTutoText(const std::string& _TutoText, float _Y, float _YSize,
                           TutoCharacterStance _Stance) {
    if (engine::TextLabel* text = m_TutoText.Get()) {
        text->SetText(_TutoText);
    }
    const auto stance = static_cast<std::size_t>(_Stance);
    // A stance beyond the list keeps the previous picture: with three sprites, indices 0 to 2
    // change it and 3 does not.
    if (engine::Image* character = m_CharacterImage.Get();
        character != nullptr && stance < m_CharacterSprites.size()) {
        character->SetSprite(m_CharacterSprites[stance]);
    }
    if (engine::RectTransform* box = m_TutoTextContainer.Get()) {
        // The horizontal place and the width are read back and passed in again because the setters
        // take both axes.
        box->SetAnchoredPosition({box->GetAnchoredPosition().x, _Y});
        box->SetSize({box->GetSize().x, _YSize});
    }
}

// An empty result can mean an empty sentence or a missing label.
std::string TutoView::GetTutoText() const {
    return m_TutoText ? m_TutoText->GetText() : std::string();
}

std::string TutoView::GetCharacterSprite() const {
    return m_CharacterImage ? m_CharacterImage->GetSprite() : std::string();
}

// Builds and sizes a highlight but leaves its position to the caller. Without a container or a
// built template it returns nullptr before anything is recorded, so a failed call leaves m_Masks
// unchanged.
TutoMask* TutoView::AddMask(const glm::vec2& _Size, bool _EnableButton,
                            std::optional<TutoMask::MaskCallback> _Callback, int _CallbackParam) {
    engine::RectTransform* container = m_MaskContainer.Get();
    if (container == nullptr) {
        return nullptr;
    }
    TutoMask* mask = engine::CurrentContext().templates.Instantiate<TutoMask>(GetScene(), m_MaskPrefab,
                                                                              &container->GetTransform());
    if (mask == nullptr) {
        return nullptr;
    }
    mask->EnableButton(_EnableButton, std::move(_Callback), _CallbackParam);
    engine::EnsureRectTransform(mask->GetGameObject()).SetSize(_Size);
    // Beneath the highlights already there.
    mask->GetTransform().SetAsFirstSibling();
    m_Masks.emplace_back(mask);
    return mask;
}

TutoMask* TutoView::RegisterMask(const glm::vec3& _UIPos, const glm::vec2& _Size, bool _EnableButton,
                                 std::optional<TutoMask::MaskCallback> _Callback, int _CallbackParam) {
    TutoMask* mask = AddMask(_Size, _EnableButton, std::move(_Callback), _CallbackParam);
    if (mask != nullptr) {
        mask->GetTransform().SetPosition(_UIPos);
    }
    return mask;
}

// The target is handed over for following, and the position is also set here so that the highlight
// starts in the right place. A target spanning 100 to 160 across and 40 to 60 up puts it at (130,
// 50), with depth 0.
TutoMask* TutoView::RegisterMask(engine::RectTransform& _Target, const glm::vec2& _Size, bool _EnableButton,
                                 std::optional<TutoMask::MaskCallback> _Callback, int _CallbackParam) {
    TutoMask* mask = AddMask(_Size, _EnableButton, std::move(_Callback), _CallbackParam);
    if (mask != nullptr) {
        mask->SetTarget(&_Target);
        mask->GetTransform().SetPosition(glm::vec3(_Target.GetWorldRect().Center(), 0.f));
    }
    return mask;
}

// Pointers returned by RegisterMask must not be used after this.
void TutoView::ClearMasks() {
    DestroyAll(m_Masks);
}

// The hand's parent is the overlay itself, not the highlights' container, so it can be shown
// without highlights. It is recorded only once built.
TutoHandUI* TutoView::RegisterHand(const glm::vec3& _Pos) {
    TutoHandUI* hand = engine::CurrentContext().templates.Instantiate<TutoHandUI>(
        GetScene(), m_TutoHandPrefab, &GetTransform());
    if (hand == nullptr) {
        return nullptr;
    }
    hand->GetTransform().SetPosition(_Pos);
    m_TutoHands.emplace_back(hand);
    return hand;
}

void TutoView::ClearHands() {
    DestroyAll(m_TutoHands);
}

// The press is only passed on: the overlay neither hides itself nor switches the button off, which
// is left to the listeners.
void TutoView::OnValidationButton() {
    onValidationButton.Raise();
}

} // namespace game
