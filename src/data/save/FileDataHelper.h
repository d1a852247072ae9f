#pragma once
/// FileDataHelper: the player record's file, `dataDir + "/" + fileName + ".gd"`. Stateless; main thread
/// except Write.
/// Save writes a new file beside the old one, flushes it and renames it over, so a crash mid-write
/// leaves the old record. Read only reads a regular file of at most MaxSaveBytes and tells apart what
/// it found: no file; a record; a damaged file (read, but no player record: foreign, truncated, bytes
/// after the end record are ignored), which is first copied to "<fileName>.gd.corrupt-<UTC time>"
/// (the newest CorruptGenerations copies are kept); or a file that cannot be read (permission, I/O
/// error, a directory, pipe or symbolic link in its place, too large), which is left alone.

#include "data/records/PlayerModel.h"
#include "io/Files.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Pellam {

enum class SaveFileState { Missing, Loaded, Damaged, Unreadable };

struct SaveFileRead {
    SaveFileState state = SaveFileState::Missing;
    std::optional<PlayerModel> record; ///< set when Loaded
    bool copyKept = false;             ///< Damaged: its copy is written and flushed
    std::string reason;                ///< Damaged or Unreadable: why, for the log

    /// Whether a new record may be written over what is on disk without losing anything.
    bool MayReplace() const {
        return state == SaveFileState::Missing || state == SaveFileState::Loaded ||
               (state == SaveFileState::Damaged && copyKept);
    }
};

class FileDataHelper {
public:
    static constexpr std::size_t MaxSaveBytes = 4u << 20; ///< a save is a few KB
    static constexpr std::size_t CorruptGenerations = 5;

    /// How files are written (WriteAtomically by default; tests hand in one that fails).
    using WriteFile =
        std::function<bool(const std::string& path, std::span<const std::uint8_t>, tf::files::WriteOptions)>;
    static const WriteFile& RealWrite();

    /// Reads the file and logs what it found; keeps the copy of a damaged one with `write`.
    static SaveFileRead Read(const std::string& dataDir, const std::string& fileName,
                             const WriteFile& write = RealWrite());
    /// The record of Read, if one was loaded.
    static std::optional<PlayerModel> Load(const std::string& dataDir, const std::string& fileName);
    /// Returns whether the file was written; on failure logs and hands the reason to `onError` (may be
    /// empty).
    static bool Save(const std::string& dataDir, const std::string& fileName, const PlayerModel& player,
                     const std::function<void(const std::string&)>& onError);
    /// Save with explicit write options (benchmarks time the write apart from the flush) and writer.
    static bool Save(const std::string& dataDir, const std::string& fileName, const PlayerModel& player,
                     const std::function<void(const std::string&)>& onError, tf::files::WriteOptions options,
                     const WriteFile& write = RealWrite());
    /// The encode half of Save: the record's bytes, or none after logging and calling `onError`.
    static std::optional<std::vector<std::uint8_t>>
    Encode(const std::string& fileName, const PlayerModel& player,
           const std::function<void(const std::string&)>& onError);
    /// The write half of Save: puts already encoded `bytes` in place. Safe on any thread.
    static bool Write(const std::string& dataDir, const std::string& fileName,
                      std::span<const std::uint8_t> bytes,
                      const std::function<void(const std::string&)>& onError,
                      tf::files::WriteOptions options = {}, const WriteFile& write = RealWrite());
    static void Delete(const std::string& dataDir, const std::string& fileName);

    static std::string PathOf(const std::string& dataDir, const std::string& fileName) {
        return dataDir + "/" + fileName + ".gd";
    }
};

} // namespace Pellam
