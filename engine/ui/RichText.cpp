/*
 * Splits colour markup into runs and writes text back out as markup. The parser goes from one "<"
 * to the next with a stack of open colours, and text takes the colour on top of the stack.
 * Malformed markup is not an error: what is not recognised goes into the runs as plain text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <utility>

namespace engine {

namespace {

// Stops before the value, so whatever lies between it and the next ">" is handed to
// ParseMarkupColor.
constexpr std::string_view c_OpenTag = "<color=";
constexpr std::string_view c_CloseTag = "</color>";

struct NamedColor {
    std::string_view name;
    glm::vec4 color;
};

// The count must match the entries: a larger one would add entries with an empty name, which an
// empty value would then match.
constexpr std::array<NamedColor, 10> c_NamedColors{{
    {"black", {0.f, 0.f, 0.f, 1.f}},
    {"blue", {0.f, 0.f, 1.f, 1.f}},
    {"cyan", {0.f, 1.f, 1.f, 1.f}},
    {"green", {0.f, 1.f, 0.f, 1.f}},
    {"grey", {0.5f, 0.5f, 0.5f, 1.f}},
    {"magenta", {1.f, 0.f, 1.f, 1.f}},
    {"orange", {1.f, 0.647f, 0.f, 1.f}},
    {"red", {1.f, 0.f, 0.f, 1.f}},
    {"white", {1.f, 1.f, 1.f, 1.f}},
    {"yellow", {1.f, 0.922f, 0.016f, 1.f}},
}};

std::optional<int> HexDigit(char _Char) {
    if (_Char >= '0' && _Char <= '9') {
        return _Char - '0';
    }
    if (_Char >= 'a' && _Char <= 'f') {
        return _Char - 'a' + 10;
    }
    if (_Char >= 'A' && _Char <= 'F') {
        return _Char - 'A' + 10;
    }
    return std::nullopt;
}

std::optional<glm::vec4> ParseHexColor(std::string_view _Digits) {
    if (_Digits.size() != 6 && _Digits.size() != 8) {
        return std::nullopt;
    }
    // Six digits fill only the first three channels, so alpha keeps this 1.
    glm::vec4 color{1.f};
    for (std::size_t channel = 0; channel * 2 < _Digits.size(); ++channel) {
        const std::optional<int> high = HexDigit(_Digits[channel * 2]);
        const std::optional<int> low = HexDigit(_Digits[channel * 2 + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        // The digits "40" give 4 * 16 + 0 = 64, so about 0.251.
        color[static_cast<int>(channel)] = static_cast<float>(*high * 16 + *low) / 255.f;
    }
    return color;
}

/// Appends text in a colour, merging with the last run when the colour is the same.
void Append(std::vector<TextRun>& _Runs, std::string_view _Text, const std::optional<glm::vec4>& _Color) {
    if (_Text.empty()) {
        return;
    }
    // Two missing colours compare equal too, so a "<" kept as text joins the plain text around it.
    if (!_Runs.empty() && _Runs.back().color == _Color) {
        _Runs.back().text.append(_Text);
        return;
    }
    _Runs.push_back(TextRun{std::string(_Text), _Color});
}

// Clamping keeps the result within two hex digits; 0.5 becomes 127.5, rounded to 128 and written
// as 80.
int Channel(float _Value) {
    return static_cast<int>(std::lround(std::clamp(_Value, 0.f, 1.f) * 255.f));
}

} // namespace

std::optional<glm::vec4> ParseMarkupColor(std::string_view _Value) {
    // The length check keeps a single quote character from counting as both the opening and the
    // closing one.
    if (_Value.size() >= 2 && _Value.front() == '"' && _Value.back() == '"') {
        _Value = _Value.substr(1, _Value.size() - 2);
    }
    if (!_Value.empty() && _Value.front() == '#') {
        return ParseHexColor(_Value.substr(1));
    }
    for (const NamedColor& named : c_NamedColors) {
        // Names must match exactly, so "Red" is no colour, while hex digits may be in either case.
        if (named.name == _Value) {
            return named.color;
        }
    }
    return std::nullopt;
}

// For "a<color=red>b</color>c" the opening tag is at 1 and its ">" at 10 from there, so reading
// resumes at 12 with red open. The closing tag at 13 pops it and "c" at 21 has no colour again.
std::vector<TextRun> ParseColorMarkup(std::string_view _Text) {
    std::vector<TextRun> runs;
    std::vector<glm::vec4> open;
    const auto current = [&open]() -> std::optional<glm::vec4> {
        return open.empty() ? std::nullopt : std::optional<glm::vec4>(open.back());
    };
    std::size_t position = 0;
    while (position < _Text.size()) {
        const std::size_t tag = _Text.find('<', position);
        if (tag == std::string_view::npos) {
            Append(runs, _Text.substr(position), current());
            break;
        }
        Append(runs, _Text.substr(position, tag - position), current());
        const std::string_view rest = _Text.substr(tag);
        if (rest.starts_with(c_CloseTag) && !open.empty()) {
            open.pop_back();
            position = tag + c_CloseTag.size();
            continue;
        }
        if (rest.starts_with(c_OpenTag)) {
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                if (const auto color =
                        ParseMarkupColor(rest.substr(c_OpenTag.size(), end - c_OpenTag.size()))) {
                    open.push_back(*color);
                    position = tag + end + 1;
                    continue;
                }
            }
        }
        // Only the "<" is taken as text and the search resumes right behind it, so in
        // "<<color=red>x" the second "<" still opens a tag.
        Append(runs, "<", current());
        position = tag + 1;
    }
    return runs;
}

// The text goes in unchanged, so colour tags inside it still nest. Alpha is written every time, as
// the last two digits.
std::string WrapInColor(std::string_view _Text, const glm::vec4& _Color) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", Channel(_Color.x), Channel(_Color.y),
                       Channel(_Color.z), Channel(_Color.w), _Text);
}

} // namespace engine
