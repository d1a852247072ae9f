#pragma once
/// What keeps a level from being raced, each problem with the place to mark on the map: the
/// editor lists them while editing and asks before it saves a level that has any. The rules are
/// those of the level loader (CheckTerrainLevelData) and the level builder (known object names).

#include "race/content/TerrainLevelData.h"

#include <array>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellam {

/// The level objects the race templates know, in the order the editor offers them.
inline constexpr std::array<std::string_view, 7> kLevelObjectNames{
    "StartPoint", "CheckPoint", "Looping", "FinishPoint", "Sign", "Rock", "Fence"};

struct LevelProblem {
    std::string message;            ///< translated, a whole sentence
    std::optional<glm::vec2> where; ///< world position to mark; none for the level as a whole
};

std::vector<LevelProblem> ValidateLevel(const TerrainLevelData& data);

} // namespace Pellam
