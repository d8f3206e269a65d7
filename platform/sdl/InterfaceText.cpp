/*
 * Turns coloured runs of text into pieces placed on the screen, and measures the room they take.
 * MeasureRuns and PlaceLabelText both split the runs with SplitIntoLines and size them with the
 * caller's measure, so a measured block matches a placed one given the same runs, measure and
 * pixel size. Nothing is kept between calls.
 */
#include "platform/sdl/InterfaceText.h"

#include "engine/ui/TextLabel.h"

#include <algorithm>

namespace platform {

namespace {

float LineHeight(float _PixelSize, const TextMeasure& _Measure) {
    // A space stands in for the line, so the height does not depend on the line's own characters
    // and a line without runs still takes its full height.
    return _Measure(" ", _PixelSize).y;
}

float LineWidth(const std::vector<engine::TextRun>& _Line, float _PixelSize, const TextMeasure& _Measure) {
    float width = 0.f;
    for (const engine::TextRun& run : _Line) {
        width += _Measure(run.text, _PixelSize).x;
    }
    return width;
}

float LineStart(const engine::Rect& _Rect, engine::TextAlignment _Alignment, float _Width) {
    switch (_Alignment) {
    case engine::TextAlignment::Left:
        return _Rect.min.x;
    case engine::TextAlignment::Right:
        return _Rect.Max().x - _Width;
    case engine::TextAlignment::Center:
        break;
    }
    return _Rect.Center().x - _Width * 0.5f;
}

} // namespace

std::vector<std::vector<engine::TextRun>> SplitIntoLines(const std::vector<engine::TextRun>& _Runs) {
    std::vector<std::vector<engine::TextRun>> lines;
    if (_Runs.empty()) {
        return lines;
    }
    lines.emplace_back();
    for (const engine::TextRun& run : _Runs) {
        std::size_t start = 0;
        while (true) {
            const std::size_t end = run.text.find('\n', start);
            const std::string piece = run.text.substr(start, end == std::string::npos ? end : end - start);
            // Breaks at the end of a run or side by side give empty pieces. These are dropped but
            // their lines stay: "a\n\nb" becomes three lines, the middle one without runs.
            if (!piece.empty()) {
                lines.back().push_back({piece, run.color});
            }
            if (end == std::string::npos) {
                break;
            }
            lines.emplace_back();
            start = end + 1;
        }
    }
    return lines;
}

glm::vec2 MeasureRuns(const std::vector<engine::TextRun>& _Runs, float _PixelSize,
                      const TextMeasure& _Measure) {
    const auto lines = SplitIntoLines(_Runs);
    float widest = 0.f;
    for (const auto& line : lines) {
        widest = std::max(widest, LineWidth(line, _PixelSize, _Measure));
    }
    return {widest,
            lines.empty() ? 0.f : LineHeight(_PixelSize, _Measure) * static_cast<float>(lines.size())};
}

std::vector<PlacedRun> PlaceLabelText(const engine::TextLabel& _Label, const engine::Rect& _Rect,
                                      float _PixelSize, float _Alpha, const TextMeasure& _Measure) {
    const auto lines = SplitIntoLines(_Label.GetRuns());
    const float lineHeight = LineHeight(_PixelSize, _Measure);
    // Starts at the top edge of the block, as y grows upwards, and steps down before each line is
    // placed. With the centre at 100 and three lines of 20, it starts at 130 and the lines'
    // bottoms are 110, 90 and 70.
    float lineBottom = _Rect.Center().y + lineHeight * static_cast<float>(lines.size()) * 0.5f;
    std::vector<PlacedRun> placed;
    for (const auto& line : lines) {
        lineBottom -= lineHeight;
        float x = LineStart(_Rect, _Label.GetAlignment(), LineWidth(line, _PixelSize, _Measure));
        for (const engine::TextRun& run : line) {
            glm::vec4 color = _Label.GetRunColor(run);
            color.w *= _Alpha;
            placed.push_back({run.text, {x, lineBottom}, color});
            x += _Measure(run.text, _PixelSize).x;
        }
    }
    return placed;
}

} // namespace platform
