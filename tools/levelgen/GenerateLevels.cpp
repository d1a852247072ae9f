/*
 * Turns the built-in recipes into level files one at a time: generate, write, then print a summary
 * read back from the generated data. A failed write is counted and its summary skipped, but the
 * remaining recipes are still written. The exit code reports whether there was any failure.
 */
#include "levelgen/GenerateLevels.h"

#include "io/Files.h"
#include "race/content/TerrainLevelJson.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelRecipes.h"

#include <cstdio>
#include <fmt/format.h>

namespace Pellam {

std::string LevelFileName(int mode, int level) {
    return fmt::format("Mode{}/Level{}.json", mode, level);
}

int GenerateLevelsCommand(const std::string& outDir) {
    int failures = 0;
    for (const LevelRecipe& recipe : BuiltInLevelRecipes()) {
        const TerrainLevelData data = GenerateLevel(recipe);
        const std::string file = outDir + "/" + LevelFileName(recipe.mode, recipe.level);
        if (!tf::files::WriteAtomically(file, WriteTerrainLevelData(data), {.flush = false})) {
            ++failures;
            continue;
        }
        float finish = 0;
        for (const SplinePoint& object : data.Objects)
            if (object.Name == "FinishPoint") finish = object.Position.x;
        // front() relies on GenerateLevel adding its one ground shape. The point count includes
        // the two corners that close the ground below the surface.
        std::printf("%s  %zu points, %zu objects, %zu bridges, finish at %.0f m\n", file.c_str(),
                    data.Shapes.front().Points.size(), data.Objects.size(), data.Bridges.size(),
                    static_cast<double>(finish));
    }
    return failures == 0 ? 0 : 1;
}

} // namespace Pellam
