/// An 8-bit RGBA picture in memory, rows from the top, read from and written to PNG files.
#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels; ///< Width × Height × 4 bytes, RGBA, top row first.

    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    /// Any format stb_image reads; nothing and a log line when the file is missing or unreadable.
    static std::optional<Image> Load(const std::string& path);
    static std::optional<Image> Decode(std::span<const uint8_t> bytes);
    /// Writes a PNG; false (and a log line) when the file cannot be written.
    bool SavePng(const std::string& path) const;

    /// Bytes of the pixel at (x, y) from the top-left; no bounds check.
    const uint8_t* At(int x, int y) const { return &Pixels[(size_t(y) * Width + x) * 4]; }
    uint8_t* At(int x, int y) { return &Pixels[(size_t(y) * Width + x) * 4]; }
    Color GetPixel(int x, int y) const;
    void FlipVertically();
};

} // namespace Engine
