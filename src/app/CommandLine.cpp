/*
 * Turns the arguments into one Command to run, or an exit code when there is nothing to run.
 * Options are bound by reference to plain structs that CLI11 fills during the parse; afterwards
 * the code asks which subcommand was parsed and returns the matching struct. With no subcommand
 * the play options are the result. Validators reject bad values during the parse, so the
 * conversions behind them only see text that was accepted.
 */
#include "CommandLine.h"

#include "l10n/Languages.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace app {
namespace {

/// A whole number of at least `least`, with a message a player can read (CLI11's own range check
/// prints the largest double in full).
CLI::Validator AtLeast(long long least) {
    // CLI11 takes an empty string from a validator as acceptance and any other text as the error
    // to show.
    return CLI::Validator(
        [least](std::string& value) -> std::string {
            // stoll throws when there are no digits or the number overflows, and both cases fall
            // through to the same message.
            try {
                std::size_t used = 0;
                const long long number = std::stoll(value, &used);
                // Comparing the characters used with the length refuses trailing text: "3.5" stops
                // after one of three characters, and "12abc" after two of five.
                if (used == value.size() && number >= least) return {};
            } catch (const std::exception&) {
            }
            return "must be a whole number of at least " + std::to_string(least);
        },
        "INT>=" + std::to_string(least));
}

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    // The last %c is there to catch trailing text. "1280x720" fills exactly three fields,
    // "1280x720p" fills four and "1280x" only two, so the last two are refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X'))
        return std::nullopt;
    // Both limits are inclusive: 64 and 8192 are accepted on either side.
    if (width < 64 || height < 64 || width > 8192 || height > 8192) return std::nullopt;
    return std::pair{width, height};
}

// Binds every option to a field of `play`, which must stay alive and in place until the parse is
// over. A field whose option is not given keeps its initial value.
void AddPlayOptions(CLI::App& cli, PlayOptions& play) {
    cli.add_flag("--headless", play.headless, "No window, no audio device, virtual clock");
    cli.add_flag("--autoplay", play.autoplay, "A built-in player drives the whole game");
    auto* walk =
        cli.add_flag("--walk", play.walk,
                     "A built-in tester taps every button it reaches, then prints what it found (JSON); "
                     "exit 1 when a screen traps the player");
    // get_option throws for an unknown name, so --autoplay has to be registered before this line.
    walk->excludes(cli.get_option("--autoplay"));
    cli.add_option("--races", play.races, "With --autoplay: play K races, then exit (0: no race, stay)")
        ->check(AtLeast(0));
    cli.add_option("--frames", play.frames, "Run at most N frames, then exit 0")->check(AtLeast(0));
    cli.add_option("--level", play.level, "With --autoplay: choose this level first")->check(AtLeast(1));
    cli.add_option("--mode", play.mode, "With --level: the game mode")->check(AtLeast(1));
    cli.add_option("--data-dir", play.dataDir, "Persistent data directory");
    cli.add_option("--services", play.servicesFile, "Configuration of the service stand-ins (JSON)")
        ->check(CLI::ExistingFile);
    auto* shot =
        cli.add_option("--screenshot", play.screenshotFile, "Write a PNG of the frame at --at seconds, exit");
    auto* at = cli.add_option("--at", play.screenshotAt, "Game time of the screenshot, in seconds");
    // The two options require each other, so giving only one of them is an error. Both must exist
    // before either link can be made.
    shot->needs(at);
    at->needs(shot);
    cli.add_option("--level-file", play.levelFile,
                   "Race this level file, then exit (headless: with --autoplay)");
    cli.add_option("--theme", play.theme, "With --level-file: AUTUMN, BEACH, FOREST, GEM or WINTER");
    cli.add_option("--bike", play.bike, "With --level-file: the bike's ID")->check(CLI::PositiveNumber);
    cli.add_option("--stats", play.statsFile, "Write frame statistics as JSON lines to FILE (benchmarks)");
    cli.add_option("--lang", play.language, "Start in this language (en, es, pt_BR, fr, de, ru, id, vi, hi)")
        ->check(CLI::Validator(
            [](const std::string& code) {
                // Only tests that the language is known; the code itself is stored as typed.
                return tf::FindLanguage(code) ? std::string() : "no language '" + code + "'";
            },
            "CODE"));
    cli.add_flag("--uncapped", play.uncapped, "No vsync, no frame-rate cap, every frame drawn (benchmarks)");
    auto* replay = cli.add_option("--replay", play.replayFile, "Play a replay file with the race camera");
    // The requirement goes one way: --replay works alone, but --benchmark needs it.
    cli.add_flag("--benchmark", play.benchmark, "With --replay: render as fast as possible, print fps (JSON)")
        ->needs(replay);
    // CLI11 runs the check before this function, so an accepted --size always leaves a size in
    // `windowSize`. Without the option the field is untouched.
    cli.add_option_function<std::string>(
           "--size", [&play](const std::string& text) { play.windowSize = ParseSize(text); },
           "Window size in pixels, WxH (2340x1080: a 19.5:9 phone)")
        ->check([](const std::string& text) {
            return ParseSize(text) ? std::string() : "expected WxH with both from 64 to 8192, got " + text;
        });
}

} // namespace

// The int alternative is the exit code for the process. It is returned for help and for errors,
// after CLI11 has printed its text.
std::variant<Command, int> ParseCommandLine(int argc, char** argv) {
    CLI::App cli{"Trail Flip: a 2.5D motorbike trial game"};
    // At most one top-level subcommand, and none at all means playing the game. `save` and
    // `levels` in turn demand exactly one of their own, so `save` alone is an error.
    cli.require_subcommand(0, 1);
    // The game's options may follow a subcommand too ("levels check --data-dir D").
    cli.fallthrough();
    PlayOptions play;
    AddPlayOptions(cli, play);

    CLI::App* save = cli.add_subcommand("save", "Save-file tools");
    save->require_subcommand(1);
    SaveDump dump;
    CLI::App* dumpCommand = save->add_subcommand("dump", "Print a save file as JSON");
    dumpCommand->add_option("FILE", dump.file)->required();
    SaveWrite write;
    CLI::App* writeCommand = save->add_subcommand("write", "Write a save file from its JSON form");
    writeCommand->add_option("JSON", write.json)->required();
    writeCommand->add_option("FILE", write.file)->required();
    CLI::App* levels = cli.add_subcommand("levels", "Level tools");
    levels->require_subcommand(1);
    LevelsCheck levelsCheck;
    CLI::App* check = levels->add_subcommand("check", "Race every level with the autopilot");
    // Not required, so an empty list is what selects the catalogue.
    check->add_option("FILE", levelsCheck.files, "Level files to race instead of the catalogue");
    check->add_option("--replays", levelsCheck.replayDir, "Write the replay of each run into this folder");

    LevelsGenerate generate;
    CLI::App* generateCommand =
        levels->add_subcommand("generate", "Write the level files made by the level generator");
    generateCommand->add_option("DIR", generate.outDir,
                                "Folder to write (default: the content's levels folder)");

    EditLevel edit;
    CLI::App* editCommand =
        cli.add_subcommand("edit", "Open the level editor on FILE (a new level if it does not exist)");
    editCommand->add_option("FILE", edit.file, "The level file to edit");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = cli.exit(error);
        // --help also arrives as an exception, with code 0. CLI11's various error codes are all
        // folded into 2.
        return code == 0 ? 0 : 2;
    }
    // Tests the inner commands, since `save` and `levels` do nothing by themselves. At most one of
    // these can have been parsed, so the order of the tests does not matter.
    if (dumpCommand->parsed()) return Command{dump};
    if (writeCommand->parsed()) return Command{write};
    if (check->parsed()) return Command{levelsCheck};
    if (generateCommand->parsed()) return Command{generate};
    if (editCommand->parsed()) {
        // Copied only after the parse, when `play` is filled, so the editor receives options such
        // as --size and --lang.
        edit.window = play;
        return Command{edit};
    }
    return Command{play};
}

} // namespace app
