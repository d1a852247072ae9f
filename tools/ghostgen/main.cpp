// ghostgen: writes the built-in ghosts, the autopilot's run of every catalogue level.
//   ghostgen --content content                  every level into content/ghosts
//   ghostgen --content content --out /tmp/g --every 10
#include "engine/Engine.h"
#include "engine/Log.h"
#include "ghostgen/GhostThinning.h"
#include "io/Files.h"
#include "race/LevelController.h"
#include "race/check/HeadlessRace.h"
#include "race/ghost/GhostFiles.h"
#include "race/ghost/GhostJson.h"
#include "race/ghost/GhostManager.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

namespace {

using namespace Pellam;

/// The run the race's ghost manager recorded, taken once the finish stopped the recording.
std::optional<GhostData> RecordRun(RaceSetup setup) {
    GhostData run;
    // The hook fills run by reference while RunHeadlessRace is working, so run has to be declared
    // before that call and outlive it.
    setup.onFrame = [&run](const LevelController& race) {
        const GhostManager* ghosts = race.engine().FindObjectOfType<GhostManager>();
        // Waiting for a complete race with the recording stopped keeps a partial list from being
        // taken. Once run holds shots, the empty() test prevents another copy on later frames.
        if (ghosts && !ghosts->recording && run.ghostShots.empty() && race.isComplete)
            run.ghostShots = ghosts->framesList;
    };
    const RaceResult result = RunHeadlessRace(setup);
    // A race that finished without any recorded shots is dropped too, so a returned run has at
    // least one shot.
    if (!result.finished || run.ghostShots.empty()) {
        std::fprintf(stderr, "mode %d level %d: not finished (%s)\n", setup.mode, setup.level,
                     result.problem.c_str());
        return std::nullopt;
    }
    std::fprintf(stderr, "mode %d level %d: %.2f s\n", setup.mode, setup.level, result.time);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the built-in ghosts: the autopilot's run of every catalogue level."};
    std::string content = "content";
    std::string out;
    int every = 10;
    app.add_option("--content", content, "content folder (catalogue/, levels/)");
    app.add_option("--out", out, "where the ghosts go (default: CONTENT/ghosts)");
    app.add_option("--every", every, "keep every N-th shot of the 60 Hz run")->check(CLI::Range(1, 60));
    // Returns from main on a bad option or on --help, so the code below sees only values that
    // passed the checks.
    CLI11_PARSE(app, argc, argv);
    // Resolved after parsing because it depends on --content: `--content data` alone gives
    // data/ghosts.
    if (out.empty()) out = content + "/ghosts";
    tf::Log::SetEcho(false);

    // Loaded once; each race below gets the same shared content through its setup.
    const auto shared = LoadRaceContent(content);
    if (!shared->catalogue.levelData) {
        std::fprintf(stderr, "ghostgen: no level catalogue in %s\n", content.c_str());
        return 1;
    }
    int failures = 0;
    for (const LevelMode& mode : shared->catalogue.levelData->Modes)
        for (const LevelModel& level : mode.levels) {
            RaceSetup setup;
            setup.contentDir = content;
            setup.content = shared;
            setup.mode = mode.ID;
            setup.level = level.ID;
            const std::optional<GhostData> run = RecordRun(setup);
            const std::string file = out + "/" + GhostFileName(mode.ID, level.ID);
            // The order of the tests matters: *run is read only when there is a run. An unfinished
            // race and a failed write each count as one failure, and the loop still goes on to the
            // next level.
            if (!run || !tf::files::WriteAtomically(file, GhostToJson(ThinGhost(*run, every)))) ++failures;
        }
    return failures == 0 ? 0 : 1;
}
