/*
 * Makes the five themes from an id, an enum name and three densities. The enum's name is the
 * common key: prefixed, it gives the ground, sky and foliage look names, so those stay in step
 * with one another.
 */
#include "race/templates/RaceThemes.h"

#include "data/catalogue/EnumNames.h"

#include <string>

namespace Pellam {
namespace {

// Trees at 0.8 give 0.8, 0.56, 0.8 at the start, middle and finish; grass keeps one density
// throughout.
ThemeModel Theme(std::int32_t id, THEME_NAME name, float trees, float bushes, float grass) {
    const std::string look(NameOf(name));
    ThemeModel theme(id);
    theme._name = name;
    theme.Name = look;
    theme.Mat = "Ground/" + look;
    theme.Sky = "Sky/" + look;
    theme.foliageSettings = {"Trees/" + look, "Bushes/" + look, "Grass/" + look};
    // Density over the level, start to finish: a little thinner in the middle where the riding is.
    theme.Curves = {{{0, trees}, {0.5f, trees * 0.7f}, {1, trees}},
                    {{0, bushes}, {0.5f, bushes * 0.8f}, {1, bushes}},
                    {{0, grass}, {1, grass}}};
    theme.BridgePartPrefab = "GameItem/Bridge/Plank";
    theme.BridgeEdgePartPrefab = "GameItem/Bridge/Edge";
    return theme;
}

} // namespace

ThemeData RaceThemes() {
    ThemeData data;
    data.listthemes = {
        Theme(1, THEME_NAME::AUTUMN, 0.8f, 0.7f, 0.8f), Theme(2, THEME_NAME::BEACH, 0.4f, 0.6f, 0.5f),
        Theme(3, THEME_NAME::FOREST, 1.0f, 0.9f, 1.0f), Theme(4, THEME_NAME::GEM, 0.3f, 0.5f, 0.4f),
        Theme(5, THEME_NAME::WINTER, 0.6f, 0.4f, 0.3f),
    };
    // Runs once the list is complete, so a sky has the same index as its theme.
    for (const ThemeModel& theme : data.listthemes)
        data.skies.push_back(theme.Sky);
    return data;
}

} // namespace Pellam
