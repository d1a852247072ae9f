#pragma once
/// FAIL_TYPE: why a run last stopped. Stored as int32; only CRASH and TIME_UP are ever set.

#include <cstdint>

namespace Pellam {

enum class FAIL_TYPE : std::int32_t { CRASH = 0, TIME_UP = 1, LAZE = 2, BOMB = 3 };

} // namespace Pellam
