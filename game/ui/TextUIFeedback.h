#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/sequence/Sequence.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class TextLabel;
}

namespace game {

template <class Owner>
struct PanelDeclaration;

/// One floating text of the interface (a damage number, a hint): it moves from where it starts by its
/// offset and fades out on real time, then destroys itself.
class TextUIFeedback : public engine::Component {
public:
    using engine::Component::Component;

    /// How the text floats, as its template sets it.
    struct Motion {
        float textDuration = 1.f;
        engine::Curve textCurve = engine::Curve::Linear();
        engine::Curve colorCurve = engine::Curve::Linear();
    };
    /// The text's part and motion in content/ui/TextUIFeedback.json.
    static const PanelDeclaration<TextUIFeedback>& Declaration();
    /// Sets the parts of a text built without its layout.
    void SetParts(engine::TextLabel* _Text, const Motion& _Motion);

    /// Shows the text in the colour and floats it from _FromUIPos to _FromUIPos + _TextOffset (x and y).
    void Play(const std::string& _Text, const glm::vec4& _Color, const glm::vec3& _FromUIPos,
              const glm::vec3& _TextOffset);

    const std::string& GetText() const { return m_TextString; }
    const glm::vec4& GetColor() const { return m_Color; }
    const glm::vec3& GetFromUIPos() const { return m_FromUIPos; }
    const glm::vec3& GetTextOffset() const { return m_TextOffset; }
    engine::TextLabel* GetLabel() const { return m_Text.Get(); }

protected:
    void OnDisable() override;

private:
    engine::Sequence Float(glm::vec3 _From, glm::vec2 _To);

    engine::Ref<engine::TextLabel> m_Text;
    Motion m_Motion;
    std::string m_TextString;
    glm::vec4 m_Color{1.f};
    glm::vec3 m_FromUIPos{0.f};
    glm::vec3 m_TextOffset{0.f};
    bool m_Playing = false;
};

} // namespace game
