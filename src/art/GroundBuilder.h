#pragma once
/// GroundBuilder: the ground's material, made in vertex colours and a little geometry instead of a
/// texture (a software rasteriser pays per pixel for every lookup). The terrain mesh is tinted from
/// the theme's surface colour on top to its earth colour, darkening with depth below the surface;
/// the dressing adds an edge along every top-facing stretch of the outline (a ragged grass fringe,
/// a smooth sand or snow cap or a blocky rock rim, by theme), two strata bands following the surface
/// and scattered stones. Everything sits just in front of the terrain's front face (z < 0). The same
/// inputs give the same meshes.

#include "art/ThemeArt.h"
#include "kits/geometry/MeshData.h"
#include "kits/geometry/Polygon2D.h"
#include "render/Mesh.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Pellam {

enum class GroundEdge { Grass, Cap, Rock };

GroundEdge GroundEdgeOf(const ThemeArt& theme);

/// The highest point of the outline over `x` (the surface), if any ring covers it.
std::optional<float> SurfaceAt(std::span<const tf::Polygon2D> rings, float x);
/// True inside the outline (inside an outer ring and outside every hole).
bool InsideGround(std::span<const tf::Polygon2D> rings, glm::vec2 p);

/// Vertex colours for the terrain mesh: `alpha` there says how much a vertex faces up.
void TintGround(const ThemeArt& theme, std::span<const tf::Polygon2D> rings, tf::MeshData& mesh);

/// The edge, strata and stones of the outline, in the renderer's winding.
tf::Mesh BuildGroundDressing(const ThemeArt& theme, std::span<const tf::Polygon2D> rings, std::uint32_t seed);

/// The landscape of a ditch a bridge spans from `fromX` to `toX`: a rock wall closing the view at
/// the terrain's back (z = `depth`) with a grassy rim below the banks, and water along its floor
/// (ice in winter, a glowing pool on GEM). Empty when no ground lies under the span.
tf::Mesh BuildCanyon(const ThemeArt& theme, std::span<const tf::Polygon2D> rings, float fromX, float toX,
                     float depth, std::uint32_t seed);

} // namespace Pellam
