/*
 * Parses dotted version text strictly, one component per pass, and formats the four stored
 * numbers.
 */
#include "boot/AppVersion.h"

#include <charconv>
#include <fmt/format.h>

namespace Pellam {

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    AppVersion version;
    std::size_t count = 0;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // Rejects a fifth component as well as empty ones, as in "1..2" or "1.".
        if (count == version.parts.size() || part.empty()) return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check refuses trailing characters such as "1a"; a number too large for int sets
        // error.
        if (error != std::errc{} || end != part.data() + part.size() || value < 0) return std::nullopt;
        version.parts[count++] = value;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (count < 2) return std::nullopt;
    return version;
}

std::string AppVersion::Components() const {
    return fmt::format("{} - {} - {} - {}", parts[0], parts[1], parts[2], parts[3]);
}

} // namespace Pellam
