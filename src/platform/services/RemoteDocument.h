#pragma once
/// RemoteDocument: the server's answer, a JSON object of setting name -> string, number or boolean,
/// turned into the service's texts. Anything else is refused with a reason naming the key.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

using RemoteValues = std::map<std::string, std::string, std::less<>>;

/// The values of `document`, or nullopt with `error` set.
std::optional<RemoteValues> ReadRemoteValues(const nlohmann::json& document, std::string& error);
/// Parses `text` first; a parse error names the byte where it happened.
std::optional<RemoteValues> ParseRemoteValues(std::string_view text, std::string& error);

} // namespace tf
