#pragma once
/// ContentReport: where a kit reports faults in the content it builds from (bad geometry, unknown
/// templates). Each fault is logged as "[Kit] level "<level>": <reason>" and kept, so a caller
/// (a level check) can tell a clean build from a broken one. The build goes on without the bad part.

#include <string>
#include <string_view>
#include <vector>

namespace tf {

struct ContentReport {
    std::string level; ///< what is being built, named in every message
    std::vector<std::string> errors;

    void Error(std::string_view kit, std::string reason);
    bool ok() const { return errors.empty(); }
};

} // namespace tf
