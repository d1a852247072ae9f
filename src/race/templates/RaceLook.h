#pragma once
/// RaceLook: the race's looks by the names its theme list uses ("Ground/AUTUMN", "Sky/BEACH",
/// "Trees/FOREST", ...), made from the theme palettes of the art library, and the conversion of kit
/// meshes for the renderer. An unknown name logs a warning and gives a neutral look, never nothing.

#include "art/ArtLibrary.h"
#include "kits/geometry/MeshData.h"
#include "kits/terrain/Foliage.h"
#include "kits/terrain/TerrainFoliageGenerator.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/SpriteRenderer.h"

#include <memory>
#include <string_view>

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

} // namespace Pellam
