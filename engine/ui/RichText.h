#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Colour markup in interface texts: "Deals <color=#FF4040>120</color> damage". A colour is written as
// #RRGGBB, #RRGGBBAA or one of the names black, blue, cyan, green, grey, magenta, orange, red, white,
// yellow, optionally in double quotes. Colour tags nest. Anything that is not a well-formed colour tag
// (another tag, an unknown colour, a closing tag with nothing open) stays in the text as written, and a
// tag left open colours the text up to its end.
namespace engine {

/// A stretch of text in one colour; no colour means the label's own colour.
struct TextRun {
    std::string text;
    std::optional<glm::vec4> color;

    bool operator==(const TextRun&) const = default;
};

/// Splits marked-up text into coloured runs, in order. Neighbouring runs of the same colour are merged;
/// empty runs are left out.
std::vector<TextRun> ParseColorMarkup(std::string_view _Text);

/// The colour a markup value names, or nothing.
std::optional<glm::vec4> ParseMarkupColor(std::string_view _Value);

/// "<color=#RRGGBBAA>text</color>".
std::string WrapInColor(std::string_view _Text, const glm::vec4& _Color);

} // namespace engine
