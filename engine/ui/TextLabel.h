#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Where a label's text sits in its rectangle, horizontally.
enum class TextAlignment { Left, Center, Right };

/// A text in an interface rectangle, with colour markup (see RichText.h). It keeps the raw text as
/// written and its coloured runs; a run without its own colour takes the label's colour, and every run
/// takes the label's alpha, so fading the label fades the whole text.
class TextLabel : public Graphic {
public:
    /// Measures the size a label's text needs; the window sets one that knows its font.
    using Measure = std::function<glm::vec2(const TextLabel&)>;

    explicit TextLabel(GameObject& _Owner) : Graphic(_Owner) { SetRaycastTarget(false); }

    /// The text as written, markup included.
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string _Text);
    const std::vector<TextRun>& GetRuns() const { return m_Runs; }
    /// The text without its markup.
    std::string GetPlainText() const;
    /// The colour to draw a run with.
    glm::vec4 GetRunColor(const TextRun& _Run) const;

    float GetFontSize() const { return m_FontSize; }
    void SetFontSize(float _Size);
    TextAlignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment _Alignment);

    /// The size the text needs, from the measure of the current engine context.
    glm::vec2 GetPreferredSize() const;
    /// Replaces the current context's measure; an empty one restores the estimate (0.55 of the font size
    /// per character of the longest line, 1.2 of it per line).
    /// A new measure changes every text's size at once: the loaded scene lays out all of its interface.
    static void SetMeasure(Measure _Measure);

private:
    std::string m_Text;
    std::vector<TextRun> m_Runs;
    float m_FontSize = 36.f;
    TextAlignment m_Alignment = TextAlignment::Center;
};

} // namespace engine
