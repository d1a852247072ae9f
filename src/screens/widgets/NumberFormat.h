#pragma once
/// Whole amounts as the screens show them: thousands separated by commas, no decimals
/// (12345 -> "12,345", -1234 -> "-1,234"), as "N0" does in the "en-US" culture.

#include <cstdint>
#include <string>

namespace Pellam {

std::string FormatN0(std::int64_t value);

} // namespace Pellam
