/*
 * Turns a level's look names and geometry into the meshes and materials the race draws: foliage,
 * sky, ground, props, loopings and backdrop. The mesh builders that take a look name resolve it
 * through ThemeOf, so an unknown name gives a whole AUTUMN look instead of a failure. Many small
 * shapes are joined into one mesh per call, with their indices shifted to fit. Variants and seeds
 * come from positions and fixed numbers, not from a random source.
 */
#include "race/templates/RaceLook.h"

#include "art/BackdropBuilder.h"
#include "art/FoliageBuilder.h"
#include "art/GroundBuilder.h"
#include "art/LoopingSupportBuilder.h"
#include "art/SkyBuilder.h"
#include "data/catalogue/EnumNames.h"
#include "engine/Log.h"

#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace Pellam {
namespace {

/// The theme of a look name ("Ground/BEACH" -> BEACH); AUTUMN (logged) when there is none.
THEME_NAME ThemeOf(std::string_view name) {
    // The last slash counts, so "A/B/BEACH" gives BEACH; a name without a slash is taken whole.
    const std::size_t slash = name.rfind('/');
    const std::string_view theme = slash == std::string_view::npos ? name : name.substr(slash + 1);
    if (const auto found = EnumFromName<THEME_NAME>(theme)) return *found;
    tf::Log::Warning(fmt::format("[Level] no look named \"{}\": using the AUTUMN one", name));
    return THEME_NAME::AUTUMN;
}

glm::u8vec4 Bytes(glm::vec4 c) {
    // The clamp must come first, as the cast cannot hold values outside 0 to 255. Adding 0.5 makes
    // the truncating cast round: 0.5 becomes 128, and 1.0 becomes 255.5 and so 255.
    return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Set 0 and below are trees, 1 is bushes, and 2 and above are grass. FoliageMesh also uses the
// result as an array index, so the kinds' values must stay 0, 1 and 2 in this order.
FoliageKind KindOfSet(int set) {
    if (set <= 0) return FoliageKind::Tree;
    return set == 1 ? FoliageKind::Bush : FoliageKind::Grass;
}

/// Appends `plant` placed by `placement` to `batch`.
void AppendPlant(tf::Mesh& batch, const tf::Mesh& plant, const glm::mat4& placement) {
    // Taken before any vertex is added: with 40 vertices already in the batch, the plant's index 2
    // becomes 42.
    const auto base = static_cast<std::uint32_t>(batch.positions.size());
    // The upper 3x3 holds turn and scale. Normalizing afterwards removes the scale, which is right
    // only while the scale is the same on all axes.
    const glm::mat3 turn(placement);
    for (std::size_t i = 0; i < plant.positions.size(); ++i) {
        batch.positions.push_back(glm::vec3(placement * glm::vec4(plant.positions[i], 1.0f)));
        // A plant with too few normals or colours gets a normal along -z and white, so the batch's
        // arrays stay equally long.
        batch.normals.push_back(i < plant.normals.size() ? glm::normalize(turn * plant.normals[i])
                                                         : glm::vec3(0, 0, -1));
        batch.colors.push_back(i < plant.colors.size() ? plant.colors[i] : glm::u8vec4(255));
    }
    for (std::uint32_t index : plant.indices)
        batch.indices.push_back(base + index);
}

} // namespace

std::shared_ptr<tf::Mesh> FoliageMesh(const ArtLibrary& art, std::string_view name,
                                      const tf::TerrainFoliageGenerator& foliage) {
    const ThemeArt& theme = art.Theme(ThemeOf(name));
    tf::Mesh shapes[3][kFoliageVariants];
    // Each shape is built once here and copied per plant below, so the building cost does not grow
    // with the number of plants.
    for (int kind = 0; kind < 3; ++kind)
        for (int variant = 0; variant < kFoliageVariants; ++variant)
            shapes[kind][variant] = BuildFoliageMesh(theme, KindOfSet(kind), variant);
    auto batch = std::make_shared<tf::Mesh>();
    for (const tf::FoliageInstance& plant : foliage.instances()) {
        const int kind = static_cast<int>(KindOfSet(plant.set));
        // The variant follows from x, so a plant looks the same every time the level is built. The
        // abs keeps the index from going negative: x = -3 gives -5.1, floored to -6, then 6 before
        // the remainder.
        const int variant =
            static_cast<int>(std::abs(std::floor(plant.position.x * 1.7f))) % kFoliageVariants;
        // The calls multiply from the right, so a vertex is scaled first, then turned about the
        // plant's own root, then moved into place.
        glm::mat4 placement = glm::translate(glm::mat4(1.0f), plant.position);
        placement = glm::rotate(placement, plant.angle, glm::vec3(0, 0, 1));
        placement = glm::scale(placement, glm::vec3(plant.scale));
        AppendPlant(*batch, shapes[kind][variant], placement);
    }
    batch->MarkChanged();
    return batch;
}

tf::Material ThemeMaterial(const ArtLibrary& art, std::string_view name) {
    tf::Material material;
    material.color = art.Theme(ThemeOf(name)).groundSide;
    return material;
}

std::shared_ptr<tf::Mesh> SkyMesh(const ArtLibrary& art, std::string_view name) {
    // A band 2 m wide and 128 m tall around its object, stretched by it. Vertex colours instead of
    // a gradient image: the sky covers half the screen, and a software rasteriser pays per pixel for
    // a texture lookup. Eight bands follow the eased gradient within one step of 8-bit colour (the
    // straight line between two band edges is off by at most 1/256 of the gradient); thinner bands
    // only add triangles that cut every screen tile, which costs a software rasteriser dearly.
    constexpr glm::vec2 kSize{2.0f, 128.0f};
    auto mesh = std::make_shared<tf::Mesh>(BuildSkyMesh(art.Theme(ThemeOf(name)), kSize, 8));
    // Moves the band from 0..128 to -64..64, so that it is centred on its object and stretches
    // evenly up and down.
    for (glm::vec3& p : mesh->positions)
        p.y -= kSize.y * 0.5f;
    mesh->MarkChanged();
    return mesh;
}

tf::Material SkyMaterial() {
    tf::Material material;
    material.lit = false;
    material.cull = tf::CullMode::None;
    return material; // opaque: the track in front hides its pixels before they are shaded
}

tf::FoliageSettings FoliagePreset(std::string_view name) {
    tf::FoliageSettings settings;
    settings.name = std::string(name);
    // Here the part before the first slash decides, unlike in ThemeOf. Without a slash the whole
    // name is compared, and anything but Trees or Bushes becomes grass.
    const std::string_view kind = name.substr(0, name.find('/'));
    if (kind == "Trees") {
        settings.prefabs = {"Foliage/Tree"};
        settings.minScale = 0.8f;
        settings.maxScale = 1.4f;
    } else if (kind == "Bushes") {
        settings.prefabs = {"Foliage/Bush"};
    } else {
        settings.prefabs = {"Foliage/Grass"};
        settings.alignToSurface = true;
    }
    return settings;
}

std::shared_ptr<tf::Mesh> ToRenderMesh(const tf::MeshData& data) {
    auto mesh = std::make_shared<tf::Mesh>();
    mesh->positions = data.positions;
    mesh->normals = data.normals;
    mesh->uvs = data.uvs;
    mesh->colors.reserve(data.colors.size());
    for (const glm::vec4& c : data.colors)
        mesh->colors.push_back(Bytes(c));
    mesh->indices.reserve(data.indices.size());
    // Swaps the last two corners, so a triangle 0, 1, 2 becomes 0, 2, 1 and faces the other way.
    // One or two indices left over at the end are dropped.
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        mesh->indices.push_back(data.indices[i]);
        mesh->indices.push_back(data.indices[i + 2]);
        mesh->indices.push_back(data.indices[i + 1]);
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<tf::Mesh> GroundMesh(const ArtLibrary& art, std::string_view name, tf::MeshData data,
                                     std::span<const tf::Polygon2D> outline) {
    // The data came in by value, so the tint changes this copy and not the caller's mesh.
    TintGround(art.Theme(ThemeOf(name)), outline, data);
    return ToRenderMesh(data);
}

std::shared_ptr<tf::Mesh> GroundDressingMesh(const ArtLibrary& art, std::string_view name,
                                             std::span<const tf::Polygon2D> outline,
                                             std::span<const glm::vec2> ditches, float depth) {
    const ThemeArt& theme = art.Theme(ThemeOf(name));
    auto mesh = std::make_shared<tf::Mesh>(BuildGroundDressing(theme, outline, 7));
    // Counts up per ditch (13, 14, ...), so each canyon is built from its own seed, and from the
    // same one on every load while the ditches keep their order.
    std::uint32_t seed = 13;
    for (const glm::vec2 ditch : ditches) {
        const tf::Mesh canyon = BuildCanyon(theme, outline, ditch.x, ditch.y, depth, seed++);
        // The canyon's indices start at 0 and must be shifted past the vertices already there, so
        // this count has to be read before the inserts.
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        mesh->positions.insert(mesh->positions.end(), canyon.positions.begin(), canyon.positions.end());
        mesh->normals.insert(mesh->normals.end(), canyon.normals.begin(), canyon.normals.end());
        mesh->uvs.insert(mesh->uvs.end(), canyon.uvs.begin(), canyon.uvs.end());
        mesh->colors.insert(mesh->colors.end(), canyon.colors.begin(), canyon.colors.end());
        for (const std::uint32_t index : canyon.indices)
            mesh->indices.push_back(base + index);
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<tf::Mesh> PropsMesh(const ArtLibrary& art, std::string_view name,
                                    std::span<const PropPlacement> placements) {
    const ThemeArt& theme = art.Theme(ThemeOf(name));
    MeshBuilder builder;
    for (const PropPlacement& prop : placements) {
        // Column 3 of the matrix is the prop's position. At x = 10 this is 3.7, floored to 3, so
        // variant 0; at x = -4 it is -1.48, floored to -2, so variant 2.
        const int variant = static_cast<int>(std::abs(std::floor(prop.world[3].x * 0.37f))) % 3;
        AddProp(builder, theme, prop.kind, variant, prop.world);
    }
    return std::make_shared<tf::Mesh>(builder.Take());
}

tf::Material LoopingMaterial() {
    tf::Material material;
    material.cull = tf::CullMode::None;
    return material;
}

void PaintLooping(tf::Mesh& ring) {
    ring.colors.resize(ring.positions.size());
    for (std::size_t i = 0; i < ring.positions.size(); ++i) {
        // For unit normals this means within 60 degrees of -z. Vertices without a normal get the
        // track colour.
        const bool front = i < ring.normals.size() && ring.normals[i].z < -0.5f;
        ring.colors[i] =
            Bytes(front ? kLoopingFace : kLoopingTrack); // the surface the wheels roll on is dark
    }
    ring.MarkChanged();
}

std::vector<BackdropPiece> Backdrop(const ArtLibrary& art, std::string_view name,
                                    std::span<const tf::Polygon2D> outline, float baseY) {
    const ThemeArt& theme = art.Theme(ThemeOf(name));
    float lo = 0, hi = 0;
    // Lets the first point set both ends; otherwise the starting 0 would stretch a level lying at
    // 100..300 to 0..300. An outline without points leaves both at 0.
    bool any = false;
    for (const tf::Polygon2D& ring : outline)
        for (const glm::vec2& p : ring) {
            lo = any ? std::min(lo, p.x) : p.x;
            hi = any ? std::max(hi, p.x) : p.x;
            any = true;
        }
    std::vector<BackdropPiece> pieces;
    std::uint32_t seed = 11;
    for (const BackdropLayer& layer : BackdropLayersOf(theme)) {
        // Wide enough for a 21:9 phone pulled right back, at either end of the level.
        const float reach = (layer.depth + 30.0f) * 1.3f + 20.0f;
        // A layer at depth 70 reaches (70 + 30) x 1.3 + 20 = 150 m past each end of the level, so
        // deeper layers are wider.
        const BackdropSpan span{lo - reach, hi + reach, baseY, baseY - layer.below};
        pieces.push_back({std::make_shared<tf::Mesh>(BuildBackdropLayer(theme, layer, span, seed++)),
                          {0.0f, 0.0f, layer.depth}});
    }
    // By the same rule without the extra 20 m, the clouds reach 351 m past each end.
    const float cloudDepth = 240.0f, reach = (cloudDepth + 30.0f) * 1.3f;
    const BackdropSpan sky{lo - reach, hi + reach, baseY, baseY};
    pieces.push_back(
        {std::make_shared<tf::Mesh>(BuildClouds(theme, sky, 75.0f, 140.0f, seed)), {0.0f, 0.0f, cloudDepth}});
    // Fixed to the camera like the sky, which it stands in front of: 105 m up at 350 m meets the
    // sky (640 m tall at 400 m, centred on the camera) about 69% of the way up.
    const Rgba behind = SkyColourAt(theme, (105.0f * 400.0f / 350.0f + 320.0f) / 640.0f);
    pieces.push_back(
        {std::make_shared<tf::Mesh>(BuildSun(theme, 18.0f, behind)), {120.0f, 105.0f, 350.0f}, false, true});
    return pieces;
}

tf::Material BackdropMaterial(bool transparent) {
    // Starts from the sky's material, so backdrop pieces are unlit and drawn from both sides too.
    tf::Material material = SkyMaterial();
    material.transparent = transparent;
    return material;
}

} // namespace Pellam
