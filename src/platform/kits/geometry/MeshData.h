#pragma once
/// MeshData: a triangle mesh on the CPU, in the local space of the object that owns it, for the
/// renderer to upload. Front faces wind counter-clockwise in the race camera's left-handed frame
/// (x right, y up, z into the screen): cross(b - a, c - a) points against the face normal, so a face
/// at z = 0 looking at the camera is counter-clockwise in the xy plane. `parts` split the indices
/// into ranges that may take different materials; bump `version` after changing the data.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace tf {

struct MeshPart {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
    std::vector<MeshPart> parts;
    std::uint32_t version = 0;

    std::uint32_t AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv, glm::vec4 color) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        colors.push_back(color);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    /// Closes the indices added since the last part into a new part.
    void EndPart() {
        const std::uint32_t first = parts.empty() ? 0 : parts.back().firstIndex + parts.back().indexCount;
        parts.push_back({first, static_cast<std::uint32_t>(indices.size()) - first});
    }
    void Clear() {
        positions.clear();
        normals.clear();
        uvs.clear();
        colors.clear();
        indices.clear();
        parts.clear();
    }
};

} // namespace tf
