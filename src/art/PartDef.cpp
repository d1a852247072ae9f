/*
 * Turns one PartDef into triangles in a MeshBuilder. AddPart shifts the model's coordinates so
 * that the pivot becomes the origin, then AddOnce resolves the vertex colour and calls the
 * primitive for the shape, a second time for a mirrored part. IsConvex stands apart from that
 * path: ReadOutline uses it to reject outlines that AddPrism does not accept.
 */
#include "art/PartDef.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Pellam {
namespace {

Rgba VertexColour(const PartDef& part) {
    switch (part.paint) {
    case PartPaint::Body:
        return {1, 1, 1, 1};
    case PartPaint::BodyDark:
        return {kBodyDarkShade, kBodyDarkShade, kBodyDarkShade, 1};
    case PartPaint::Fixed:
        break;
    }
    return part.colour;
}

void AddOnce(MeshBuilder& mesh, const PartDef& part, const glm::mat4& xf) {
    const Rgba colour = VertexColour(part);
    const int sides = part.sides;
    auto placed = [&](glm::vec3 centre) {
        return glm::rotate(glm::translate(xf, centre), glm::radians(part.angle), glm::vec3(0, 0, 1));
    };
    switch (part.shape) {
    case PartShape::Box:
        mesh.AddBox(placed(part.at), part.size, colour);
        break;
    case PartShape::Sphere:
        // Sizes are diameters while AddSphere has radius 1, hence the half; 3 sides would give a
        // single ring, so 2 is the floor.
        mesh.AddSphere(glm::scale(placed(part.at), part.size * 0.5f), sides, std::max(2, sides / 2), colour);
        break;
    case PartShape::Cylinder:
        mesh.AddCylinder(part.from, part.to, part.radius, part.endRadius, sides, colour, xf);
        break;
    case PartShape::Capsule:
        mesh.AddCapsule(part.from, part.to, part.radius, sides, colour, xf);
        break;
    case PartShape::Cone:
        mesh.AddCone(part.from, part.to, part.radius, sides, colour, xf);
        break;
    case PartShape::Torus: {
        // FrameAlong points y along the axis; the torus is built around z, so swap the two.
        const glm::mat4 frame = FrameAlong(part.at, part.at + part.axis);
        // Local z now lies on the part's axis, and the minus keeps the frame right-handed, so the
        // swap does not mirror the torus.
        const glm::mat4 zUp(frame[0], frame[2] * -1.0f, frame[1], frame[3]);
        mesh.AddTorus(xf * zUp, part.radius, part.tube, sides, std::max(3, sides / 2), colour);
        break;
    }
    case PartShape::Prism:
        mesh.AddPrism(glm::translate(xf, glm::vec3(0, 0, part.z)), part.points, part.depth, colour);
        break;
    }
}

} // namespace

void AddPart(MeshBuilder& mesh, const PartDef& part, glm::vec3 origin) {
    const glm::mat4 xf = glm::translate(glm::mat4(1.0f), -origin);
    AddOnce(mesh, part, xf);
    // The reflection acts before the pivot shift, so its plane is the model's z = 0: with the
    // pivot at z 0.1, a point at 0.3 lands at 0.2 and its twin at -0.4.
    if (part.mirror) AddOnce(mesh, part, xf * glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)));
}

bool IsConvex(const std::vector<glm::vec2>& outline) {
    if (outline.size() < 3) return false;
    float sign = 0;
    float area = 0;
    float turning = 0; // a simple convex outline turns once around; a star turns more
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()],
                        c = outline[(i + 2) % outline.size()];
        const glm::vec2 in = b - a, out = c - b;
        const float turn = in.x * out.y - in.y * out.x;
        area += a.x * b.y - b.x * a.y;
        // A square adds four turns of 90 degrees, 2 pi in all; a five-pointed star adds five of
        // 144, which is 4 pi, and fails at the end although its turns share one sign.
        turning += std::atan2(turn, glm::dot(in, out));
        if (std::abs(turn) < 1e-9f) continue;
        if (sign == 0) sign = turn;
        if (sign * turn < 0) return false;
    }
    return std::abs(area) > 1e-8f && std::abs(std::abs(turning) - 6.2831853f) < 1e-3f;
}

} // namespace Pellam
