#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One problem in a content file, told so that its author can find and fix it: which file, which field
// (as a JSON pointer such as "/m_Waves/2/m_Delay"; empty for the whole file), what the field should hold
// and what it holds instead.
struct ContentError {
    std::filesystem::path file;
    std::string pointer;
    std::string expected;
    std::string found;

    // One line: `content/EnemyLevels/level_01.json: /m_Waves/2/m_Delay: expected a number, found "abc"`.
    // The pointer part is left out when the problem concerns the whole file.
    std::string Describe() const;

    bool operator==(const ContentError&) const = default;
};

} // namespace engine
