/*
 * Collects the faults of a level in one pass over objects, shapes and foliage lists, and returns
 * them in that order. The loader's own check runs last and only when nothing was found before it,
 * so its message never doubles a more precise one with a place on the map. An empty result means
 * that both stages passed.
 */
#include "editor/LevelValidation.h"

#include "editor/ShapeEdits.h"
#include "l10n/Localization.h"
#include "race/content/TerrainLevelJson.h"

#include <algorithm>
#include <fmt/format.h>

namespace Pellam {
namespace {

// Translates the pattern first and fills it in afterwards, so the English text with its
// placeholders is the lookup key. The pattern is known only at run time, hence fmt::runtime.
std::string Format(std::string_view english, auto... args) {
    return fmt::format(fmt::runtime(tf::Tr(english)), args...);
}

glm::vec2 At(const SplinePoint& object) {
    return {object.Position.x, object.Position.y};
}

} // namespace

std::vector<LevelProblem> ValidateLevel(const TerrainLevelData& data) {
    std::vector<LevelProblem> problems;
    int starts = 0, finishes = 0;
    for (std::size_t i = 0; i < data.Objects.size(); ++i) {
        const SplinePoint& object = data.Objects[i];
        // The name test comes first, so only starts are counted. Comparing with 2 reports the
        // surplus once: with three starts the second is marked and the third adds nothing.
        if (object.Name == "StartPoint" && ++starts == 2)
            problems.push_back({tf::Tr("A second start: a level has exactly one."), At(object)});
        if (object.Name == "FinishPoint" && ++finishes == 2)
            problems.push_back({tf::Tr("A second finish: a level has exactly one."), At(object)});
        if (std::find(kLevelObjectNames.begin(), kLevelObjectNames.end(), object.Name) ==
            kLevelObjectNames.end())
            problems.push_back(
                {Format("Object {0} has no template \"{1}\".", i + 1, object.Name), At(object)});
    }
    if (starts == 0) problems.push_back({tf::Tr("The level has no start."), std::nullopt});
    if (finishes == 0) problems.push_back({tf::Tr("The level has no finish."), std::nullopt});
    if (data.Shapes.empty()) problems.push_back({tf::Tr("The level has no ground."), std::nullopt});
    for (std::size_t i = 0; i < data.Shapes.size(); ++i) {
        const SplineShape& shape = data.Shapes[i];
        if (shape.Points.size() >= 3) continue;
        std::optional<glm::vec2> where;
        // A shape without points has no place to mark, and asking for its point 0 would read past
        // the end.
        if (!shape.Points.empty()) where = PointWorld(shape, 0);
        problems.push_back(
            {Format("Shape {0} has {1} points; a shape needs at least three.", i + 1, shape.Points.size()),
             where});
    }
    if (data.foliagePos.size() < 3)
        problems.push_back(
            {tf::Tr("The level needs three foliage lists (trees, bushes, grass)."), std::nullopt});
    // Whatever else the loader refuses is refused here too, in its own words.
    if (problems.empty())
        if (auto fault = CheckTerrainLevelData("level", data))
            problems.push_back({fault->Message(), std::nullopt});
    return problems;
}

} // namespace Pellam
