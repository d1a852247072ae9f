#include "race/templates/RaceLook.h"

#include "art/SkyBuilder.h"
#include "data/catalogue/EnumNames.h"
#include "engine/Log.h"

#include <fmt/format.h>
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

} // namespace

tf::Material ThemeMaterial(const ArtLibrary& art, std::string_view name) {
    tf::Material material;
    material.color = art.Theme(ThemeOf(name)).groundSide;
    return material;
}

tf::WorldSprite SkySprite(const ArtLibrary& art, std::string_view name) {
    tf::WorldSprite sprite;
    sprite.texture = std::make_shared<tf::ImageData>(BuildSkyImage(art.Theme(ThemeOf(name))));
    sprite.pixelsPerUnit = 2.0f; // 4 x 256 pixels: a band 2 m wide and 128 m tall, stretched by its object
    return sprite;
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
