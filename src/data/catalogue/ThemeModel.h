#pragma once
/// ThemeModel: a visual theme of levels, selected by `_name`; the inherited `Mat` is the material
/// of the terrain mesh and loopings. ThemeData: the list of themes (a level's theme is the first
/// entry whose `_name` equals its Theme).

#include "data/catalogue/CustomModel.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Pellam {

struct ThemeModel : CustomModel {
    THEME_NAME _name = THEME_NAME::AUTUMN;
    SpriteRef Sky;                              ///< empty: the sky is kept
    std::vector<std::string> foliageSettings;   ///< names of the terrain foliage presets, one per layer
    std::vector<std::vector<glm::vec2>> Curves; ///< (time, value) keys of each layer's density curve
    TemplateRef BridgePartPrefab;
    TemplateRef BridgeEdgePartPrefab;

    ThemeModel() = default;
    explicit ThemeModel(std::int32_t id) : CustomModel(id) {}

    friend bool operator==(const ThemeModel&, const ThemeModel&) = default;
};

struct ThemeData {
    std::vector<ThemeModel> listthemes;
    std::vector<SpriteRef> skies;

    /// The first theme named `name`, or nullptr.
    const ThemeModel* Find(THEME_NAME name) const {
        for (const ThemeModel& theme : listthemes)
            if (theme._name == name) return &theme;
        return nullptr;
    }

    friend bool operator==(const ThemeData&, const ThemeData&) = default;
};

} // namespace Pellam
