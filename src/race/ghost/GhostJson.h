#pragma once
/// The ghost file: the JSON form of GhostData, {"ghostShots":[{"timeMark":16.7,"posMark":{"x":..,
/// "y":..,"z":..},"rotMark":{"x":..,"y":..,"z":..,"w":..}}, ...]}. Missing keys keep the defaults
/// of a new shot; a text that is not such an object (or has a value of the wrong type) is refused
/// with the reason, never half read.

#include "data/records/GhostData.h"

#include <optional>
#include <string>
#include <string_view>

namespace Pellam {

std::string GhostToJson(const GhostData& ghost);
/// The ghost of `text`, or nullopt with `error` set.
std::optional<GhostData> GhostFromJson(std::string_view text, std::string* error = nullptr);

} // namespace Pellam
