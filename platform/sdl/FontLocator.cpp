/*
 * Resolves a font family to a file on disk, asking fontconfig first and then trying fixed paths in
 * order.
 */
#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>

namespace platform {

namespace {

constexpr std::array<const char*, 2> c_FallbackFonts{
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

struct PatternDeleter {
    void operator()(FcPattern* _Pattern) const { FcPatternDestroy(_Pattern); }
};
using PatternHandle = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* _Config) const { FcConfigDestroy(_Config); }
};

std::filesystem::path AskFontconfig(const std::string& _Family) {
    // A configuration loaded for this call alone and destroyed on return; the library's current
    // one is not replaced.
    const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) {
        return {};
    }
    const PatternHandle pattern(FcNameParse(reinterpret_cast<const FcChar8*>(_Family.c_str())));
    if (!pattern) {
        return {};
    }
    // FcFontMatch expects both substitutions to be done beforehand: they apply the configured
    // aliases and fill in properties the pattern leaves unset.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternHandle match(FcFontMatch(config.get(), pattern.get(), &result));
    if (!match || result != FcResultMatch) {
        return {};
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return {};
    }
    // The string belongs to the match pattern, so the path copies it before the handle frees it.
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

} // namespace

std::filesystem::path FindSystemFont(const std::string& _Family) {
    std::filesystem::path found = AskFontconfig(_Family);
    std::error_code error;
    // With an error_code, a path that cannot be examined counts as no file instead of throwing,
    // and the fallbacks get their turn.
    if (!found.empty() && std::filesystem::is_regular_file(found, error)) {
        return found;
    }
    for (const char* fallback : c_FallbackFonts) {
        if (std::filesystem::is_regular_file(fallback, error)) {
            return fallback;
        }
    }
    return {};
}

} // namespace platform
