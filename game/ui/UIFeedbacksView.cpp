/*
 * Creates the flying currency lines and floating texts and puts them under the view's container.
 * PlayCurrencyAnim works out a start and a target on the screen and hands them to FlyCurrencyLine,
 * a sequence that moves and scales the line each frame and destroys it at the end.
 * PlayTextFeedback makes a TextUIFeedback, from the template or by hand, and leaves the motion to
 * that object. The view keeps no list of what it started, so several animations can run at once.
 */
#include "game/ui/UIFeedbacksView.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/CurrencyLine.h"
#include "game/ui/FeedbackMotion.h"
#include "game/ui/PanelParts.h"
#include "game/ui/TextUIFeedback.h"

namespace game {

namespace {

/// The flight of one currency line; it holds copies of what it needs, so it outlives the view safely.
engine::Sequence FlyCurrencyLine(engine::Ref<CurrencyLine> _Line, glm::vec3 _Start, glm::vec2 _Target,
                                 UIFeedbacksView::Settings _Settings) {
    float progress = 0.f;
    while (progress < 1.f) {
        progress += RealTimeStep(_Settings.currencyDuration);
        // Looked up again on each pass, because the line may have been destroyed while the
        // sequence waited for the next frame.
        CurrencyLine* line = _Line.Get();
        if (line == nullptr) {
            co_return;
        }
        line->GetTransform().SetPosition(
            FeedbackPosition(_Start, _Target, CurveShare(_Settings.currencyCurve, progress)));
        // A share of 0 keeps scale 1 and a share of 1 gives the full factor: factor 0.5 at share
        // 0.5 gives 1 + (0.5 - 1) * 0.5 = 0.75.
        const float scale =
            1.f + (_Settings.currencyScaleFactor - 1.f) * CurveShare(_Settings.currencyScaleCurve, progress);
        line->GetTransform().SetLocalScale(glm::vec3(scale));
        co_await engine::NextFrame();
    }
    if (CurrencyLine* line = _Line.Get()) {
        line->GetScene().Destroy(line->GetGameObject());
    }
}

/// Where a flight starts: the screen point of a world position (depth dropped), or the point itself.
glm::vec3 FlightStart(bool _WorldPos, const glm::vec3& _FromPos) {
    if (!_WorldPos) {
        return _FromPos;
    }
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        engine::LogWarning("No main camera to place a currency line; it starts at the screen origin");
        return glm::vec3(0.f);
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(_FromPos);
    return {screen.x, screen.y, 0.f};
}

} // namespace

const PanelDeclaration<UIFeedbacksView>& UIFeedbacksView::Declaration() {
    using D = PanelDeclaration<UIFeedbacksView>;
    using V = UIFeedbacksView;
    static const D declaration{
        "UIFeedbacksView",
        PanelRole::View,
        {D::Element("m_ContainerTr", &V::m_ContainerTr),
         D::Number("m_CurrencyDuration",
                   [](V& _View) -> float& { return _View.m_Settings.currencyDuration; }),
         D::Number("m_CurrencyScaleFactor",
                   [](V& _View) -> float& { return _View.m_Settings.currencyScaleFactor; }),
         D::CurveField("m_CurrencyCurve",
                       [](V& _View) -> engine::Curve& { return _View.m_Settings.currencyCurve; }),
         D::CurveField("m_CurrencyScaleCurve",
                       [](V& _View) -> engine::Curve& { return _View.m_Settings.currencyScaleCurve; }),
         D::Template("m_CurrencyLinePrefab", "CurrencyLine",
                     [](V& _View) -> std::string& { return _View.m_Settings.currencyLinePrefab; }),
         D::Template("m_TextFeedbackPrefab", "TextUIFeedback",
                     [](V& _View) -> std::string& { return _View.m_Settings.textFeedbackPrefab; })}};
    return declaration;
}

void UIFeedbacksView::SetParts(engine::RectTransform* _ContainerTr, const Settings& _Settings) {
    m_ContainerTr = engine::Ref<engine::RectTransform>(_ContainerTr);
    m_Settings = _Settings;
}

// Without a container the view's own transform serves as the parent, so feedback can still be
// created.
engine::Transform& UIFeedbacksView::Container() const {
    const engine::RectTransform* container = m_ContainerTr.Get();
    return container != nullptr ? container->GetTransform() : GetTransform();
}

CurrencyLine* UIFeedbacksView::PlayCurrencyAnim(const std::string& _Icon, int _Count, bool _WorldPos,
                                                const glm::vec3& _FromPos, const glm::vec2& _ToUIPercent) {
    CurrencyLine* line = CurrencyLine::Create(GetScene(), m_Settings.currencyLinePrefab, Container());
    if (line == nullptr) {
        return nullptr;
    }
    line->SetIcon(_Icon);
    line->SetCount(_Count);
    const glm::vec3 start = FlightStart(_WorldPos, _FromPos);
    // Placed at once, so the line does not depend on the sequence's first step to leave the
    // position it was created at.
    line->GetTransform().SetPosition(start);
    const engine::RectTransform* container = m_ContainerTr.Get();
    const glm::vec3 corner =
        container != nullptr ? container->GetWorldCorner(2) : GetTransform().GetPosition();
    // The shares are fractions, not 0 to 100: a corner at (1920, 1080) and (0.5, 0.9) give (960,
    // 972). They are measured from the origin, so they match shares of the container's size only
    // when its lower-left corner lies at (0, 0).
    const glm::vec2 target = _ToUIPercent * glm::vec2(corner);
    line->SetFlying(true);
    // Started on the line, not on the view. The settings are copied into the sequence, so a later
    // SetParts affects only new flights.
    line->StartSequence(FlyCurrencyLine(engine::Ref<CurrencyLine>(line), start, target, m_Settings));
    // The line destroys itself when the flight ends, so a caller must not hold this raw pointer
    // beyond that.
    return line;
}

void UIFeedbacksView::PlayTextFeedback(const std::string& _Text, const glm::vec4& _Color,
                                       const glm::vec3& _FromUIPos, const glm::vec3& _TextOffset) {
    const engine::TemplateRegistry& templates = engine::CurrentContext().templates;
    TextUIFeedback* feedback = nullptr;
    if (templates.Contains(m_Settings.textFeedbackPrefab)) {
        feedback =
            templates.Instantiate<TextUIFeedback>(GetScene(), m_Settings.textFeedbackPrefab, &Container());
    } else {
        // A scene built without the interface content still shows its texts, with a bare label.
        engine::GameObject& object = GetScene().CreateGameObject("TextUIFeedback", &Container());
        engine::EnsureRectTransform(object);
        feedback = &object.AddComponent<TextUIFeedback>();
        // With no template to supply values, the default motion applies: duration 1 and linear
        // curves. The parts must be set before Play, which writes to the label and starts the
        // motion.
        feedback->SetParts(&object.AddComponent<engine::TextLabel>(), TextUIFeedback::Motion{});
    }
    // Only the template path can arrive here with null; the object built by hand always has its
    // component.
    if (feedback == nullptr) {
        return;
    }
    feedback->GetTransform().SetPosition(_FromUIPos);
    feedback->Play(_Text, _Color, _FromUIPos, _TextOffset);
}

} // namespace game
