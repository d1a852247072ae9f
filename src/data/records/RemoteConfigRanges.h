#pragma once
/// RemoteConfigRanges: the valid range of every numeric remote setting, and the one order between
/// two of them (a time-up revive gives back at most the time limit: TimeUpExtra <= TimeUpValue).
/// Out-of-range values would hang races (no time limit, revives below zero), store negative race
/// times or divide by zero, so they never reach the record: the default is kept and logged.
/// Texts and booleans have no range (the router checks the version text where it parses it).

#include "data/records/RemoteConfig.h"

#include <optional>
#include <string>
#include <string_view>

namespace Pellam {

/// Both ends included.
struct RemoteRange {
    double min = 0;
    double max = 0;
    bool Contains(double value) const { return value >= min && value <= max; }
};

/// The range of the numeric setting `key`; nullopt for texts, booleans and unknown keys.
std::optional<RemoteRange> RemoteRangeOf(std::string_view key);

/// The warning for a value outside its range: "MaxRevive: -1 is outside 0 to 100; the default 3 is kept".
std::string OutOfRangeMessage(std::string_view key, std::string_view value, const RemoteRange& range,
                              std::string_view kept);

/// Puts `config` back in range: each numeric field outside its range, and both fields of a broken
/// order, take their value in `fallback` (or the constructor default where `fallback` is out of
/// range too). Every repair is logged as `tag` + the message. Returns the number of fields repaired.
int KeepRemoteInRange(RemoteConfig& config, const RemoteConfig& fallback, std::string_view tag);

} // namespace Pellam
