#pragma once
// Counts the allocations made through operator new in this benchmark program, so a benchmark can
// report how many a frame makes.

#include <cstddef>

namespace bench {

std::size_t Allocations();

} // namespace bench
