#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// An 8-bit RGBA picture, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    /// The four channels of pixel (x, y), y counted from the top.
    const std::uint8_t* At(int _X, int _Y) const {
        return &pixels[(static_cast<std::size_t>(_Y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(_X)) *
                       4];
    }
};

/// Writes the picture as a PNG file. Returns the problem (naming the file) when it cannot.
std::optional<std::string> WritePng(const std::filesystem::path& _File, const RgbaImage& _Image);

/// Reads a PNG file into 8-bit RGBA, or nothing when it is missing or not a readable PNG (_Problem says
/// why, naming the file).
std::optional<RgbaImage> ReadPng(const std::filesystem::path& _File, std::string* _Problem = nullptr);

} // namespace platform
