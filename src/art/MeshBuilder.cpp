/*
 * Builds flat-shaded, vertex-coloured triangle meshes from simple solids. Boxes, prisms and lathes
 * pass their triangles through Emit, which applies the transform and keeps the winding, to
 * AddTriangle, which stores them; the round shapes are profiles handed to AddLathe. Shapes pile up
 * in one shared mesh until Take hands it over and leaves the builder empty. Throughout, the cross
 * product of a triangle's first two edges from its first corner must point out of the solid.
 */
#include "art/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace Pellam {
namespace {

// Clamping first keeps a colour above 1 at 255 instead of overflowing the byte. Rounding is to the
// nearest step: 0.45 gives 114.75 and so 115.
glm::u8vec4 ToBytes(Rgba colour) {
    return glm::u8vec4(glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f));
}

// Shoelace sum, positive when the outline runs counter-clockwise with y up. The unit square (0,0),
// (1,0), (1,1), (0,1) sums to 2 and returns 1.
float SignedArea(std::span<const glm::vec2> outline) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

} // namespace

// A rigid frame with its origin at `from` and its y axis towards `to`, so a profile's height 0
// lands on `from` and lengths are kept. The two points must differ, or the normalize divides by
// zero; the callers here check the length first.
glm::mat4 FrameAlong(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 y = glm::normalize(to - from);
    // Any axis not parallel to y gives a perpendicular; prefer z so frames along x or y stay tidy.
    const glm::vec3 seed = std::abs(y.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(y, seed));
    const glm::vec3 z = glm::cross(x, y); // det [x y z] = +1
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0);
    m[1] = glm::vec4(y, 0);
    m[2] = glm::vec4(z, 0);
    m[3] = glm::vec4(from, 1);
    return m;
}

// Each triangle gets three vertices of its own, because sharing them would not allow one normal
// per face.
void MeshBuilder::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Rgba colour) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // The length is twice the triangle's area, so this drops collapsed triangles, which have no
    // usable normal. AddLathe relies on it where a profile touches the axis. The negated test also
    // rejects NaN.
    if (!(length > 1e-12f)) return;
    const glm::vec3 normal = n / length;
    const glm::u8vec4 bytes = ToBytes(colour);
    for (const glm::vec3& p : {a, b, c}) {
        mesh.indices.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(bytes);
    }
}

void MeshBuilder::Emit(const glm::mat4& xf, glm::vec3 a, glm::vec3 b, glm::vec3 c, Rgba colour) {
    const glm::vec3 ta(xf * glm::vec4(a, 1)), tb(xf * glm::vec4(b, 1)), tc(xf * glm::vec4(c, 1));
    // A mirroring transform (negative determinant, such as x scaled by -1) turns the winding
    // round, so two corners are swapped to keep the face outward. Normals are worked out after the
    // transform, so uneven scaling needs no separate correction.
    if (glm::determinant(glm::mat3(xf)) < 0)
        AddTriangle(ta, tc, tb, colour);
    else
        AddTriangle(ta, tb, tc, colour);
}

void MeshBuilder::AddBox(const glm::mat4& xf, glm::vec3 size, Rgba colour) {
    struct Face {
        glm::vec3 normal, right, up;
    };
    // Right and up as seen from outside each face, so its corners run clockwise from the front.
    static constexpr std::array<Face, 6> faces{{{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
                                                {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                                                {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                                {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                                {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
                                                {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}}};
    const glm::vec3 half = size * 0.5f;
    for (const Face& f : faces) {
        // The sum in brackets has components of 1 or -1, a corner of a cube two units wide; half
        // then scales each axis. The box is therefore centred on the origin of xf, with size as
        // full edge lengths.
        auto corner = [&](float u, float v) { return (f.normal + u * f.right + v * f.up) * half; };
        const glm::vec3 a = corner(-1, -1), b = corner(-1, 1), c = corner(1, 1), d = corner(1, -1);
        Emit(xf, a, b, c, colour);
        Emit(xf, a, c, d, colour);
    }
}

// The outline may run either way round but should be convex, since the caps are fans from its
// first point. Depth is centred on z = 0 and must be positive, or the faces turn inward.
void MeshBuilder::AddPrism(const glm::mat4& xf, std::span<const glm::vec2> outline, float depth,
                           Rgba colour) {
    if (outline.size() < 3) return;
    std::vector<glm::vec2> ccw(outline.begin(), outline.end());
    if (SignedArea(ccw) < 0) std::reverse(ccw.begin(), ccw.end());
    const float front = -depth * 0.5f, back = depth * 0.5f;
    for (std::size_t i = 1; i + 1 < ccw.size(); ++i) {
        // The front cap faces -z, where counter-clockwise in xy reads clockwise on screen.
        Emit(xf, {ccw[0], front}, {ccw[i + 1], front}, {ccw[i], front}, colour);
        Emit(xf, {ccw[0], back}, {ccw[i], back}, {ccw[i + 1], back}, colour);
    }
    for (std::size_t i = 0; i < ccw.size(); ++i) {
        const glm::vec2 p = ccw[i], q = ccw[(i + 1) % ccw.size()];
        Emit(xf, {p, back}, {p, front}, {q, front}, colour);
        Emit(xf, {p, back}, {q, front}, {q, back}, colour);
    }
}

// Spins (radius, height) points about the y axis. The profile must run with the solid on its left,
// so an outer wall goes upwards; reversed, the faces point inward. Ends are not capped: a closed
// solid needs a profile that starts and ends at radius 0.
void MeshBuilder::AddLathe(const glm::mat4& xf, std::span<const glm::vec2> profile, int sides, Rgba colour) {
    sides = std::max(sides, 3);
    auto point = [&](std::size_t i, int j) {
        // The wrap gives the last column exactly the angle of the first, so rounding leaves no
        // crack along the seam.
        const float angle = glm::two_pi<float>() * static_cast<float>(j % sides) / static_cast<float>(sides);
        return glm::vec3(profile[i].x * std::cos(angle), profile[i].y, profile[i].x * std::sin(angle));
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        for (int j = 0; j < sides; ++j) {
            const glm::vec3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1),
                            d = point(i, j + 1);
            // Where one end has radius 0, one of these two triangles collapses and AddTriangle
            // drops it.
            Emit(xf, a, b, c, colour);
            Emit(xf, a, c, d, colour);
        }
}

// `major` runs from the centre to the middle of the tube and `minor` is the tube's radius; `sides`
// divides the way round the axis, `rings` the way round the tube. The loop holds rings + 1 points,
// the last equal to the first, to close the tube.
void MeshBuilder::AddTorus(const glm::mat4& xf, float major, float minor, int sides, int rings, Rgba colour) {
    rings = std::max(rings, 3);
    std::vector<glm::vec2> loop;
    for (int i = 0; i <= rings; ++i) {
        // Counter-clockwise in (radius, height), starting at the outermost point.
        const float v = glm::two_pi<float>() * static_cast<float>(i % rings) / static_cast<float>(rings);
        loop.emplace_back(major + minor * std::cos(v), minor * std::sin(v));
    }
    // The lathe turns about y; a quarter turn about x stands that axis on z.
    const glm::mat4 toZ = glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, -1, 0, 0),
                                    glm::vec4(0, 0, 0, 1));
    // toZ acts before xf and is a pure rotation, so it does not trigger the swap in Emit.
    AddLathe(xf * toZ, loop, sides, colour);
}

// Radius 1 with the poles on the y axis; size and squash come from xf. Corners lie on the sphere,
// so the flat faces cut slightly inside it.
void MeshBuilder::AddSphere(const glm::mat4& xf, int sides, int rings, Rgba colour) {
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float phi = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        // The end radii are set to 0 because the sine of a rounded pi is not quite 0 and would
        // leave slivers at the top pole.
        profile.emplace_back(i == 0 || i == rings ? 0.0f : std::sin(phi), -std::cos(phi));
    }
    AddLathe(xf, profile, sides, colour);
}

void MeshBuilder::AddCylinder(glm::vec3 from, glm::vec3 to, float radius, float endRadius, int sides,
                              Rgba colour, const glm::mat4& xf) {
    const float length = glm::distance(from, to);
    if (!(length > 0)) return;
    // A negative endRadius stands for "same as radius", while 0 is a real value that brings the
    // end to a point.
    if (endRadius < 0) endRadius = radius;
    const std::array<glm::vec2, 4> profile{{{0, 0}, {radius, 0}, {endRadius, length}, {0, length}}};
    AddLathe(xf * FrameAlong(from, to), profile, sides, colour);
}

// The half spheres reach beyond both points, so the whole is length + 2 * radius long. The
// straight wall comes from the step between the two loops, from (radius, 0) to (radius, length).
void MeshBuilder::AddCapsule(glm::vec3 from, glm::vec3 to, float radius, int sides, Rgba colour,
                             const glm::mat4& xf) {
    const float length = glm::distance(from, to);
    if (!(length > 0)) return;
    std::vector<glm::vec2> profile;
    constexpr int cap = 3; // bands per hemisphere
    for (int i = 0; i <= cap; ++i) {
        const float phi = glm::half_pi<float>() * static_cast<float>(i) / cap;
        profile.emplace_back(radius * std::sin(phi), -radius * std::cos(phi));
    }
    for (int i = 0; i <= cap; ++i) {
        const float phi = glm::half_pi<float>() * static_cast<float>(i) / cap;
        profile.emplace_back(radius * std::cos(phi), length + radius * std::sin(phi));
    }
    // The cosine of a rounded half pi is not quite 0, so the top pole is put on the axis by hand.
    profile.back().x = 0;
    AddLathe(xf * FrameAlong(from, to), profile, sides, colour);
}

// The base disc is centred on `from` and the tip is at `to`; equal points add nothing.
void MeshBuilder::AddCone(glm::vec3 from, glm::vec3 to, float radius, int sides, Rgba colour,
                          const glm::mat4& xf) {
    const float length = glm::distance(from, to);
    if (!(length > 0)) return;
    const std::array<glm::vec2, 3> profile{{{0, 0}, {radius, 0}, {0, length}}};
    AddLathe(xf * FrameAlong(from, to), profile, sides, colour);
}

tf::Mesh MeshBuilder::Take() {
    tf::Mesh out = std::move(mesh);
    // A moved-from mesh has no promised contents, so it is replaced to let the builder start again
    // empty.
    mesh = tf::Mesh{};
    out.MarkChanged();
    return out;
}

} // namespace Pellam
