#pragma once
// ProcessMemory: the resident memory of this process as the system counts it (Linux /proc; other
// systems report 0 until their port reads it).

#include <cstddef>

namespace tf {

struct ProcessMemory {
    std::size_t residentBytes = 0; ///< now
    std::size_t peakBytes = 0;     ///< highest since start
};

ProcessMemory ReadProcessMemory();

} // namespace tf
