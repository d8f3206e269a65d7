/*
 * Collects distinct problems in the order they were first added.
 */
#include "engine/resources/ContentErrors.h"

#include <algorithm>

namespace engine {

void ContentErrors::Add(ContentError error) {
    // All four fields must match, so one field with two different expectations gives two entries.
    if (std::find(m_Errors.begin(), m_Errors.end(), error) == m_Errors.end()) {
        m_Errors.push_back(std::move(error));
    }
}

bool ContentErrors::HasErrorsIn(const std::filesystem::path& file) const {
    // Paths compare as written: "./a.json" does not match "a.json".
    return std::any_of(m_Errors.begin(), m_Errors.end(),
                       [&file](const ContentError& error) { return error.file == file; });
}

std::string ContentErrors::Describe() const {
    std::string text;
    for (const ContentError& error : m_Errors) {
        text += error.Describe() + "\n";
    }
    return text;
}

} // namespace engine
