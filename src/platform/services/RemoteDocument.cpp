/*
 * Converts a JSON object into a map of setting texts. ParseRemoteValues turns text into a document
 * and passes it to ReadRemoteValues, which converts each member through ValueText. Conversion is
 * all or nothing: one unsupported value rejects the whole document.
 */
#include "services/RemoteDocument.h"

#include "services/ConfigValue.h"

#include <fmt/format.h>

namespace tf {
namespace {

std::optional<std::string> ValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return ToConfigText(value.get<bool>());
    if (value.is_number_integer()) return value.dump(); // also the unsigned ones above 2^63
    if (value.is_number_float()) return ToConfigText(value.get<double>());
    // Null, arrays and nested objects end up here.
    return std::nullopt;
}

} // namespace

// `error` is written only on failure, so a caller may preset it with its own message.
std::optional<RemoteValues> ReadRemoteValues(const nlohmann::json& document, std::string& error) {
    if (!document.is_object()) {
        error = "expected a JSON object of settings";
        return std::nullopt;
    }
    RemoteValues values;
    for (const auto& [key, value] : document.items()) {
        std::optional<std::string> text = ValueText(value);
        if (!text) {
            error = fmt::format("\"{}\": expected a string, a number or a boolean", key);
            return std::nullopt;
        }
        values.emplace(key, std::move(*text));
    }
    return values;
}

std::optional<RemoteValues> ParseRemoteValues(std::string_view text, std::string& error) {
    try {
        return ReadRemoteValues(nlohmann::json::parse(text), error);
    } catch (const nlohmann::json::parse_error& e) {
        // The position only: the library's message quotes the document.
        error = fmt::format("not valid JSON (at byte {})", e.byte);
        // Only parse errors become a refusal; other exceptions pass through to the caller.
        return std::nullopt;
    }
}

} // namespace tf
