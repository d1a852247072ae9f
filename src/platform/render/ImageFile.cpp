/*
 * Converts between image files or encoded bytes and ImageData, with stb doing the coding. Both
 * load paths end in FromStb, which flips the rows, fills the ImageData and frees stb's buffer.
 * Writing checks the size, flips the rows back and hands them to stb.
 */
#include "render/ImageFile.h"

#include "engine/Log.h"

#include <cstring>
#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

namespace tf {

namespace {

/// stb works top row first; ImageData is bottom row first.
std::vector<std::uint8_t> FlipRows(const std::uint8_t* pixels, int width, int height) {
    // Four bytes per pixel, so only RGBA data fits. Flipping is its own inverse and serves loading
    // and saving alike: with height 3, rows 0 and 2 swap and row 1 stays.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + row * static_cast<std::size_t>(height - 1 - y),
                    pixels + row * static_cast<std::size_t>(y), row);
    return flipped;
}

// Takes over `pixels` and frees them after copying. Null means that stb failed, and the sizes are
// then not used.
std::optional<ImageData> FromStb(std::uint8_t* pixels, int width, int height, std::string_view what) {
    if (!pixels) {
        Log::Warning(fmt::format("[Render] cannot decode image {}: {}", what, stbi_failure_reason()));
        return std::nullopt;
    }
    ImageData image;
    image.width = width;
    image.height = height;
    image.rgba = FlipRows(pixels, width, height);
    image.version = 1;
    stbi_image_free(pixels);
    return image;
}

} // namespace

std::optional<ImageData> LoadImageFile(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb expand every file to RGBA; `channels` receives the file's own count
    // and is not needed.
    std::uint8_t* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    return FromStb(pixels, width, height, fmt::format("\"{}\"", path));
}

std::optional<ImageData> DecodeImage(std::span<const std::uint8_t> bytes) {
    // stb takes the length as an int, so larger spans are refused before the cast below could
    // change their size.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::Warning("[Render] cannot decode image: no data");
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    std::uint8_t* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    return FromStb(pixels, width, height, "from memory");
}

bool WritePng(const std::string& path, const ImageData& image, bool opaque) {
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    // The size must match four bytes per pixel, or FlipRows would read past the end of the data.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Log::Error(fmt::format("[Render] cannot write \"{}\": the image is empty or malformed", path));
        return false;
    }
    std::vector<std::uint8_t> rows = FlipRows(image.rgba.data(), image.width, image.height);
    // Alpha is every fourth byte, at 3, 7, 11 and so on. Only the flipped copy changes, not the
    // caller's image.
    if (opaque)
        for (std::size_t i = 3; i < rows.size(); i += 4)
            rows[i] = 255;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, rows.data(), image.width * 4)) {
        Log::Error(fmt::format("[Render] cannot write \"{}\"", path));
        return false;
    }
    return true;
}

} // namespace tf
