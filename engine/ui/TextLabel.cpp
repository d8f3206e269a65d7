/*
 * Keeps a label's raw text and its parsed runs in step and reports the size the text needs.
 * Changes to text, font size or alignment mark the layout as changed. The measure belongs to the
 * engine context, not to a label, so replacing it affects the labels measured under that context.
 */
#include "engine/ui/TextLabel.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

/// The measure in use on this thread's engine context.
struct MeasureSlot {
    TextLabel::Measure measure;
};

glm::vec2 EstimateSize(const TextLabel& _Label) {
    const std::string plain = _Label.GetPlainText();
    std::size_t longest = 0;
    // Empty text has no lines; otherwise there is one more than the line breaks.
    std::size_t lines = plain.empty() ? 0 : 1;
    std::size_t current = 0;
    for (const char character : plain) {
        if (character == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        longest = std::max(longest, ++current);
    }
    const float size = _Label.GetFontSize();
    // "ab", a line break and "cde" at size 36 give 3 * 36 * 0.55 = 59.4 by 2 * 36 * 1.2 = 86.4.
    return {static_cast<float>(longest) * size * 0.55f, static_cast<float>(lines) * size * 1.2f};
}

} // namespace

void TextLabel::SetText(std::string _Text) {
    if (_Text == m_Text) {
        return;
    }
    m_Text = std::move(_Text);
    // The runs are parsed here once, so reading them later costs no parsing.
    m_Runs = ParseColorMarkup(m_Text);
    GetScene().MarkLayoutChanged(GetGameObject());
}

void TextLabel::SetFontSize(float _Size) {
    m_FontSize = _Size;
    GetScene().MarkLayoutChanged(GetGameObject());
}

void TextLabel::SetAlignment(TextAlignment _Alignment) {
    m_Alignment = _Alignment;
    GetScene().MarkLayoutChanged(GetGameObject());
}

std::string TextLabel::GetPlainText() const {
    std::string plain;
    for (const TextRun& run : m_Runs) {
        plain += run.text;
    }
    return plain;
}

glm::vec4 TextLabel::GetRunColor(const TextRun& _Run) const {
    if (!_Run.color) {
        return GetColor();
    }
    // Only alpha is multiplied: a run at 0.5 in a label at 0.5 is drawn at 0.25.
    return {_Run.color->x, _Run.color->y, _Run.color->z, _Run.color->w * GetColor().w};
}

glm::vec2 TextLabel::GetPreferredSize() const {
    const Measure& measure = CurrentContext().ClassWide<MeasureSlot>().measure;
    return measure ? measure(*this) : EstimateSize(*this);
}

void TextLabel::SetMeasure(Measure _Measure) {
    EngineContext& context = CurrentContext();
    context.ClassWide<MeasureSlot>().measure = std::move(_Measure);
    if (Scene* scene = context.GetScene()) {
        scene->MarkLayoutChanged();
    }
}

} // namespace engine
