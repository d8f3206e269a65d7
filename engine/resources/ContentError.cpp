/*
 * Joins a problem's fields into one line, writing the path with forward slashes.
 */
#include "engine/resources/ContentError.h"

namespace engine {

std::string ContentError::Describe() const {
    std::string line = file.generic_string() + ": ";
    if (!pointer.empty()) {
        line += pointer + ": ";
    }
    return line + "expected " + expected + ", found " + found;
}

} // namespace engine
