#pragma once
/// Where finished races keep their replays, beside the save: DATA/replays/recent/<n>.tfr, the last
/// kRecentReplays races numbered on, and DATA/replays/best/Mode<m>_Level<l>.tfr, the fastest finish
/// of each level. Failures are logged and lose only the replay.

#include "race/replay/Replay.h"

#include <optional>
#include <string>

namespace Pellam {

inline constexpr int kRecentReplays = 20;

/// Keeps a finished race's replay; nothing when `dataDir` is empty or the race did not finish.
void KeepReplay(const std::string& dataDir, const Replay& replay);
std::string BestReplayPath(const std::string& dataDir, std::int32_t mode, std::int32_t level);
std::string RecentReplayFolder(const std::string& dataDir);

/// The replay in `path`, or nullopt with `error` saying why (missing, unreadable, damaged).
std::optional<Replay> ReadReplayFile(const std::string& path, std::string* error = nullptr);
bool WriteReplayFile(const std::string& path, const Replay& replay);

} // namespace Pellam
