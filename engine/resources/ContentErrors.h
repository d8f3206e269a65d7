#pragma once

#include "engine/resources/ContentError.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The problems found while loading content, collected across many files so that loading can go on and
// every problem is reported at once rather than one per run.
class ContentErrors {
public:
    // Records a problem. A problem equal to one already recorded is dropped, so a field read twice is
    // reported once.
    void Add(ContentError error);

    bool Empty() const { return m_Errors.empty(); }
    std::size_t Count() const { return m_Errors.size(); }
    const std::vector<ContentError>& All() const { return m_Errors; }

    // Whether any recorded problem names `file`.
    bool HasErrorsIn(const std::filesystem::path& file) const;

    // Every problem's one-line description, each followed by a newline, in the order they were found.
    std::string Describe() const;

    auto begin() const { return m_Errors.begin(); }
    auto end() const { return m_Errors.end(); }

private:
    std::vector<ContentError> m_Errors;
};

} // namespace engine
