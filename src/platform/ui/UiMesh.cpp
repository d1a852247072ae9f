/*
 * Moves local-space triangles to screen space and appends them to a draw list as vertices, indices
 * and draw commands. SetObject stores the matrix, alpha and clip that later Add calls apply, so it
 * has to be called before an object's geometry is added. AddQuad only builds four corners and
 * hands them to Add, which does the appending and batching.
 */
#include "ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace tf {

namespace {
// Clamping comes first so the cast cannot overflow a byte; the added 0.5 makes truncation round to
// nearest. 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.5, cut to 255.
glm::u8vec4 ToBytes(glm::vec4 color) {
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                       static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a));
}
} // namespace

void UiMeshBuilder::SetObject(const glm::mat4& matrix, float groupAlpha, const Rect* clipRect) {
    toScreen = matrix;
    alpha = groupAlpha;
    // A clip that covers nothing still has to clip everything; a tiny rectangle off screen does that.
    clip = clipRect ? glm::vec4(clipRect->x, clipRect->y, std::max(clipRect->width, 0.0f),
                                std::max(clipRect->height, 0.0f))
                    : glm::vec4(0.0f);
    // All zeros stands for "no clip", so an empty clip at the origin would otherwise read as
    // unclipped.
    if (clipRect && (clip.z <= 0 || clip.w <= 0)) clip = glm::vec4(-10.0f, -10.0f, 1e-3f, 1e-3f);
}

void UiMeshBuilder::Add(const std::shared_ptr<const ImageData>& texture, std::span<const UiVertex> vertices,
                        std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.empty()) return;
    DrawCommand2D* last = list.commands.empty() ? nullptr : &list.commands.back();
    // The last command can grow only while its index range ends at the end of the list; indices
    // appended by other code in between would otherwise fall inside it.
    const bool sameBatch = last && last->texture == texture && last->clip == clip &&
                           last->firstIndex + last->indexCount == list.indices.size();
    if (!sameBatch) {
        list.commands.push_back(
            DrawCommand2D{texture, clip, static_cast<std::uint32_t>(list.indices.size()), 0});
        last = &list.commands.back();
    }
    // Taken before appending, to shift the caller's indices: with 8 vertices already in the list,
    // index 2 becomes 10.
    const auto base = static_cast<std::uint32_t>(list.vertices.size());
    for (const UiVertex& v : vertices) {
        const glm::vec2 screen(toScreen * glm::vec4(v.position, 0.0f, 1.0f));
        list.vertices.push_back(Vertex2D{screen, v.uv, ToBytes(v.color * glm::vec4(1, 1, 1, alpha))});
    }
    for (std::uint32_t index : indices)
        list.indices.push_back(base + index);
    last->indexCount += static_cast<std::uint32_t>(indices.size());
}

void UiMeshBuilder::AddQuad(const std::shared_ptr<const ImageData>& texture, const Rect& local,
                            const Rect& uv, glm::vec4 color) {
    // Corners go around the rectangle from min, so both triangles share the diagonal 0-2.
    const UiVertex vertices[4] = {
        {local.min(), uv.min(), color},
        {{local.x, local.y + local.height}, {uv.x, uv.y + uv.height}, color},
        {local.max(), uv.max(), color},
        {{local.x + local.width, local.y}, {uv.x + uv.width, uv.y}, color},
    };
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    Add(texture, vertices, indices);
}

} // namespace tf
