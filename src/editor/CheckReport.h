#pragma once
/// CheckReport: the verdict of `trailflip levels check FILE` as the editor shows it: finished or
/// not, and each place the autopilot crashed or stuck ("crash at x = 52.1 m, y = 0.2 m: ...").

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellam {

struct CheckPlace {
    std::string text; ///< the check's own line, without the file name
    std::optional<glm::vec2> where;
};

struct CheckReport {
    bool finished = false;
    std::string summary; ///< the table row of the level
    std::vector<CheckPlace> places;
};

/// `output` is the command's standard output, `exitCode` its exit code.
CheckReport ParseCheckOutput(std::string_view output, int exitCode);

} // namespace Pellam
