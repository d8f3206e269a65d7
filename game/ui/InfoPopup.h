#pragma once

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/View.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Button;
class TextLabel;
} // namespace engine

namespace game {

template <class Owner>
struct PanelDeclaration;

/// The shared popup that shows one piece of information at a time: a header, a content built from a
/// template, and an OK button that closes it.
class InfoPopup : public View<InfoPopup> {
public:
    using View::View;

    /// The popup's parts in content/ui/InfoPopup.json.
    static const PanelDeclaration<InfoPopup>& Declaration();

    void SetHeaderText(const std::string& _Header);

    /// Replaces the content with a new object built from the template under the container, placed at
    /// the offset. nullptr (with an error logged) when the template is unknown or not a T.
    template <class T>
    T* SetContent(const std::string& _ContentPrefab, const glm::vec2& _Offset) {
        ClearContent();
        engine::RectTransform* container = m_Container.Get();
        T* content = engine::CurrentContext().templates.Instantiate<T>(
            GetScene(), _ContentPrefab, container != nullptr ? &container->GetTransform() : &GetTransform());
        if (content == nullptr) {
            return nullptr;
        }
        content->GetTransform().SetLocalPosition({_Offset.x, _Offset.y, 0.f});
        m_ContentTr =
            engine::Ref<engine::RectTransform>(&engine::EnsureRectTransform(content->GetGameObject()));
        return content;
    }

    /// Destroys the current content, if any.
    void ClearContent();
    engine::RectTransform* GetContent() const { return m_ContentTr.Get(); }

    /// The popup's button: closes the popup.
    void OnOkButton() { Hide(); }
    /// The popup's button, for players that press it through the pointer.
    engine::Button* GetOkButton() const { return m_OkButton.Get(); }

private:
    engine::Ref<engine::TextLabel> m_HeaderText;
    engine::Ref<engine::RectTransform> m_Container;
    engine::Ref<engine::Button> m_OkButton;
    engine::Ref<engine::RectTransform> m_ContentTr;
};

} // namespace game
