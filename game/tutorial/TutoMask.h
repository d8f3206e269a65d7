#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"

#include <optional>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
} // namespace engine

namespace game {

/// One highlight of the tutorial overlay over a control or an area the player must use. Its button,
/// when enabled, forwards a tap inside it to the step that registered it; a disabled highlight lets
/// every touch through. It can follow an interface rectangle that moves.
class TutoMask : public engine::Component {
public:
    using MaskCallback = engine::Callback<int>;

    using engine::Component::Component;

    /// The highlight's pictures and its button, as its template built them.
    void SetParts(std::vector<engine::Image*> _Images, engine::Button* _Button);

    /// Follows the centre of that rectangle every frame.
    void SetTarget(engine::RectTransform* _Target);
    /// Enabled, the pictures catch touches, the button can be pressed and a tap calls _Callback with
    /// _CallbackParam; disabled, touches go through to what lies beneath.
    void EnableButton(bool _Enable, std::optional<MaskCallback> _Callback, int _CallbackParam);
    /// The highlight's button: calls the stored callback, if there is one.
    void OnButtonTap();

    engine::Button* GetButton() const { return m_Button.Get(); }
    const std::vector<engine::Ref<engine::Image>>& GetImages() const { return m_Images; }

protected:
    void LateUpdate() override;

private:
    std::vector<engine::Ref<engine::Image>> m_Images;
    engine::Ref<engine::Button> m_Button;
    std::optional<MaskCallback> m_Callback;
    int m_CallbackParam = 0;
    engine::Ref<engine::RectTransform> m_Target;
};

} // namespace game
