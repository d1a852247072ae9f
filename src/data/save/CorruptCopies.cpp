/*
 * Stores the bytes of a damaged file under a new timestamped name beside it, then trims the older
 * copies. Pruning runs only after the write has succeeded, so a failed write costs no older copy.
 */
#include "data/save/CorruptCopies.h"

#include "engine/Log.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>
#include <vector>

namespace Pellam {
namespace {

namespace fs = std::filesystem;

// The epoch is a whole number of seconds, so the remainder of the raw ticks is the fraction: epoch
// + 15,000,000 ticks gives 19700101-000001.5000000.
std::string Stamp(DateTime now) {
    const auto seconds =
        static_cast<std::time_t>((now.ticks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond);
    std::tm utc{};
    if (!gmtime_r(&seconds, &utc)) return "00000000-000000.0000000";
    // Down to the tick, so a name freed by pruning is not handed to a newer copy.
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}.{:07}", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                       now.ticks % DateTime::TicksPerSecond);
}

bool Taken(const std::string& path) {
    std::error_code error;
    // Looks at the link itself, so a dangling symbolic link also counts as taken.
    return fs::exists(fs::symlink_status(path, error));
}

std::string FreeName(const std::string& path, DateTime now) {
    const std::string base = path + ".corrupt-" + Stamp(now);
    std::string name = base;
    // A second copy in the same tick gets "-001", which sorts after the bare name.
    for (int n = 1; Taken(name); ++n)
        name = fmt::format("{}-{:03}", base, n);
    return name;
}

// Stamps sort as text, so the oldest copies come first.
void Prune(const std::string& path, std::size_t keep) {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<fs::path> copies;
    // With an error code, a directory that cannot be opened yields an empty loop and nothing is
    // pruned.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error))
        if (entry.is_regular_file(error) && entry.path().filename().string().starts_with(prefix))
            copies.push_back(entry.path());
    if (copies.size() <= keep) return;
    std::sort(copies.begin(), copies.end());
    // With 7 copies and `keep` 5, indexes 0 and 1 are removed.
    for (std::size_t i = 0; i + keep < copies.size(); ++i)
        if (!fs::remove(copies[i], error))
            tf::Log::Warning("[LoadData] cannot remove the old copy " + copies[i].string() + ": " +
                             error.message());
}

} // namespace

std::string KeepCorruptCopy(const std::string& path, std::span<const std::uint8_t> bytes, DateTime now,
                            std::size_t keep, const FileDataHelper::WriteFile& write) {
    const std::string copy = FreeName(path, now);
    if (!write(copy, bytes, tf::files::WriteOptions{})) return {};
    Prune(path, keep);
    return copy;
}

} // namespace Pellam
