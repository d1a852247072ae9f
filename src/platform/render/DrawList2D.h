#pragma once
// DrawList2D: screen-space triangles for the overlay (UI), built by the UI layer each frame and
// drawn by the renderer after the 3D scene. Pixels, origin bottom-left, y up. Textures are CPU images
// that the renderer uploads once per `version` and caches; a null texture draws plain colour.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace tf {

enum class PixelFormat {
    Rgba8,  ///< four bytes a pixel
    Alpha8, ///< one coverage byte a pixel, drawn as white with that alpha (font atlases: a quarter of the
            ///< memory)
};

/// Pixels, rows bottom to top, in `format` (RGBA8 unless said otherwise; `rgba` then holds one byte
/// a pixel). Bump `version` after changing the pixels.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t version = 0;
    PixelFormat format = PixelFormat::Rgba8;
    /// The GPU copy is the only one needed: a GL renderer frees `rgba` once it has uploaded them
    /// (width, height and version stay). Only for images made non-const and never changed or read
    /// back on the CPU afterwards (rendered thumbnails); a renderer that does not upload keeps them.
    bool releaseAfterUpload = false;

    int BytesPerPixel() const { return format == PixelFormat::Alpha8 ? 1 : 4; }
};

struct Vertex2D {
    glm::vec2 position; ///< pixels
    glm::vec2 uv;
    glm::u8vec4 color; ///< multiplies the texture
};

struct DrawCommand2D {
    std::shared_ptr<const ImageData> texture; ///< nullptr: white
    glm::vec4 clip{0, 0, 0, 0};               ///< x, y, width, height in pixels; zero size: no clipping
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct DrawList2D {
    glm::vec2 screenSize{0, 0};
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand2D> commands;

    /// Keeps the memory for the next frame.
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

} // namespace tf
