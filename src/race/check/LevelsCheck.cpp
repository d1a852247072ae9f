/*
 * Turns command arguments into RaceSetup values, runs each through RunHeadlessRace one after
 * another and reports the outcome as a table or a JSON line plus an exit code. The batch command
 * reads the content once and shares it among its races; its setups, names and results are parallel
 * vectors, so index i means the same race in all three. The single-race commands leave the content
 * unset, so the race reads its own.
 */
#include "race/check/LevelsCheck.h"

#include "data/catalogue/CatalogueLoader.h"
#include "data/catalogue/EnumNames.h"
#include "engine/Log.h"
#include "race/check/HeadlessRace.h"
#include "race/content/TerrainLevelJson.h"
#include "race/replay/ReplayStore.h"

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <iterator>
#include <vector>

namespace Pellam {
namespace {

/// The catalogue level whose content is `file`, so that its par time rates the race; else level 1.
void MatchCatalogueLevel(RaceSetup& setup, const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Both sides of the comparison are brought to canonical form, so a relative path or one
    // through a symlink still matches the catalogue's file. The overload with `error` reports a
    // failed lookup there instead of throwing.
    const fs::path wanted = fs::weakly_canonical(file, error);
    const Catalogue& catalogue = setup.content->catalogue;
    // Without level data, as when no level matches, the setup keeps its default mode 1 and level
    // 1.
    if (!catalogue.levelData) return;
    for (const LevelMode& mode : catalogue.levelData->Modes)
        for (const LevelModel& level : mode.levels)
            if (fs::weakly_canonical(fs::path(setup.contentDir) / LevelContentFile(level.TerrainData),
                                     error) == wanted) {
                // The first match in catalogue order wins. `levelFile` stays set, so these numbers
                // do not change which file is raced.
                setup.mode = mode.ID;
                setup.level = level.ID;
                return;
            }
}

// One setup per level, in catalogue order. Without level data the list is empty, which the caller
// reports as an error.
std::vector<RaceSetup> CatalogueRaces(const std::string& contentDir,
                                      const std::shared_ptr<const RaceContent>& content) {
    std::vector<RaceSetup> races;
    const Catalogue& catalogue = content->catalogue;
    if (!catalogue.levelData) return races;
    for (const LevelMode& mode : catalogue.levelData->Modes)
        for (const LevelModel& level : mode.levels) {
            RaceSetup setup;
            setup.contentDir = contentDir;
            setup.content = content;
            setup.mode = mode.ID;
            setup.level = level.ID;
            races.push_back(setup);
        }
    return races;
}

void PrintRow(const std::string& name, const RaceResult& r) {
    // A base time of 0 means there is no par to rate against, so both par and stars show "-". An
    // unfinished race with par 40 still shows 40, but "-" for time and stars.
    const std::string par = r.baseTime > 0 ? std::to_string(r.baseTime) : "-";
    const std::string stars = r.finished && r.baseTime > 0 ? std::to_string(r.stars) : "-";
    const std::string time = r.finished ? fmt::format("{:.2f}", r.time) : "-";
    std::printf("%-28s %-8s %8s %5s %5s %5s %7s %7s\n", name.c_str(), r.finished ? "yes" : "NO", time.c_str(),
                par.c_str(), stars.c_str(), std::to_string(r.flips).c_str(),
                std::to_string(r.crashes).c_str(), std::to_string(r.revives).c_str());
    // Flushed row by row, so that progress shows while later races run, even when stdout is a pipe
    // or a file.
    std::fflush(stdout);
}

} // namespace

int LevelsCheckCommand(std::span<const std::string> files, const std::string& contentDir,
                       const std::string& replayDir) {
    std::vector<RaceSetup> races;
    std::vector<std::string> names;
    const std::shared_ptr<const RaceContent> content = LoadRaceContent(contentDir);
    if (files.empty()) {
        races = CatalogueRaces(contentDir, content);
        for (const RaceSetup& s : races)
            names.push_back(fmt::format("mode {} level {}", s.mode, s.level));
        // Stops here because an empty run would otherwise end as "0 of 0 levels finished" with
        // exit code 0.
        if (races.empty()) {
            std::fprintf(stderr, "levels check: the catalogue in %s has no levels\n", contentDir.c_str());
            return 1;
        }
    }
    for (const std::string& file : files) {
        RaceSetup setup;
        setup.contentDir = contentDir;
        setup.content = content;
        setup.levelFile = file;
        // Needs `contentDir` and `content` in the setup already, since it builds and compares the
        // catalogue's paths from them.
        MatchCatalogueLevel(setup, file);
        races.push_back(setup);
        names.push_back(std::filesystem::path(file).filename().string());
    }

    // The races log a lot that is only noise in a table; problems are summed up below it.
    tf::Log::SetEcho(false);
    std::printf("%-28s %-8s %8s %5s %5s %5s %7s %7s\n", "level", "finished", "time", "par", "stars", "flips",
                "crashes", "revives");
    std::vector<RaceResult> results;
    std::size_t failed = 0;
    for (std::size_t i = 0; i < races.size(); ++i) {
        results.push_back(RunHeadlessRace(races[i]));
        // This reference lasts only until the next push_back, which may move the results; it must
        // not be kept beyond this iteration.
        const RaceResult& result = results.back();
        PrintRow(names[i], result);
        failed += result.finished ? 0 : 1;
        // An unfinished race has no replay and writes nothing. The name comes from the setup's
        // numbers, so a file matching no catalogue level is written as Mode1_Level1.tfr.
        if (!replayDir.empty() && result.replay)
            WriteReplayFile(fmt::format("{}/Mode{}_Level{}.tfr", replayDir, races[i].mode, races[i].level),
                            *result.replay);
    }
    // Pairs with SetEcho(false) above; a return added between the two would leave the echo off for
    // the rest of the process.
    tf::Log::SetEcho(true);
    for (std::size_t i = 0; i < races.size(); ++i) {
        const RaceResult& r = results[i];
        if (!r.finished) std::printf("%s: not finished: %s\n", names[i].c_str(), r.problem.c_str());
        for (const std::string& crash : r.crashReports)
            std::printf("%s: %s\n", names[i].c_str(), crash.c_str());
    }
    std::printf("%zu of %zu levels finished\n", races.size() - failed, races.size());
    return failed == 0 ? 0 : 1;
}

int LevelFileRace(const LevelFilePlay& play, const std::string& contentDir) {
    if (!play.autoplay) {
        std::fprintf(
            stderr, "trailflip: --level-file plays headless with the autopilot: add --headless --autoplay\n");
        return 2;
    }
    RaceSetup setup;
    setup.contentDir = contentDir;
    setup.levelFile = play.file;
    setup.car = play.bike;
    // An empty name leaves the theme unset, so the level keeps its own. An unknown name is refused
    // here; otherwise a misspelt theme would silently race with the default one.
    if (!play.theme.empty()) {
        setup.theme = EnumFromName<THEME_NAME>(play.theme);
        if (!setup.theme) {
            std::fprintf(stderr, "trailflip: no theme %s (AUTUMN, BEACH, FOREST, GEM, WINTER)\n",
                         play.theme.c_str());
            return 2;
        }
    }
    const RaceResult result = RunHeadlessRace(setup);
    // Tested before the JSON is printed, so a level that could not start leaves stdout empty and
    // returns 2. A race that started but was not finished still prints its line and returns 1.
    if (result.unplayable) {
        std::fprintf(stderr, "%s: not finished: %s\n", play.file.c_str(), result.problem.c_str());
        return 2;
    }
    std::printf("%s\n", RaceJson(result).c_str());
    std::fflush(stdout);
    if (!result.finished) tf::Log::Warning("[Race] not finished: " + result.problem);
    return result.finished ? 0 : 1;
}

int AutoplayRace(int mode, int level, const std::string& dataDir, const std::string& contentDir) {
    RaceSetup setup;
    setup.contentDir = contentDir;
    setup.dataDir = dataDir;
    setup.mode = mode;
    setup.level = level;
    const RaceResult result = RunHeadlessRace(setup);
    std::printf("%s\n", RaceJson(result).c_str());
    std::fflush(stdout);
    if (!result.finished) tf::Log::Warning("[Race] not finished: " + result.problem);
    // Comes after the JSON line and before the finish decides the exit code: a finished race whose
    // progress is not on disk prints "finished":true and still returns 1.
    if (!result.unsaved.empty()) {
        std::fprintf(stderr, "trailflip: the progress of this run is not saved: %s\n",
                     result.unsaved.c_str());
        return 1;
    }
    return result.finished ? 0 : 1;
}

} // namespace Pellam
