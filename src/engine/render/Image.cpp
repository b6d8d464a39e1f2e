/*
 * Creates, loads, saves and flips RGBA pictures through stb_image. Load and Decode differ only in
 * where the bytes come from; both copy the decoded pixels into the vector and free stb's buffer.
 */
#include "engine/render/Image.h"
#include "engine/render/gpu/RenderLog.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace Engine {

Image::Image(int width, int height, Color fill) : Width(width), Height(height) {
    uint32_t packed = fill.ToRGBA32();
    // Widening to size_t first keeps the product from overflowing int on large pictures.
    Pixels.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < Pixels.size(); i += 4)
        std::memcpy(&Pixels[i], &packed, 4);
}

std::optional<Image> Image::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds; `channels` gets the file's own
    // count and is not used.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        RenderLog::Warning("cannot read image {}: {}", path, stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.Width = w;
    image.Height = h;
    image.Pixels.assign(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    return image;
}

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        RenderLog::Warning("cannot decode image: {}", stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.Width = w;
    image.Height = h;
    image.Pixels.assign(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    return image;
}

bool Image::SavePng(const std::string& path) const {
    if (Width <= 0 || Height <= 0) {
        RenderLog::Error("cannot write an empty image to {}", path);
        return false;
    }
    // The last argument is the row stride in bytes: rows are packed without padding.
    if (!stbi_write_png(path.c_str(), Width, Height, 4, Pixels.data(), Width * 4)) {
        RenderLog::Error("cannot write {}", path);
        return false;
    }
    return true;
}

Color Image::GetPixel(int x, int y) const {
    const uint8_t* p = At(x, y);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Image::FlipVertically() {
    size_t row = size_t(Width) * 4;
    std::vector<uint8_t> scratch(row);
    // Swaps rows from both ends towards the middle. With height 5 it swaps 0 with 4 and 1 with 3,
    // and row 2 stays put.
    for (int y = 0; y < Height / 2; ++y) {
        uint8_t* a = &Pixels[y * row];
        uint8_t* b = &Pixels[(Height - 1 - y) * row];
        std::memcpy(scratch.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, scratch.data(), row);
    }
}

} // namespace Engine
