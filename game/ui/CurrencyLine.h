#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Image;
class Scene;
class TextLabel;
class Transform;
} // namespace engine

namespace game {

template <class Owner>
struct PanelDeclaration;

/// One currency icon with a count: a reward line of the end screen or a coin line flying to its counter.
class CurrencyLine : public engine::Component {
public:
    using engine::Component::Component;

    /// The line's parts in content/ui/CurrencyLine.json.
    static const PanelDeclaration<CurrencyLine>& Declaration();
    /// Sets the parts of a line built without its layout.
    void SetParts(engine::Image* _Icon, engine::TextLabel* _CountText);

    void SetIcon(const std::string& _Icon);
    void EnableCount(bool _Enable);
    /// Plain decimal text.
    void SetCount(int _Count);
    void SetCount(const std::string& _CountStr);
    /// The colour of the count text.
    void SetColor(const glm::vec4& _Color);

    /// A plain line (an icon and a count label) for scenes built without the interface content, or
    /// from the template when it is registered. nullptr only when the template fails.
    static CurrencyLine* Create(engine::Scene& _Scene, const std::string& _Template,
                                engine::Transform& _Parent);

    engine::Image* GetIcon() const { return m_Icon.Get(); }
    engine::TextLabel* GetCountText() const { return m_CountText.Get(); }

    /// Marks the line as flying: if it is switched off before it lands, it is destroyed, since its
    /// flight can no longer end it.
    void SetFlying(bool _Flying) { m_Flying = _Flying; }

protected:
    void OnDisable() override;

private:
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::TextLabel> m_CountText;
    bool m_Flying = false;
};

} // namespace game
