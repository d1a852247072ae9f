/*
 * Keeps finished races on disk as encoded replays. KeepReplay offers each race to two places: a
 * rolling folder of numbered files, where the highest number is the newest, and one file per mode
 * and level that holds the fastest run. The numbering is worked out from the file names at each
 * save, so no counter is stored.
 */
#include "race/replay/ReplayStore.h"

#include "engine/Log.h"
#include "io/Files.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fmt/format.h>
#include <vector>

namespace Pellam {
namespace {

namespace fs = std::filesystem;

/// The numbers of the recent replays there, oldest first.
std::vector<std::uint64_t> RecentNumbers(const fs::path& folder) {
    std::vector<std::uint64_t> numbers;
    std::error_code error;
    // Given an error code, a folder that cannot be opened yields no entries instead of throwing,
    // so the first race gets number 1.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string stem = entry.path().stem().string();
        std::uint64_t number = 0;
        const auto [end, fault] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
        // The whole stem must be a number that fits: 12.tfr counts, 12a.tfr does not.
        if (fault == std::errc() && end == stem.data() + stem.size() && entry.path().extension() == ".tfr")
            numbers.push_back(number);
    }
    // Sorted as numbers, so 10 comes after 9 and the last entry is the highest; KeepRecent relies
    // on both.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void KeepRecent(const std::string& dataDir, const Replay& replay) {
    const fs::path folder = RecentReplayFolder(dataDir);
    std::vector<std::uint64_t> numbers = RecentNumbers(folder);
    const std::uint64_t next = numbers.empty() ? 1 : numbers.back() + 1;
    // A failed write returns before the clean-up, so it costs no older replay.
    if (!WriteReplayFile((folder / fmt::format("{}.tfr", next)).string(), replay)) return;
    numbers.push_back(next);
    std::error_code error;
    // With 21 numbers only index 0 is removed. Adding the limit to i, rather than subtracting it
    // from the size, avoids an unsigned wrap when there are fewer files than the limit.
    for (std::size_t i = 0; i + kRecentReplays < numbers.size(); ++i)
        fs::remove(folder / fmt::format("{}.tfr", numbers[i]), error);
}

void KeepBest(const std::string& dataDir, const Replay& replay) {
    const std::string path = BestReplayPath(dataDir, replay.mode, replay.level);
    std::error_code error;
    if (fs::exists(path, error)) {
        std::string why;
        // An unreadable best leaves this empty and is overwritten below. On equal times the older
        // run stays.
        const std::optional<Replay> best = ReadReplayFile(path, &why);
        if (!best)
            tf::Log::Warning(fmt::format("[Replay] replacing the damaged best replay {}: {}", path, why));
        // A best of an older build or level version no longer plays: the new run takes its place.
        if (best && best->build == replay.build && best->levelHash == replay.levelHash &&
            best->end.time <= replay.end.time)
            return;
    }
    WriteReplayFile(path, replay);
}

} // namespace

std::string BestReplayPath(const std::string& dataDir, std::int32_t mode, std::int32_t level) {
    return fmt::format("{}/replays/best/Mode{}_Level{}.tfr", dataDir, mode, level);
}

std::string RecentReplayFolder(const std::string& dataDir) {
    return dataDir + "/replays/recent";
}

void KeepReplay(const std::string& dataDir, const Replay& replay) {
    if (dataDir.empty() || !replay.end.finished) return;
    KeepRecent(dataDir, replay);
    KeepBest(dataDir, replay);
}

std::optional<Replay> ReadReplayFile(const std::string& path, std::string* error) {
    const std::optional<std::vector<std::uint8_t>> bytes = tf::files::ReadBytes(path);
    if (!bytes) {
        if (error) *error = fmt::format("cannot read {}", path);
        return std::nullopt;
    }
    return DecodeReplay(*bytes, error);
}

bool WriteReplayFile(const std::string& path, const Replay& replay) {
    return tf::files::WriteAtomically(path, EncodeReplay(replay), {false});
}

} // namespace Pellam
