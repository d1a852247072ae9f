/*
 * Moves a player record between memory and its file. Saving runs Encode and then Write, which can
 * also be called apart; both report failure through Fail. Reading sorts the outcome into the
 * states of SaveFileRead, first by how the file access went, then by whether the bytes decode, and
 * only bytes that do not decode are copied aside. The same kind of injected writer puts both the
 * record and the damaged copy on disk, so a test can make either fail.
 */
#include "data/save/FileDataHelper.h"

#include "data/Clock.h"
#include "data/save/CorruptCopies.h"
#include "data/save/SaveCodec.h"
#include "engine/Log.h"

#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>

namespace Pellam {
namespace {

// The local wall-clock time as the save log shows it, e.g. "12/23/2025 1:05:09 PM".
std::string LocalTimeText() {
    const DateTime now = SystemClock::Shared().UtcNow();
    const std::time_t seconds =
        static_cast<std::time_t>((now.ticks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond);
    std::tm local{};
    // The reentrant form fills a local struct; Write may run on any thread, and plain localtime
    // shares one static buffer.
    if (!localtime_r(&seconds, &local)) return "?";
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                       hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
}

bool Exists(const std::string& path) {
    // The error-code overload does not throw; a check that fails reads as "not there".
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool Fail(const std::string& reason, const std::function<void(const std::string&)>& onError) {
    tf::Log::Error("[FileData] Save failed: " + reason);
    // Calling an empty std::function would throw, and callers may pass none.
    if (onError) onError(reason);
    return false;
}

SaveFileRead Unreadable(const std::string& fileName, const std::string& path, const std::string& reason) {
    tf::Log::Error("[LoadData] Error " + fileName + " cannot be read (" + reason + "): " + path);
    // No copy is made here, and MayReplace is false for this state, so a caller that honours it
    // leaves the file on disk alone.
    return SaveFileRead{SaveFileState::Unreadable, std::nullopt, false, reason};
}

SaveFileRead Damaged(const std::string& fileName, const std::string& path,
                     std::span<const std::uint8_t> bytes, const std::string& reason,
                     const FileDataHelper::WriteFile& write) {
    tf::Log::Error("[LoadData] Error " + fileName + " is not a readable player record (" + reason +
                   "): " + path);
    // Hands over the bytes already read instead of reading the file again, so the copy holds
    // exactly what the decoder refused.
    const std::string copy = KeepCorruptCopy(path, bytes, SystemClock::Shared().UtcNow(),
                                             FileDataHelper::CorruptGenerations, write);
    if (copy.empty())
        tf::Log::Error("[LoadData] cannot keep a copy of " + path + ": the file is left as it is");
    else
        tf::Log::Warning("[LoadData] kept the unreadable file as " + copy);
    // The copy flag decides MayReplace: if the copy failed, the damaged file is still the sole
    // holder of its data and must not be overwritten.
    return SaveFileRead{SaveFileState::Damaged, std::nullopt, !copy.empty(), reason};
}

} // namespace

const FileDataHelper::WriteFile& FileDataHelper::RealWrite() {
    // Built once on first use, even when threads race to it, and never moved, so the reference can
    // serve as a default argument.
    static const WriteFile write = [](const std::string& path, std::span<const std::uint8_t> bytes,
                                      tf::files::WriteOptions options) {
        return tf::files::WriteAtomically(path, bytes, options);
    };
    return write;
}

SaveFileRead FileDataHelper::Read(const std::string& dataDir, const std::string& fileName,
                                  const WriteFile& write) {
    const std::string path = PathOf(dataDir, fileName);
    tf::files::ReadOutcome file = tf::files::ReadFile(path, {.maxBytes = MaxSaveBytes, .followLinks = false});
    // Kept apart from the other faults because an absent file permits a new save, while Unreadable
    // forbids one.
    if (file.fault == tf::files::ReadFault::Missing) {
        tf::Log::Warning("[LoadData] Error " + fileName + " NOT found");
        return {};
    }
    // Access faults end here; past this point only the content can be refused.
    if (!file.ok()) return Unreadable(fileName, path, file.reason);
    auto player = DecodeSave(file.bytes);
    if (!player) return Damaged(fileName, path, file.bytes, player.Err().ToString(), write);
    tf::Log::Info("[LoadData] Done: " + fileName);
    return SaveFileRead{SaveFileState::Loaded, std::move(player).Value(), false, {}};
}

std::optional<PlayerModel> FileDataHelper::Load(const std::string& dataDir, const std::string& fileName) {
    // Runs all of Read, so a damaged file is still copied aside, but the caller cannot tell the
    // states without a record apart.
    return Read(dataDir, fileName).record;
}

bool FileDataHelper::Save(const std::string& dataDir, const std::string& fileName, const PlayerModel& player,
                          const std::function<void(const std::string&)>& onError) {
    // Passing the options selects the longer overload; without them this would call itself.
    return Save(dataDir, fileName, player, onError, tf::files::WriteOptions{});
}

bool FileDataHelper::Save(const std::string& dataDir, const std::string& fileName, const PlayerModel& player,
                          const std::function<void(const std::string&)>& onError,
                          tf::files::WriteOptions options, const WriteFile& write) {
    const auto bytes = Encode(fileName, player, onError);
    // A failed encode stops before Write, so the old file stays untouched and `onError` runs only
    // once.
    return bytes && Write(dataDir, fileName, *bytes, onError, options, write);
}

std::optional<std::vector<std::uint8_t>>
FileDataHelper::Encode(const std::string& fileName, const PlayerModel& player,
                       const std::function<void(const std::string&)>& onError) {
    auto bytes = EncodeSave(player);
    if (!bytes) {
        Fail("cannot encode " + fileName + ": " + bytes.Err().message, onError);
        return std::nullopt;
    }
    return std::move(bytes).Value();
}

bool FileDataHelper::Write(const std::string& dataDir, const std::string& fileName,
                           std::span<const std::uint8_t> bytes,
                           const std::function<void(const std::string&)>& onError,
                           tf::files::WriteOptions options, const WriteFile& write) {
    const std::string path = PathOf(dataDir, fileName);
    // Asked before the write, since afterwards the file exists either way; it affects only the log
    // text.
    const bool existed = Exists(path);
    if (!write(path, bytes, options)) return Fail("cannot write " + path, onError);
    if (existed)
        tf::Log::Info("[FileData] Save Done: " + fileName + " " + LocalTimeText() + "\n" + path);
    else
        tf::Log::Info("[FileData] Save Done: " + fileName + "\n" + path);
    return true;
}

// Removes the record's own file and leaves any corrupt copies beside it. An absent file returns
// without a log line.
void FileDataHelper::Delete(const std::string& dataDir, const std::string& fileName) {
    const std::string path = PathOf(dataDir, fileName);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    if (std::filesystem::remove(path, error)) {
        tf::Log::Info("ResetData DONE!");
    } else {
        tf::Log::Error("[FileData] cannot delete " + path + ": " + error.message());
    }
}

} // namespace Pellam
