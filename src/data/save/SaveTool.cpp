/*
 * Implements two commands, one printing a save file as JSON and one building a save file from
 * JSON. Each runs its steps in order, stops at the first failure with a message on `err`, and
 * returns 1, or 0 on success.
 */
#include "data/save/SaveTool.h"

#include "data/save/FileDataHelper.h"
#include "data/save/SaveCodec.h"
#include "data/save/SaveJson.h"
#include "io/Files.h"

#include <optional>

namespace Pellam {
namespace {

// An argument that opens with a brace after blanks is JSON itself; anything else, even an empty
// string, is taken as a path.
bool LooksLikeJsonText(const std::string& argument) {
    const auto first = argument.find_first_not_of(" \t\r\n");
    return first != std::string::npos && argument[first] == '{';
}

} // namespace

int SaveDumpCommand(const std::string& file, std::ostream& out, std::ostream& err) {
    const tf::files::ReadOutcome read = tf::files::ReadFile(file, {.maxBytes = FileDataHelper::MaxSaveBytes});
    if (!read.ok()) {
        err << "trailflip: cannot read " << file << ": " << read.reason << "\n";
        return 1;
    }
    const auto player = DecodeSave(read.bytes);
    if (!player) {
        err << "trailflip: " << file << " is not a readable save file: " << player.Err().ToString() << "\n";
        return 1;
    }
    out << PlayerToJsonText(*player) << "\n";
    return 0;
}

int SaveWriteCommand(const std::string& json, const std::string& file, std::ostream& err) {
    std::optional<std::string> text = json;
    if (!LooksLikeJsonText(json)) text = tf::files::ReadText(json);
    if (!text) {
        err << "trailflip: cannot read " << json << "\n";
        return 1;
    }
    const SaveJsonResult parsed = PlayerFromJsonText(*text);
    if (const auto* fault = std::get_if<SaveJsonError>(&parsed)) {
        err << "trailflip: bad save JSON: " << fault->ToString() << "\n";
        return 1;
    }
    // The get cannot throw, since the error alternative has already returned. Encoding finishes
    // before the target is written, so bad JSON or a failed encode leaves an existing file as it
    // was.
    const auto bytes = EncodeSave(std::get<PlayerModel>(parsed));
    if (!bytes) {
        err << "trailflip: cannot encode the record: " << bytes.Err().message << "\n";
        return 1;
    }
    if (!tf::files::WriteAtomically(file, *bytes)) {
        err << "trailflip: cannot write " << file << "\n";
        return 1;
    }
    return 0;
}

} // namespace Pellam
