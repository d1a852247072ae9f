#include "editor/CheckReport.h"

#include <cstdio>
#include <regex>
#include <string>

namespace Pellam {

CheckReport ParseCheckOutput(std::string_view output, int exitCode) {
    CheckReport report;
    report.finished = exitCode == 0;
    static const std::regex place(R"(at x = (-?[0-9.]+) m(, y = (-?[0-9.]+) m)?)");
    std::size_t start = 0, row = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        const std::string line(output.substr(start, end - start));
        start = end + 1;
        if (row++ == 1) report.summary = line; // the first row under the heading
        std::smatch match;
        if (!std::regex_search(line, match, place)) continue;
        CheckPlace found;
        // "FILE: not finished: stuck at ..." or "FILE: crash at ...": the file name is ours already.
        const std::size_t colon = line.find(": ");
        found.text = colon == std::string::npos ? line : line.substr(colon + 2);
        glm::vec2 at{std::stof(match[1].str()), 0.0f};
        if (match[3].matched) at.y = std::stof(match[3].str());
        found.where = at;
        report.places.push_back(std::move(found));
    }
    return report;
}

} // namespace Pellam
