#pragma once
/// AppVersion: a version of two to four dot-separated non-negative integers
/// (major.minor[.build[.revision]]); a missing build or revision is -1, so 1.0 < 1.0.0 < 1.0.5.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Pellam {

struct AppVersion {
    std::array<int, 4> parts{0, 0, -1, -1};

    /// nullopt for anything else than 2-4 components of decimal digits (no signs, no spaces).
    static std::optional<AppVersion> Parse(std::string_view text);
    /// The four components separated by " - " (missing ones as -1).
    std::string Components() const;

    friend auto operator<=>(const AppVersion&, const AppVersion&) = default;
};

} // namespace Pellam
