/*
 * Maps a mode and level to the saved and the built-in ghost file, and loads or saves ghosts there.
 * Both kinds share the mode folders and the JSON parser and differ in where the text comes from. A
 * load that fails ends as nullopt, so a caller needs to handle only "no ghost".
 */
#include "race/ghost/GhostFiles.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "io/Files.h"
#include "race/ghost/GhostJson.h"

#include <filesystem>
#include <fmt/format.h>

namespace Pellam {
namespace {

std::string ModeFolder(std::int32_t mode) {
    // Only mode 1 goes without a folder; the slash is part of the result so callers can simply
    // append the file name.
    return mode == 1 ? std::string() : fmt::format("Mode{}/", mode);
}

std::optional<GhostData> Parse(const std::string& text, const std::string& where) {
    std::string error;
    std::optional<GhostData> ghost = GhostFromJson(text, &error);
    if (!ghost)
        tf::Log::Warning(fmt::format("[GhostManager] ignoring the damaged ghost {}: {}", where, error));
    return ghost;
}

} // namespace

std::string GhostFileName(std::int32_t mode, std::int32_t level) {
    return fmt::format("{}Level{}.txt", ModeFolder(mode), level);
}

std::string BuiltInGhostName(std::int32_t mode, std::int32_t level) {
    return fmt::format("Ghost/{}Level{}", ModeFolder(mode), level);
}

std::string BuiltInGhostFile(const std::string& name) {
    constexpr std::string_view folder = "Ghost/";
    std::string file = name;
    // Only a leading "Ghost/" is swapped: "Ghost/Mode2/Level3" gives "ghosts/Mode2/Level3.txt",
    // while a plain "Level3" gives "Level3.txt".
    if (file.starts_with(folder)) file.replace(0, folder.size(), "ghosts/");
    return file + ".txt";
}

std::optional<GhostData> LoadSavedGhost(const std::string& dataDir, std::int32_t mode, std::int32_t level) {
    if (dataDir.empty()) return std::nullopt;
    const std::string path = dataDir + "/" + GhostFileName(mode, level);
    std::error_code error;
    // The error_code overload reports file system errors without throwing. A level without a saved
    // ghost is the ordinary case and is not logged, unlike a file that exists but cannot be read.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::optional<std::string> text = tf::files::ReadText(path);
    if (!text) {
        tf::Log::Warning(fmt::format("[GhostManager] cannot read the ghost {}", path));
        return std::nullopt;
    }
    return Parse(*text, path);
}

std::optional<GhostData> LoadBuiltInGhost(const tf::Resources& resources, std::int32_t mode,
                                          std::int32_t level) {
    const std::string file = BuiltInGhostFile(BuiltInGhostName(mode, level));
    const std::optional<std::string> text = resources.LoadText(file);
    if (!text) return std::nullopt;
    return Parse(*text, file);
}

std::optional<GhostData> LoadLevelGhost(const tf::Resources& resources, const std::string& dataDir,
                                        std::int32_t mode, std::int32_t level) {
    // A saved file that parses but holds no shots also gives way to the built-in ghost.
    if (auto saved = LoadSavedGhost(dataDir, mode, level); saved && !saved->ghostShots.empty()) return saved;
    return LoadBuiltInGhost(resources, mode, level);
}

bool SaveGhost(const std::string& dataDir, std::int32_t mode, std::int32_t level, const GhostData& ghost) {
    if (dataDir.empty()) return false;
    return tf::files::WriteAtomically(dataDir + "/" + GhostFileName(mode, level), GhostToJson(ghost));
}

float GhostSeconds(const GhostData& ghost) {
    if (ghost.ghostShots.empty()) return 0;
    // Marks are milliseconds on a clock that need not start at 0, so only the difference counts:
    // 5000 to 65000 gives 60, and a single shot gives 0.
    return (ghost.ghostShots.back().timeMark - ghost.ghostShots.front().timeMark) / 1000.0f;
}

bool GhostsEnabled(const tf::Prefs& prefs) {
    return prefs.GetInt(kGhostsSetting, 1) != 0;
}

void SetGhostsEnabled(tf::Prefs& prefs, bool enabled) {
    prefs.SetInt(kGhostsSetting, enabled ? 1 : 0);
}

} // namespace Pellam
