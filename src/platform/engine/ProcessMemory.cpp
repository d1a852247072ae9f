#include "engine/ProcessMemory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace tf {

namespace {

/// The kB figure of a "/proc/self/status" line that starts with `key`, in bytes; 0 otherwise.
std::size_t FieldBytes(const std::string& line, const std::string& key) {
    if (line.rfind(key, 0) != 0) return 0;
    return std::strtoull(line.c_str() + key.size(), nullptr, 10) * 1024;
}

} // namespace

ProcessMemory ReadProcessMemory() {
    ProcessMemory memory;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (const std::size_t rss = FieldBytes(line, "VmRSS:")) memory.residentBytes = rss;
        if (const std::size_t peak = FieldBytes(line, "VmHWM:")) memory.peakBytes = peak;
    }
    return memory;
}

} // namespace tf
