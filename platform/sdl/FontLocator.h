#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// The file of the system's best match for a font family (e.g. "sans-serif"), asked of fontconfig; the
/// DejaVu Sans file when fontconfig finds nothing usable; empty when neither exists.
std::filesystem::path FindSystemFont(const std::string& _Family = "sans-serif");

} // namespace platform
