/*
 * Moves RGBA pictures between memory and PNG files through libpng's simplified interface. Writing
 * and reading each keep their png_image in a guard, so an early return after a failure still frees
 * it. Problems come back as text that names the file and, once libpng has been called, carries its
 * message.
 */
#include "platform/sdl/PngFile.h"

#include <png.h>

namespace platform {

namespace {

/// Releases what libpng's simplified interface holds on every path out.
struct PngImageGuard {
    png_image image{};
    // libpng expects a zeroed structure with the version set before its first call.
    PngImageGuard() { image.version = PNG_IMAGE_VERSION; }
    ~PngImageGuard() { png_image_free(&image); }
    // A copy would free the same libpng state twice.
    PngImageGuard(const PngImageGuard&) = delete;
    PngImageGuard& operator=(const PngImageGuard&) = delete;
};

} // namespace

std::optional<std::string> WritePng(const std::filesystem::path& _File, const RgbaImage& _Image) {
    // Four bytes a pixel: a 2 by 3 picture must hold exactly 24. The casts come before the product
    // so that it cannot overflow int.
    if (_Image.width <= 0 || _Image.height <= 0 ||
        _Image.pixels.size() !=
            static_cast<std::size_t>(_Image.width) * static_cast<std::size_t>(_Image.height) * 4) {
        return _File.string() + ": the picture to write has no pixels or the wrong number of them";
    }
    PngImageGuard guard;
    guard.image.width = static_cast<png_uint_32>(_Image.width);
    guard.image.height = static_cast<png_uint_32>(_Image.height);
    guard.image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&guard.image, _File.c_str(), 0, _Image.pixels.data(), 0, nullptr) == 0) {
        return _File.string() + ": cannot write the PNG: " + guard.image.message;
    }
    return std::nullopt;
}

std::optional<RgbaImage> ReadPng(const std::filesystem::path& _File, std::string* _Problem) {
    PngImageGuard guard;
    const auto fail = [&](const std::string& _Why) -> std::optional<RgbaImage> {
        if (_Problem != nullptr) {
            *_Problem = _File.string() + ": " + _Why;
        }
        return std::nullopt;
    };
    if (png_image_begin_read_from_file(&guard.image, _File.c_str()) == 0) {
        return fail(std::string("not a readable PNG: ") + guard.image.message);
    }
    // Must come before PNG_IMAGE_SIZE, which computes the buffer size from this format rather than
    // the file's own.
    guard.image.format = PNG_FORMAT_RGBA;
    RgbaImage image;
    image.width = static_cast<int>(guard.image.width);
    image.height = static_cast<int>(guard.image.height);
    image.pixels.resize(PNG_IMAGE_SIZE(guard.image));
    if (png_image_finish_read(&guard.image, nullptr, image.pixels.data(), 0, nullptr) == 0) {
        return fail(std::string("damaged PNG: ") + guard.image.message);
    }
    return image;
}

} // namespace platform
