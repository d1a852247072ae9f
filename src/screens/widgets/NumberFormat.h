#pragma once
/// Whole amounts as the screens show them, no decimals, grouped as the current language writes
/// numbers: in English by commas (12345 -> "12,345", -1234 -> "-1,234", "N0" in "en-US"), in German
/// "12.345", in French and Russian with a no-break space.

#include <cstdint>
#include <string>

namespace Pellam {

std::string FormatN0(std::int64_t value);

} // namespace Pellam
