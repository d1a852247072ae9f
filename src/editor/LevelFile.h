#pragma once
/// Reading and writing the level files the editor edits, in the level format (content/levels/
/// README.md), with the words `levels check` uses for a file it cannot read. Saving writes a
/// temporary file beside the target and renames it over, so a failed save loses nothing.

#include "race/content/TerrainLevelData.h"

#include <optional>
#include <string>

namespace Pellam {

struct LevelFileRead {
    std::optional<TerrainLevelData> data;
    std::string error; ///< set when `data` is not
};

/// Parses the file; only a file that cannot be read or parsed is refused (a level that would not
/// race opens, for the editor to mend).
LevelFileRead ReadLevelFile(const std::string& path);
/// Empty on success, otherwise what went wrong.
std::string WriteLevelFile(const std::string& path, const TerrainLevelData& data);
/// The level a new file starts with: 120 m of flat ground, a start, a finish, empty foliage lists.
TerrainLevelData NewLevel();

} // namespace Pellam
