#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class TextLabel;
}

// How a label's coloured runs are laid out in its rectangle: lines split at line breaks, each line as
// wide as its runs, the block of lines centred vertically in the rectangle and each line placed by the
// label's alignment. Text wider than its rectangle spills over both sides evenly (or past the far side
// when aligned left or right) rather than being cut.
namespace platform {

/// Width and height in pixels a string takes at a font size in pixels.
using TextMeasure = std::function<glm::vec2(const std::string& _Text, float _PixelSize)>;

/// One stretch of text in one colour, placed on the screen.
struct PlacedRun {
    std::string text;
    /// The bottom-left corner of the run's line box, in pixels from the bottom-left of the drawable.
    glm::vec2 bottomLeft{0.f};
    glm::vec4 color{1.f};
};

/// The runs split into lines at '\n'; an empty text has no lines, a trailing break an empty last line.
std::vector<std::vector<engine::TextRun>> SplitIntoLines(const std::vector<engine::TextRun>& _Runs);

/// The size the runs take at that font size: the widest line, and one line height per line.
glm::vec2 MeasureRuns(const std::vector<engine::TextRun>& _Runs, float _PixelSize,
                      const TextMeasure& _Measure);

/// Places a label's runs in a rectangle (in pixels) at a font size in pixels. Each run gets the label's
/// colour for it, its alpha multiplied by _Alpha.
std::vector<PlacedRun> PlaceLabelText(const engine::TextLabel& _Label, const engine::Rect& _Rect,
                                      float _PixelSize, float _Alpha, const TextMeasure& _Measure);

} // namespace platform
