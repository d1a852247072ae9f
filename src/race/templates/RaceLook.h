#pragma once
/// RaceLook: the race's looks by the names its theme list uses ("Ground/AUTUMN", "Sky/BEACH",
/// "Trees/FOREST", ...), made from the theme palettes of the art library, and the conversion of kit
/// meshes for the renderer. An unknown name logs a warning and gives a neutral look, never nothing.

#include "art/ArtLibrary.h"
#include "art/PropBuilder.h"
#include "kits/geometry/MeshData.h"
#include "kits/geometry/Polygon2D.h"
#include "kits/terrain/Foliage.h"
#include "kits/terrain/TerrainFoliageGenerator.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/SpriteRenderer.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Pellam {

/// "Ground/<THEME>": the ground and looping material.
tf::Material ThemeMaterial(const ArtLibrary& art, std::string_view name);
/// "Sky/<THEME>": the theme's sky gradient in vertex colours, a band 2 m wide and 128 m tall
/// centred on its object, which stretches it as wide as the race camera sees; drawn with SkyMaterial.
std::shared_ptr<tf::Mesh> SkyMesh(const ArtLibrary& art, std::string_view name);
tf::Material SkyMaterial();
/// "Trees/<THEME>", "Bushes/<THEME>", "Grass/<THEME>".
tf::FoliageSettings FoliagePreset(std::string_view name);
/// Every placed plant of `foliage` in one mesh, drawn in the colours of the theme of look `name`
/// (sets in the order Trees, Bushes, Grass; the variant follows the position, so it is stable).
std::shared_ptr<tf::Mesh> FoliageMesh(const ArtLibrary& art, std::string_view name,
                                      const tf::TerrainFoliageGenerator& foliage);
/// The kit mesh as the renderer draws it (the two use opposite windings).
std::shared_ptr<tf::Mesh> ToRenderMesh(const tf::MeshData& data);

/// The terrain mesh of look `name` ("Ground/<THEME>") in the theme's earth and surface colours
/// (drawn with a white material), and its dressing in one mesh: edge, strata and stones, and the
/// canyon landscape under every bridge (`ditches`: the x of both ends; `depth`: the terrain's).
std::shared_ptr<tf::Mesh> GroundMesh(const ArtLibrary& art, std::string_view name, tf::MeshData data,
                                     std::span<const tf::Polygon2D> outline);
std::shared_ptr<tf::Mesh> GroundDressingMesh(const ArtLibrary& art, std::string_view name,
                                             std::span<const tf::Polygon2D> outline,
                                             std::span<const glm::vec2> ditches, float depth);
/// The material of the looping ring: white (the ring carries its colours) and lit.
tf::Material LoopingMaterial();
/// The ring's look: a bright orange face and a dark riding surface, which read against every
/// theme's sky.
void PaintLooping(tf::Mesh& ring);

/// The track-side props of look `name`, all in one mesh (PropBuilder): `placements` are the prop
/// kinds with their world placement.
struct PropPlacement {
    PropKind kind = PropKind::Rock;
    glm::mat4 world{1.0f};
};
std::shared_ptr<tf::Mesh> PropsMesh(const ArtLibrary& art, std::string_view name,
                                    std::span<const PropPlacement> placements);

/// One piece of the scenery behind a level. World placement, or (onCamera) fixed to the race camera.
struct BackdropPiece {
    std::shared_ptr<tf::Mesh> mesh;
    glm::vec3 position{0.0f};
    bool transparent = false;
    bool onCamera = false;
};
/// The backdrop of look `name` behind a level whose outline spans `outline`, its features standing
/// on `baseY`: far, middle and near silhouettes, clouds, and a sun on the camera. One mesh each.
std::vector<BackdropPiece> Backdrop(const ArtLibrary& art, std::string_view name,
                                    std::span<const tf::Polygon2D> outline, float baseY);
/// Unlit, both sides: the backdrop's material (transparent for the sun's halo).
tf::Material BackdropMaterial(bool transparent);

} // namespace Pellam
