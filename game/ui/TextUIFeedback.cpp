/*
 * Runs one floating text from Play to its own destruction. The label and motion come from the
 * declaration or from SetParts and must be in place before Play, which stores the request, sets up
 * the label and starts Float. Float moves and fades the text once a frame until its progress
 * reaches 1.
 */
#include "game/ui/TextUIFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/FeedbackMotion.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<TextUIFeedback>& TextUIFeedback::Declaration() {
    using D = PanelDeclaration<TextUIFeedback>;
    using T = TextUIFeedback;
    static const D declaration{
        "TextUIFeedback",
        PanelRole::Part,
        {D::Element("m_Text", &T::m_Text),
         D::Number("m_TextDuration", [](T& _Text) -> float& { return _Text.m_Motion.textDuration; }),
         D::CurveField("m_TextCurve", [](T& _Text) -> engine::Curve& { return _Text.m_Motion.textCurve; }),
         D::CurveField("m_ColorCurve",
                       [](T& _Text) -> engine::Curve& { return _Text.m_Motion.colorCurve; })}};
    return declaration;
}

void TextUIFeedback::SetParts(engine::TextLabel* _Text, const Motion& _Motion) {
    m_Text = engine::Ref<engine::TextLabel>(_Text);
    m_Motion = _Motion;
}

void TextUIFeedback::Play(const std::string& _Text, const glm::vec4& _Color, const glm::vec3& _FromUIPos,
                          const glm::vec3& _TextOffset) {
    m_TextString = _Text;
    m_Color = _Color;
    m_FromUIPos = _FromUIPos;
    m_TextOffset = _TextOffset;
    if (engine::TextLabel* label = m_Text.Get()) {
        label->SetText(_Text);
        label->SetColor(_Color);
    }
    // False until the first Play, so switching off a text that has not been played does not
    // destroy it.
    m_Playing = true;
    // Only x and y are offset: from (100, 50, 0) with offset (0, 40, 0) the target is (100, 90).
    StartSequence(Float(_FromUIPos, glm::vec2(_FromUIPos) + glm::vec2(_TextOffset)));
}

engine::Sequence TextUIFeedback::Float(glm::vec3 _From, glm::vec2 _To) {
    float progress = 0.f;
    while (progress < 1.f) {
        progress += RealTimeStep(m_Motion.textDuration);
        GetTransform().SetPosition(FeedbackPosition(_From, _To, CurveShare(m_Motion.textCurve, progress)));
        if (engine::TextLabel* label = m_Text.Get()) {
            glm::vec4 color = label->GetColor();
            // The alpha passed to Play is overwritten here, while red, green and blue stay: a
            // curve share of 0.25 gives alpha 0.75.
            color.w = 1.f - CurveShare(m_Motion.colorCurve, progress);
            label->SetColor(color);
        }
        // The last pass waits here too, so the end position is held until the next frame before
        // the object is destroyed.
        co_await engine::NextFrame();
    }
    GetScene().Destroy(GetGameObject());
}

void TextUIFeedback::OnDisable() {
    // Switched off mid-float, the text would never end: it goes now.
    if (m_Playing) {
        GetScene().Destroy(GetGameObject());
    }
}

} // namespace game
