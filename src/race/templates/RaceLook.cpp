#include "race/templates/RaceLook.h"

#include "art/FoliageBuilder.h"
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
    const std::size_t slash = name.rfind('/');
    const std::string_view theme = slash == std::string_view::npos ? name : name.substr(slash + 1);
    if (const auto found = EnumFromName<THEME_NAME>(theme)) return *found;
    tf::Log::Warning(fmt::format("[Level] no look named \"{}\": using the AUTUMN one", name));
    return THEME_NAME::AUTUMN;
}

glm::u8vec4 Bytes(glm::vec4 c) {
    return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

FoliageKind KindOfSet(int set) {
    if (set <= 0) return FoliageKind::Tree;
    return set == 1 ? FoliageKind::Bush : FoliageKind::Grass;
}

/// Appends `plant` placed by `placement` to `batch`.
void AppendPlant(tf::Mesh& batch, const tf::Mesh& plant, const glm::mat4& placement) {
    const auto base = static_cast<std::uint32_t>(batch.positions.size());
    const glm::mat3 turn(placement);
    for (std::size_t i = 0; i < plant.positions.size(); ++i) {
        batch.positions.push_back(glm::vec3(placement * glm::vec4(plant.positions[i], 1.0f)));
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
    for (int kind = 0; kind < 3; ++kind)
        for (int variant = 0; variant < kFoliageVariants; ++variant)
            shapes[kind][variant] = BuildFoliageMesh(theme, KindOfSet(kind), variant);
    auto batch = std::make_shared<tf::Mesh>();
    for (const tf::FoliageInstance& plant : foliage.instances()) {
        const int kind = static_cast<int>(KindOfSet(plant.set));
        const int variant =
            static_cast<int>(std::abs(std::floor(plant.position.x * 1.7f))) % kFoliageVariants;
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
    // a texture lookup. 64 bands follow the eased gradient closer than one step of 8-bit colour.
    constexpr glm::vec2 kSize{2.0f, 128.0f};
    auto mesh = std::make_shared<tf::Mesh>(BuildSkyMesh(art.Theme(ThemeOf(name)), kSize, 64));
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
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        mesh->indices.push_back(data.indices[i]);
        mesh->indices.push_back(data.indices[i + 2]);
        mesh->indices.push_back(data.indices[i + 1]);
    }
    mesh->MarkChanged();
    return mesh;
}

} // namespace Pellam
