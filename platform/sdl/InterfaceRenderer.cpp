/*
 * Draws the overlay canvases by walking each one's object tree, an object's own graphics before
 * its children, so children cover their parents. Images are gathered as triangles in m_Vertices,
 * while labels go straight to the text renderer; the gathered triangles are handed over before
 * each label and at the end of each canvas to keep that order. The tint is passed down the walk.
 * The placement of a label's text is cached between frames.
 */
#include "platform/sdl/InterfaceRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "platform/sdl/InterfaceShapes.h"
#include "platform/sdl/TextRenderer.h"

namespace platform {

namespace {

/// Screen pixels per unit of the element: its world scale, which under an overlay canvas is the
/// canvas's scale times any scaling of the element and its parents.
float ScreenScale(const engine::Transform& _Transform) {
    // Column 1 is where the y axis ends up, so its length is the vertical scale whatever the
    // rotation. A canvas scale of 2 and an element scale of 1.5 give 3.
    return glm::length(glm::vec3(_Transform.GetLocalToWorldMatrix()[1]));
}

} // namespace

// Tints multiply down the tree, so a disabled control inside another disabled one has
// c_DisabledTint applied twice.
glm::vec4 ElementTint(const engine::GameObject& _Object, const glm::vec4& _ParentTint) {
    const engine::Selectable* selectable = _Object.GetComponent<engine::Selectable>();
    if (selectable != nullptr && !selectable->IsInteractable() && selectable->HasDisabledLook()) {
        return _ParentTint * engine::Selectable::c_DisabledTint;
    }
    return _ParentTint;
}

// The measuring function keeps a reference to _Text, which must therefore outlive this renderer.
// The hook on TextLabel is shared: with two renderers, the first one destroyed would empty it for
// both.
InterfaceRenderer::InterfaceRenderer(TextRenderer& _Text)
    : m_Text(_Text), m_Measure([&_Text](const std::string& _String, float _PixelSize) {
          return _Text.Measure(_String, _PixelSize);
      }) {
    // A label is laid out in its own units, where its font size is its pixel size.
    engine::TextLabel::SetMeasure([measure = m_Measure](const engine::TextLabel& _Label) {
        return MeasureRuns(_Label.GetRuns(), _Label.GetFontSize(), measure);
    });
}

InterfaceRenderer::~InterfaceRenderer() {
    engine::TextLabel::SetMeasure({});
}

void InterfaceRenderer::Draw(const engine::ScreenSize& _Screen) {
    ++m_Frame;
    glViewport(0, 0, _Screen.width, _Screen.height);
    for (const engine::Canvas* canvas : engine::ActiveCanvasesInOrder()) {
        if (canvas->GetMode() != engine::Canvas::Mode::ScreenOverlay) {
            continue;
        }
        m_Vertices.clear();
        DrawCanvas(canvas->GetGameObject(), true, glm::vec4(1.f));
        // Without this, images that follow the canvas's last label would never be drawn.
        HandOverQuads();
    }
    // Labels not drawn this frame, whether destroyed, hidden or too small, still carry an older
    // number and lose their entry, so no stale label pointer stays behind as a key.
    std::erase_if(m_Placed, [this](const auto& _Entry) { return _Entry.second.lastFrame != m_Frame; });
}

void InterfaceRenderer::DrawCanvas(const engine::GameObject& _Object, bool _IsRoot, const glm::vec4& _Tint) {
    // A canvas nested in this one ends the walk here; it is drawn only if the loop in Draw reaches
    // it by itself.
    if (!_Object.IsActiveSelf() || (!_IsRoot && _Object.GetComponent<engine::Canvas>() != nullptr)) {
        return;
    }
    const glm::vec4 tint = ElementTint(_Object, _Tint);
    for (const engine::Graphic* graphic : _Object.GetComponents<engine::Graphic>()) {
        if (graphic->IsEnabled()) {
            DrawGraphic(*graphic, tint);
        }
    }
    for (const engine::Transform* child : _Object.GetTransform().GetChildren()) {
        DrawCanvas(child->GetGameObject(), false, tint);
    }
}

void InterfaceRenderer::DrawGraphic(const engine::Graphic& _Graphic, const glm::vec4& _Tint) {
    if (_Graphic.GetRect() == nullptr) {
        return;
    }
    if (const auto* image = dynamic_cast<const engine::Image*>(&_Graphic)) {
        AddImage(*image, _Tint);
    } else if (const auto* label = dynamic_cast<const engine::TextLabel*>(&_Graphic)) {
        DrawLabel(*label, _Tint);
    }
}

void InterfaceRenderer::AddImage(const engine::Image& _Image, const glm::vec4& _Tint) {
    glm::vec4 color = _Image.GetColor();
    // The draw alpha replaces the colour's own alpha; the tint is multiplied in afterwards.
    color.w = _Image.GetDrawAlpha();
    SpriteLook look = LookOfSprite(_Image.GetSprite());
    // A larger multiplier makes corners smaller: 2 halves the share.
    look.cornerShare /= _Image.GetPixelsPerUnitMultiplier();
    color *= _Tint;
    AppendImageTriangles(look, _Image.GetRect()->GetWorldRect(), color, _Image.GetFill(),
                         _Image.GetFillAmount(), m_Vertices);
}

void InterfaceRenderer::DrawLabel(const engine::TextLabel& _Label, const glm::vec4& _Tint) {
    const float alpha = engine::CanvasGroup::EffectiveAlpha(_Label.GetGameObject()) * _Tint.w;
    if (!(alpha > 0.f) || _Label.GetRuns().empty()) {
        return;
    }
    const float pixelSize = _Label.GetFontSize() * ScreenScale(_Label.GetTransform());
    // Negated so that NaN is turned away too. A font size of 12 at a scale of 0.05 gives 0.6
    // pixels and is skipped.
    if (!(pixelSize >= 1.f)) {
        return;
    }
    HandOverQuads();
    for (const PlacedRun& run : PlacedText(_Label, pixelSize, alpha)) {
        if (run.color.w > 0.f) {
            // Only the tint's colour is applied here, since its alpha already went into the alpha
            // given to PlacedText.
            m_Text.Draw(run.text, run.bottomLeft, pixelSize,
                        {glm::vec3(run.color) * glm::vec3(_Tint), run.color.w});
        }
    }
}

const std::vector<PlacedRun>& InterfaceRenderer::PlacedText(const engine::TextLabel& _Label, float _PixelSize,
                                                            float _Alpha) {
    const engine::Rect rect = _Label.GetRect()->GetWorldRect();
    PlacedLabel& entry = m_Placed[&_Label];
    // An entry that operator[] has just made has lastFrame 0 and counts as changed. The other
    // comparisons cover each value the placement is built from.
    const bool same = entry.lastFrame > 0 && entry.runs == _Label.GetRuns() &&
                      entry.color == _Label.GetColor() && entry.alignment == _Label.GetAlignment() &&
                      entry.rect == rect && entry.pixelSize == _PixelSize && entry.alpha == _Alpha;
    if (!same) {
        entry.runs = _Label.GetRuns();
        entry.color = _Label.GetColor();
        entry.alignment = _Label.GetAlignment();
        entry.rect = rect;
        entry.pixelSize = _PixelSize;
        entry.alpha = _Alpha;
        entry.placed = PlaceLabelText(_Label, rect, _PixelSize, _Alpha, m_Measure);
    }
    // Stamped on a cache hit as well, or Draw would drop the entry at the end of the frame.
    entry.lastFrame = m_Frame;
    return entry.placed;
}

void InterfaceRenderer::HandOverQuads() {
    if (!m_Vertices.empty()) {
        m_Text.AddTriangles(m_Vertices);
        m_Vertices.clear();
    }
}

} // namespace platform
