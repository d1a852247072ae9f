#pragma once
/// The copies of damaged save files: "<path>.corrupt-<YYYYMMDD-HHMMSS.fffffff UTC>[-NNN]" beside the
/// file. A new copy never replaces an older one; once written, all but the newest `keep` are removed.

#include "data/records/DateTime.h"
#include "data/save/FileDataHelper.h"

#include <cstdint>
#include <span>
#include <string>

namespace Pellam {

/// Writes `bytes` as a new copy of `path` taken at `now`; returns the copy's path, or "" when it could
/// not be written (the caller must then leave `path` alone).
std::string KeepCorruptCopy(const std::string& path, std::span<const std::uint8_t> bytes, DateTime now,
                            std::size_t keep, const FileDataHelper::WriteFile& write);

} // namespace Pellam
