#include "render/Mesh.h"

#include <algorithm>
#include <array>

namespace tf {

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    MarkChanged();
}

bool Mesh::IsValid() const {
    const std::size_t n = positions.size();
    auto fits = [n](std::size_t size) { return size == 0 || size == n; };
    if (!fits(normals.size()) || !fits(uvs.size()) || !fits(colors.size())) return false;
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i < n; });
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec3& a = positions[indices[t]];
        const glm::vec3& b = positions[indices[t + 1]];
        const glm::vec3& c = positions[indices[t + 2]];
        // The view mirrors z, so clockwise-on-screen faces get the usual right-handed cross product.
        const glm::vec3 n = glm::cross(b - a, c - a);
        for (std::size_t k = 0; k < 3; ++k)
            normals[indices[t + k]] += n;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        n = length > 0 ? n / length : glm::vec3(0, 0, -1);
    }
    MarkChanged();
}

glm::vec3 Mesh::BoundsMin() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 low = positions.front();
    for (const glm::vec3& p : positions)
        low = glm::min(low, p);
    return low;
}

glm::vec3 Mesh::BoundsMax() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 high = positions.front();
    for (const glm::vec3& p : positions)
        high = glm::max(high, p);
    return high;
}

namespace {

/// Appends one face given its outward normal and the in-face axes that look right and up from
/// outside, so the corners come out clockwise from the front.
void AddFace(Mesh& mesh, glm::vec3 normal, glm::vec3 right, glm::vec3 up, float half) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const std::array<glm::vec2, 4> corners{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
    for (const glm::vec2& c : corners) {
        mesh.positions.push_back((normal + c.x * right + c.y * up) * half);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back((c + 1.0f) * 0.5f);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(base + i);
}

} // namespace

Mesh Mesh::Cube(float size) {
    Mesh mesh;
    const float half = size * 0.5f;
    // Seen from outside each face: right and up directions in a left-handed view.
    AddFace(mesh, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, half);  // front (towards a default camera)
    AddFace(mesh, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, half);  // back
    AddFace(mesh, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, half);   // right
    AddFace(mesh, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, half); // left
    AddFace(mesh, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, half);   // top
    AddFace(mesh, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}, half); // bottom
    return mesh;
}

Mesh Mesh::Quad(glm::vec2 size, glm::vec2 pivot) {
    Mesh mesh;
    const glm::vec2 low = -pivot * size;
    const std::array<glm::vec2, 4> corners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    for (const glm::vec2& c : corners) {
        mesh.positions.emplace_back(low + c * size, 0.0f);
        mesh.normals.emplace_back(0, 0, -1);
        mesh.uvs.push_back(c);
    }
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

} // namespace tf
