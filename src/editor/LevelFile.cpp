/*
 * Moves level data between disk and memory and supplies the starting content of a new level.
 * Reading and writing report failure through returned text rather than exceptions of their own, so
 * the caller has to look at that text. The new level is built point by point in code and needs no
 * template file.
 */
#include "editor/LevelFile.h"

#include "editor/ShapeEdits.h"
#include "l10n/Localization.h"
#include "race/content/TerrainLevelJson.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace Pellam {

LevelFileRead ReadLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {std::nullopt,
                fmt::format(fmt::runtime(tf::Tr("Cannot read {0}: {1}")), path, std::strerror(errno))};
    std::ostringstream text;
    text << in.rdbuf();
    // The path goes along with the text, so the parser has it when it words an error.
    CatalogueResult<TerrainLevelData> parsed = ParseTerrainLevelData(path, text.str());
    if (parsed.error) return {std::nullopt, parsed.error->Message()};
    return {std::move(parsed.value), {}};
}

std::string WriteLevelFile(const std::string& path, const TerrainLevelData& data) {
    namespace fs = std::filesystem;
    const std::string temporary = path + ".saving";
    {
        // The inner scope closes the stream before the rename below, which some platforms refuse
        // for an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << WriteTerrainLevelData(data);
        out.flush();
        // One test after the flush covers a failed open, write or flush, since a stream keeps its
        // failed state.
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return fmt::format(fmt::runtime(tf::Tr("Cannot write {0}.")), path);
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return fmt::format(fmt::runtime(tf::Tr("Cannot write {0}.")), path);
    }
    return {};
}

TerrainLevelData NewLevel() {
    TerrainLevelData data;
    SplineShape ground;
    for (const glm::vec2 p : {glm::vec2(-12, 14), glm::vec2(-12, 0), glm::vec2(110, 0), glm::vec2(110, -12),
                              glm::vec2(-12, -12)}) {
        SplinePoint point;
        point.Position = {p.x, p.y, 0.0f};
        ground.Points.push_back(point);
    }
    RenumberPoints(ground);
    data.Shapes.push_back(std::move(ground));
    SplinePoint start, finish;
    start.Name = "StartPoint";
    start.Position = {4.0f, 0.0f, 0.0f};
    finish.ID = 1;
    finish.Name = "FinishPoint";
    finish.Position = {80.0f, 0.0f, 0.0f};
    data.Objects = {start, finish};
    // ValidateLevel reports a level with fewer than three lists, so even empty ones must exist.
    data.foliagePos.resize(3);
    return data;
}

} // namespace Pellam
