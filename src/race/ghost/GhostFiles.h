#pragma once
/// Where ghosts live. The player's best run of a level is the file "Level<N>.txt" in the data
/// directory; the built-in ghost is the content text "Ghost/Level<N>" (content/ghosts/Level<N>.txt).
/// Level numbers repeat in every mode, so levels of modes after the first keep theirs one folder
/// down ("Mode2/Level3.txt", "Ghost/Mode2/Level3"), or mode 2 would race mode 1's ghost.
/// The "ghosts" setting (on unless set to 0) says whether races show a ghost at all.

#include "data/records/GhostData.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tf {
class Prefs;
class Resources;
} // namespace tf

namespace Pellam {

/// "Level3.txt" (mode 1), "Mode2/Level3.txt".
std::string GhostFileName(std::int32_t mode, std::int32_t level);
/// "Ghost/Level3" (mode 1), "Ghost/Mode2/Level3": the built-in ghost's resource name.
std::string BuiltInGhostName(std::int32_t mode, std::int32_t level);
/// The content file of a built-in ghost name: "Ghost/Level3" -> "ghosts/Level3.txt".
std::string BuiltInGhostFile(const std::string& name);

/// The player's saved ghost, or nullopt when there is none; a damaged file is logged and skipped.
/// `dataDir` empty: nothing is saved, so nothing is found.
std::optional<GhostData> LoadSavedGhost(const std::string& dataDir, std::int32_t mode, std::int32_t level);
std::optional<GhostData> LoadBuiltInGhost(const tf::Resources& resources, std::int32_t mode,
                                          std::int32_t level);
/// The ghost a race of that level shows: the saved one first, the built-in one second.
std::optional<GhostData> LoadLevelGhost(const tf::Resources& resources, const std::string& dataDir,
                                        std::int32_t mode, std::int32_t level);
/// Replaces the level's saved ghost; false (logged) when it cannot be written or `dataDir` is empty.
bool SaveGhost(const std::string& dataDir, std::int32_t mode, std::int32_t level, const GhostData& ghost);

/// Seconds from the first to the last shot.
float GhostSeconds(const GhostData& ghost);

inline constexpr const char* kGhostsSetting = "ghosts";
bool GhostsEnabled(const tf::Prefs& prefs);
void SetGhostsEnabled(tf::Prefs& prefs, bool enabled);

} // namespace Pellam
