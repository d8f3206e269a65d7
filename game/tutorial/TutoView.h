#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/tutorial/TutoCharacterStance.h"
#include "game/tutorial/TutoMask.h"
#include "game/ui/View.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class TextLabel;
} // namespace engine

namespace game {

class TutoHandUI;
template <class Owner>
struct PanelDeclaration;

/// The tutorial overlay: the layer through which the tutorial steps talk to the player. It holds a text
/// box with the character's picture in one of its stances, a validation button, an input filter that
/// keeps touches from the interface below, highlights over the controls or areas to use, and animated
/// hands showing a tap or a drag. Highlights and hands live until the next ClearMasks or ClearHands;
/// hiding the overlay keeps them.
class TutoView : public View<TutoView> {
public:
    using OnTutoButtonTap = engine::Event<>;

    using View::View;

    /// Raised when the validation button is pressed.
    OnTutoButtonTap onValidationButton;

    /// Its layout (content/ui/TutoView.json): the input filter, the text box with its sentence and the
    /// character's picture (one sprite per stance, in the stances' order), the highlights' container and
    /// template, the validation button and the hands' template.
    static const PanelDeclaration<TutoView>& Declaration();

    void EnableInputFilter(bool _Enable);
    void EnableMaskContainer(bool _Enable);
    void EnableValidationButton(bool _Enable);
    /// Shows the sentence with the stance's picture, its box moved to the anchored height _Y and given
    /// the height _YSize (its width and horizontal place kept).
    void SetTutoText(const std::string& _TutoText, float _Y, float _YSize, TutoCharacterStance _Stance);

    /// Adds a highlight at an interface position, or following an interface rectangle, drawn beneath
    /// the highlights already there. Returns it, or nullptr when the template cannot be built.
    TutoMask* RegisterMask(const glm::vec3& _UIPos, const glm::vec2& _Size, bool _EnableButton,
                           std::optional<TutoMask::MaskCallback> _Callback, int _CallbackParam);
    TutoMask* RegisterMask(engine::RectTransform& _Target, const glm::vec2& _Size, bool _EnableButton,
                           std::optional<TutoMask::MaskCallback> _Callback, int _CallbackParam);
    void ClearMasks();
    /// Adds a hand at the interface position; it does nothing until one of its Play forms is called.
    TutoHandUI* RegisterHand(const glm::vec3& _Pos);
    void ClearHands();

    /// The validation button.
    void OnValidationButton();

    const std::vector<engine::Ref<TutoMask>>& GetMasks() const { return m_Masks; }
    const std::vector<engine::Ref<TutoHandUI>>& GetTutoHands() const { return m_TutoHands; }
    bool IsInputFilterEnabled() const;
    bool IsMaskContainerEnabled() const;
    bool IsValidationButtonEnabled() const;
    /// The sentence on screen and the picture the character shows.
    std::string GetTutoText() const;
    std::string GetCharacterSprite() const;
    engine::Button* GetValidationButton() const { return m_ValidationButton.Get(); }
    engine::RectTransform* GetTutoTextContainer() const { return m_TutoTextContainer.Get(); }

    /// The view's hidden state, with the highlights and the validation button hidden too.
    void Init() override;

private:
    TutoMask* AddMask(const glm::vec2& _Size, bool _EnableButton,
                      std::optional<TutoMask::MaskCallback> _Callback, int _CallbackParam);

    engine::Ref<engine::GameObject> m_InputFilter;
    engine::Ref<engine::RectTransform> m_TutoTextContainer;
    engine::Ref<engine::TextLabel> m_TutoText;
    engine::Ref<engine::RectTransform> m_MaskContainer;
    std::string m_MaskPrefab;
    engine::Ref<engine::Button> m_ValidationButton;
    std::string m_TutoHandPrefab;
    engine::Ref<engine::Image> m_CharacterImage;
    std::vector<std::string> m_CharacterSprites;
    std::vector<engine::Ref<TutoHandUI>> m_TutoHands;
    std::vector<engine::Ref<TutoMask>> m_Masks;
};

} // namespace game
