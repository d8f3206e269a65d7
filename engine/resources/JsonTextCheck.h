#pragma once

#include "engine/resources/ContentErrors.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The deepest nesting of arrays and objects a content file may use. Real content stays below ten; the
/// bound keeps a hostile file from exhausting the stack of anything that walks the parsed value.
inline constexpr std::size_t c_MaxContentNesting = 64;

/// Reads JSON text once before it is parsed for use, and records what would make its parsed value
/// unsafe or ambiguous: a syntax error (with line and column), a number too large for a double, nesting
/// deeper than c_MaxContentNesting, and a key that appears twice in one object (the parser would keep
/// only the last one without a word). Each problem names the file and the JSON pointer where it lies.
class JsonTextCheck {
public:
    /// True when `_Text` is well-formed JSON without any of the problems above; otherwise every problem
    /// found is recorded in `_Errors` against `_File`.
    static bool Check(std::string_view _Text, const std::filesystem::path& _File, ContentErrors& _Errors);
};

} // namespace engine
