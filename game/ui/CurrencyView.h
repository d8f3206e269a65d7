#pragma once

#include "engine/core/Ref.h"
#include "game/ui/View.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
class Image;
class TextLabel;
} // namespace engine

namespace game {

template <class Owner>
struct PanelDeclaration;

/// The two currency counters: in-level coins and soft currency.
class CurrencyView : public View<CurrencyView> {
public:
    using View::View;

    /// The counters' parts in content/ui/CurrencyView.json.
    static const PanelDeclaration<CurrencyView>& Declaration();

    void EnableILC(bool _Enable);
    void SetILC(const std::string& _CurrencyStr);
    void EnableSC(bool _Enable);
    void SetSC(const std::string& _CurrencyStr);
    /// What the counters show: whether each is on screen, and its text.
    bool IsILCShown() const { return m_ILCContainer && m_ILCContainer->IsActiveSelf(); }
    bool IsSCShown() const { return m_SCContainer && m_SCContainer->IsActiveSelf(); }
    std::string GetILCText() const;
    std::string GetSCText() const;
    /// Where a counter's text is, as shares of the screen's width and height.
    glm::vec2 GetILCScreenPos() const;
    glm::vec2 GetSCScreenPos() const;

protected:
    void Awake() override;

private:
    static glm::vec2 ScreenShare(const engine::TextLabel* _Text);

    engine::Ref<engine::GameObject> m_ILCContainer;
    engine::Ref<engine::Image> m_ILCImage;
    engine::Ref<engine::TextLabel> m_ILCText;
    engine::Ref<engine::GameObject> m_SCContainer;
    engine::Ref<engine::Image> m_SCImage;
    engine::Ref<engine::TextLabel> m_SCText;
};

} // namespace game
