#pragma once
/// Sums on the record's counters that stop at the int32 range instead of wrapping: a damaged or
/// edited save can hold any value, and signed overflow is undefined behaviour.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Pellam {

/// `value` + `amount`, held inside the int32 range.
inline std::int32_t SaturatingAdd(std::int32_t value, std::int64_t amount) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Clamping the amount first keeps the int64 sum itself from overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(value) + std::clamp(amount, 2 * kMin, 2 * kMax);
    return static_cast<std::int32_t>(std::clamp(sum, kMin, kMax));
}

/// Adds one to a counter, stopping at the largest value.
inline void Increment(std::int32_t& counter) {
    counter = SaturatingAdd(counter, 1);
}

} // namespace Pellam
