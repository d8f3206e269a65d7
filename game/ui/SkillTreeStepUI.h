#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
} // namespace engine

namespace game {

class CanvasGroupTint;
template <class Owner>
struct PanelDeclaration;
class SkillTreeStepData;

/// One step of the skill tree panel's row: the step last bought (validated), the one to buy (active,
/// with its buy button and price) or a later one (locked).
class SkillTreeStepUI : public engine::Component {
public:
    enum class State : std::int32_t {
        VALIDATED = 0,
        ACTIVE = 1,
        LOCKED = 2,
    };

    using engine::Component::Component;

    /// The entry's parts and tints, in content/ui/SkillTreeStepUI.json.
    static const PanelDeclaration<SkillTreeStepUI>& Declaration();

    /// Shows the step with its level and price texts.
    void Init(const SkillTreeStepData& _Data, const std::string& _LevelText, const std::string& _PriceText);
    /// Shows the containers of the state and tints the whole entry for it.
    void SetState(State _State);
    /// The buy button can be pressed exactly when the step is affordable; the price is red when not.
    void SetBuyable(bool _IsBuyable);
    /// The buy button: the skill tree sells the step.
    void OnBuyButton();

    const SkillTreeStepData* GetData() const { return m_Data; }
    State GetState() const { return m_State; }
    std::string GetLevelText() const;
    std::string GetPriceText() const;
    engine::Button* GetBuyButton() const { return m_BuyButton.Get(); }
    engine::TextLabel* GetBuyPriceText() const { return m_BuyPriceText.Get(); }

    /// The price's colours when the step is affordable and when it is not.
    static constexpr glm::vec4 c_BuyableColor{1.f, 1.f, 1.f, 1.f};
    static constexpr glm::vec4 c_NotBuyableColor{1.f, 0.f, 0.f, 1.f};

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    engine::Ref<CanvasGroupTint> m_CanvasGroupTint;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::TextLabel> m_LevelText;
    engine::Ref<engine::TextLabel> m_NameText;
    engine::Ref<engine::TextLabel> m_ValueText;
    engine::Ref<engine::Button> m_BuyButton;
    engine::Ref<engine::Image> m_BuyCurrencyIcon;
    engine::Ref<engine::TextLabel> m_BuyPriceText;
    glm::vec4 m_LockTint{1.f};
    engine::Ref<engine::GameObject> m_LockContainer;
    glm::vec4 m_ValidatedTint{1.f};
    engine::Ref<engine::GameObject> m_ValidatedContainer;
    const SkillTreeStepData* m_Data = nullptr;
    State m_State = State::LOCKED;
};

} // namespace game
