#pragma once
/// The JSON form of TerrainLevelData (content/levels/README.md): the records' member names as keys,
/// vectors as {"x","y","z"}, enumerations as their numbers. Reading checks types and keys once and
/// reports the first fault with file, key and reason; it never throws.

#include "data/catalogue/CatalogueError.h"
#include "race/content/TerrainLevelData.h"

#include <optional>
#include <string>
#include <string_view>

namespace tf {
class Resources;
}

namespace Pellam {

/// `file` names the source in faults; `text` is its content.
CatalogueResult<TerrainLevelData> ParseTerrainLevelData(std::string_view file, std::string_view text);

/// The file text, members in stored order, numbers rounded to 0.1 mm.
std::string WriteTerrainLevelData(const TerrainLevelData& data);

/// What makes a level unbuildable although it parsed: not exactly one "StartPoint" and one
/// "FinishPoint" object, an empty object name, a shape of fewer than three points, fewer than three foliage lists.
std::optional<CatalogueError> CheckTerrainLevelData(std::string_view file, const TerrainLevelData& data);

/// The content file of a level's `TerrainData` resource path ("Levels/Mode1/Level3" is
/// "levels/Mode1/Level3.json" under the content directory).
std::string LevelContentFile(std::string_view terrainData);

/// Reads, parses and checks the level content named by `terrainData`; the fault when it is missing
/// (no key) or bad.
CatalogueResult<TerrainLevelData> ReadTerrainLevelData(const tf::Resources& resources,
                                                       std::string_view terrainData);

/// ReadTerrainLevelData that logs "[Level] " + the fault and returns nullopt when there is one.
std::optional<TerrainLevelData> LoadTerrainLevelData(const tf::Resources& resources,
                                                     std::string_view terrainData);

} // namespace Pellam
