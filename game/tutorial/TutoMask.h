#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"

#include <optional>

namespace engine {
class Button;
class Image;
class RectTransform;
} // namespace engine

namespace game {

template <class Owner>
struct PanelDeclaration;

/// One highlight of the tutorial overlay over a control or an area the player must use. Its button,
/// when enabled, forwards a tap inside it to the step that registered it; a disabled highlight lets
/// every touch through. It can follow an interface rectangle that moves.
class TutoMask : public engine::Component {
public:
    using MaskCallback = engine::Callback<int>;

    using engine::Component::Component;

    /// Its layout (content/ui/TutoMask.json): its picture and its button.
    static const PanelDeclaration<TutoMask>& Declaration();

    /// Follows the centre of that rectangle every frame.
    void SetTarget(engine::RectTransform* _Target);
    /// Enabled, the picture catches touches, the button can be pressed and a tap calls _Callback with
    /// _CallbackParam; disabled, touches go through to what lies beneath.
    void EnableButton(bool _Enable, std::optional<MaskCallback> _Callback, int _CallbackParam);
    /// The highlight's button: calls the stored callback, if there is one.
    void OnButtonTap();

    engine::Button* GetButton() const { return m_Button.Get(); }
    engine::Image* GetImage() const { return m_Image.Get(); }

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Button> m_Button;
    std::optional<MaskCallback> m_Callback;
    int m_CallbackParam = 0;
    engine::Ref<engine::RectTransform> m_Target;
};

} // namespace game
