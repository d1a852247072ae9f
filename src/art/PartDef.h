#pragma once
/// PartDef: one primitive of a model as the art files describe it, and how it is added to a mesh.
/// Coordinates are metres in the model's frame (x forward, y up, z into the screen); a mirrored
/// part is added a second time reflected through z = 0.

#include "art/MeshBuilder.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Pellam {

enum class PartShape { Box, Sphere, Cylinder, Capsule, Cone, Torus, Prism };

/// Painted parts take the body colour from their material: their vertex colour is white
/// (Body) or a shade of grey (BodyDark) so the paint shows in two tones.
enum class PartPaint { Fixed, Body, BodyDark };

struct PartDef {
    PartShape shape = PartShape::Box;
    glm::vec3 at{0.0f};   ///< box, sphere, torus: centre
    glm::vec3 size{0.1f}; ///< box: edge lengths; sphere: diameters
    float angle = 0;      ///< box, sphere: degrees about z
    glm::vec3 from{0.0f}; ///< cylinder, capsule: one end; cone: base centre
    glm::vec3 to{0.0f, 0.1f, 0.0f};
    float radius = 0.05f;          ///< cylinder, capsule, cone; torus: to the tube's centre
    float endRadius = -1.0f;       ///< cylinder: radius at `to`; < 0: same as `radius`
    float tube = 0.02f;            ///< torus: tube radius
    glm::vec3 axis{0, 0, 1};       ///< torus: the ring's axis
    std::vector<glm::vec2> points; ///< prism: convex outline in xy
    float z = 0;                   ///< prism: centre in z
    float depth = 0.1f;            ///< prism: thickness in z
    int sides = 8;
    Rgba colour{1, 1, 1, 1};
    PartPaint paint = PartPaint::Fixed;
    bool mirror = false;
};

/// The grey that BodyDark parts carry, multiplied by the paint.
inline constexpr float kBodyDarkShade = 0.62f;

/// Adds `part` with `origin` subtracted from its coordinates (a node's pivot).
void AddPart(MeshBuilder& mesh, const PartDef& part, glm::vec3 origin = glm::vec3(0.0f));

/// True when `outline` is a convex polygon of at least three corners with non-zero area.
bool IsConvex(const std::vector<glm::vec2>& outline);

} // namespace Pellam
