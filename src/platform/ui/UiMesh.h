#pragma once
/// UiMeshBuilder: appends the local-space triangles of UI graphics to a DrawList2D, moving them to
/// screen pixels, applying the group alpha and batching runs that share texture and clip rectangle.

#include "render/DrawList2D.h"
#include "ui/Rect.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>

namespace tf {

struct UiVertex {
    glm::vec2 position; ///< local units
    glm::vec2 uv;
    glm::vec4 color; ///< 0..1
};

class UiMeshBuilder {
public:
    explicit UiMeshBuilder(DrawList2D& list) : list(list) {}

    /// Where the following geometry goes: local-to-screen matrix, alpha of the groups above, and the
    /// clip rectangle in pixels (nullptr: none).
    void SetObject(const glm::mat4& toScreen, float alpha, const Rect* clip);

    /// Triangles in local space; indices count from the first of these vertices.
    void Add(const std::shared_ptr<const ImageData>& texture, std::span<const UiVertex> vertices,
             std::span<const std::uint32_t> indices);
    void AddQuad(const std::shared_ptr<const ImageData>& texture, const Rect& local, const Rect& uv,
                 glm::vec4 color);

private:
    DrawList2D& list;
    glm::mat4 toScreen{1.0f};
    float alpha = 1.0f;
    glm::vec4 clip{0.0f};
};

} // namespace tf
