#pragma once
/// The JSON form of a player record: members in stored order; int32 and enums as integers; floats as
/// the shortest decimal that reads back as the same float32 (NaN and infinities as null); DateTime as
/// {"ticks", "kind"}; lists as arrays, a null list as null. Lists read from JSON are shaped as if
/// built entry by entry. Reading checks every key: a missing, unknown or ill-typed key is an error
/// naming the key (e.g. "levelData[2].Mode") and the reason.

#include "data/records/PlayerModel.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace Pellam {

struct SaveJsonError {
    std::string key; ///< path of the offending key; empty when the text is not JSON at all
    std::string reason;

    /// "key: reason", or the reason alone.
    std::string ToString() const { return key.empty() ? reason : key + ": " + reason; }
};

using SaveJsonResult = std::variant<PlayerModel, SaveJsonError>;

nlohmann::ordered_json PlayerToJson(const PlayerModel& player);
/// PlayerToJson as text; `indent` < 0 puts it on one line. Invalid UTF-8 in strings becomes U+FFFD.
std::string PlayerToJsonText(const PlayerModel& player, int indent = 2);

SaveJsonResult PlayerFromJson(const nlohmann::ordered_json& json);
SaveJsonResult PlayerFromJsonText(std::string_view text);

} // namespace Pellam
