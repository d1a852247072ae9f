#pragma once
/// FileDataHelper: the player record's file, `dataDir + "/" + fileName + ".gd"`. Stateless; main thread.
/// Save writes a new file beside the old one, flushes it and renames it over, so a crash mid-write
/// leaves the old record. Load yields the record or none; an unreadable or foreign file is logged,
/// copied to "<fileName>.gd.corrupt" beside it and treated as missing. Bytes after the end record are
/// ignored.

#include "data/records/PlayerModel.h"
#include "io/Files.h"

#include <functional>
#include <optional>
#include <string>

namespace Pellam {

class FileDataHelper {
public:
    static std::optional<PlayerModel> Load(const std::string& dataDir, const std::string& fileName);
    /// Returns whether the file was written; on failure logs and hands the reason to `onError` (may be
    /// empty).
    static bool Save(const std::string& dataDir, const std::string& fileName, const PlayerModel& player,
                     const std::function<void(const std::string&)>& onError);
    /// Save with explicit write options (benchmarks time the write apart from the flush).
    static bool Save(const std::string& dataDir, const std::string& fileName, const PlayerModel& player,
                     const std::function<void(const std::string&)>& onError, tf::files::WriteOptions options);
    static void Delete(const std::string& dataDir, const std::string& fileName);

    static std::string PathOf(const std::string& dataDir, const std::string& fileName) {
        return dataDir + "/" + fileName + ".gd";
    }
};

} // namespace Pellam
