/*
 * Samples one eased vertical gradient to make either a picture or a banded mesh. Both builders
 * take their colours from SkyColourAt, so they agree at equal heights, and both force alpha to
 * opaque whatever the theme's colours hold.
 */
#include "art/SkyBuilder.h"

#include <algorithm>

namespace Pellam {

Rgba SkyColourAt(const ThemeArt& theme, float height) {
    const float t = glm::clamp(height, 0.0f, 1.0f);
    // Ease out: the horizon colour stays a band near the bottom instead of half the sky.
    const float k = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway up, t = 0.5 gives k = 0.75, already three quarters of the way to the top colour.
    return glm::mix(theme.skyBottom, theme.skyTop, k);
}

tf::ImageData BuildSkyImage(const ThemeArt& theme, int width, int height) {
    tf::ImageData image;
    image.width = std::max(width, 1);
    // Two rows at least, because the row number is divided by height - 1 so that the last row
    // reaches exactly 1.
    image.height = std::max(height, 2);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        const Rgba c = SkyColourAt(theme, static_cast<float>(y) / static_cast<float>(image.height - 1));
        const glm::u8vec4 bytes(glm::round(glm::vec4(glm::vec3(c), 1.0f) * 255.0f));
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
            for (int k = 0; k < 4; ++k)
                image.rgba[at + k] = bytes[k];
        }
    }
    image.version = 1;
    return image;
}

// Colours blend linearly between rows, so more bands follow the eased curve more closely. Eight
// bands make nine rows, 18 vertices and 48 indices.
tf::Mesh BuildSkyMesh(const ThemeArt& theme, glm::vec2 size, int bands) {
    bands = std::max(bands, 1);
    tf::Mesh mesh;
    const float half = size.x * 0.5f;
    for (int i = 0; i <= bands; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(bands);
        const Rgba c = SkyColourAt(theme, t);
        const glm::u8vec4 bytes(glm::round(glm::vec4(glm::vec3(c), 1.0f) * 255.0f));
        for (float x : {-half, half}) {
            mesh.positions.emplace_back(x, t * size.y, 0);
            mesh.normals.emplace_back(0, 0, -1);
            mesh.uvs.emplace_back(x < 0 ? 0.0f : 1.0f, t);
            mesh.colors.push_back(bytes);
        }
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(bands); ++i) {
        // Each row adds its left vertex, then its right, so band 1 uses 2 and 3 below and 4 and 5
        // above.
        const std::uint32_t bl = i * 2, br = bl + 1, tl = bl + 2, tr = bl + 3;
        // Clockwise seen from the camera: left-bottom, left-top, right-top.
        mesh.indices.insert(mesh.indices.end(), {bl, tl, tr, bl, tr, br});
    }
    mesh.MarkChanged();
    return mesh;
}

} // namespace Pellam
