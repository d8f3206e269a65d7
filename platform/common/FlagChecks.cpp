/*
 * Builds the validators for number flags and tidies the parser's messages. Both validators check
 * the raw text and return an empty string to accept it or a sentence to refuse it, which
 * PlainFlagMessage later joins to the flag's name.
 */
#include "platform/common/FlagChecks.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace platform {

namespace {

/// A bound as a person writes it: 1800, 0.01, 4294967295 (never 1e+308 or a 309-digit number).
std::string ShowBound(double _Value) {
    // Whole values below 1e15 are printed without a decimal part; everything else uses the
    // shortest form that reads back as the same number.
    return std::trunc(_Value) == _Value && std::abs(_Value) < 1e15 ? fmt::format("{:.0f}", _Value)
                                                                   : fmt::format("{}", _Value);
}

std::string Given(const std::string& _Text) {
    // Long input is cut so that at most 40 characters are quoted: a text of 50 becomes its first
    // 37 and three dots.
    return ", not \"" + (_Text.size() > 40 ? _Text.substr(0, 37) + "..." : _Text) + "\"";
}

} // namespace

CLI::Validator WholeNumberFrom(long long _Min, long long _Max) {
    const std::string rule =
        "must be a whole number from " + std::to_string(_Min) + " to " + std::to_string(_Max);
    return CLI::Validator(
        [_Min, _Max, rule](std::string& _Text) -> std::string {
            long long value = 0;
            const char* end = _Text.data() + _Text.size();
            const auto [stop, error] = std::from_chars(_Text.data(), end, value);
            // The whole text must be consumed, so "12abc" fails although 12 was read. Empty text,
            // a leading plus or space, and values too large for long long are refused as well.
            if (error != std::errc() || stop != end || value < _Min || value > _Max) {
                return rule + Given(_Text);
            }
            return {};
        },
        "WHOLE NUMBER " + std::to_string(_Min) + ".." + std::to_string(_Max));
}

CLI::Validator NumberFrom(double _Min, double _Max) {
    const std::string rule = "must be a number from " + ShowBound(_Min) + " to " + ShowBound(_Max);
    return CLI::Validator(
        [_Min, _Max, rule](std::string& _Text) -> std::string {
            char* stop = nullptr;
            // Empty text leaves stop null, which is why the test below asks for emptiness before
            // it compares pointers. A text such as "1e999" overflows to infinity and is refused
            // there.
            const double value = _Text.empty() ? 0.0 : std::strtod(_Text.c_str(), &stop);
            // strtod reads "nan" and "inf" too; neither is a number of seconds.
            if (_Text.empty() || stop != _Text.c_str() + _Text.size() || !std::isfinite(value) ||
                value < _Min || value > _Max) {
                return rule + Given(_Text);
            }
            return {};
        },
        "NUMBER " + ShowBound(_Min) + ".." + ShowBound(_Max));
}

std::string PlainFlagMessage(const std::string& _Message) {
    // Turns "--frames: must be ..." into "--frames must be ..." by dropping just the colon.
    // Messages of another shape pass through unchanged.
    const std::size_t colon = _Message.find(": must be ");
    if (_Message.rfind("--", 0) == 0 && colon != std::string::npos) {
        return _Message.substr(0, colon) + _Message.substr(colon + 1);
    }
    return _Message;
}

} // namespace platform
