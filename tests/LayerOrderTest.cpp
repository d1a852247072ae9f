// The game's layers may include only themselves, the layers before them and the platform; the
// platform includes no game layer and nothing includes the content tools. The order comes from
// the build (TRAILFLIP_GAME_LAYERS), so this check and the link order cannot drift apart.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        out.push_back(item);
    return out;
}

/// "platform" first, then the game layers in link order, then "app" (which may include anything).
std::vector<std::string> Order() {
    std::vector<std::string> order{"platform"};
    for (const std::string& layer : Split(TRAILFLIP_GAME_LAYERS))
        order.push_back(layer);
    order.push_back("app");
    return order;
}

/// The layer an include names, if it names one: "race/Level.h" -> "race"; the platform's own
/// folders ("engine/...") count as the platform; the level generator lives in tools.
std::string LayerOf(const std::string& include, const std::vector<std::string>& order) {
    const std::string first = include.substr(0, include.find('/'));
    if (first == "levelgen") return "tools";
    if (std::find(order.begin(), order.end(), first) != order.end()) return first;
    if (fs::is_directory(fs::path(TRAILFLIP_SOURCE_DIR) / "src/platform" / first)) return "platform";
    return {};
}

TEST(LayerOrderTest, NoIncludeRunsUpTheLayerOrder) {
    const std::vector<std::string> order = Order();
    const fs::path src = fs::path(TRAILFLIP_SOURCE_DIR) / "src";
    const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> faults;
    std::size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string from = fs::relative(entry.path(), src).begin()->string();
        const auto fromAt = std::find(order.begin(), order.end(), from);
        if (fromAt == order.end()) {
            faults.push_back(entry.path().string() +
                             ": in no layer (add the folder to TRAILFLIP_GAME_LAYERS)");
            continue;
        }
        std::ifstream file(entry.path());
        int lineNumber = 0;
        for (std::string line; std::getline(file, line);) {
            ++lineNumber;
            std::smatch match;
            if (!std::regex_search(line, match, includeLine)) continue;
            ++checked;
            const std::string to = LayerOf(match[1], order);
            if (to.empty()) continue; // a file of the same folder, named without its folder
            const bool up = (to == "tools" && from != "app") ||
                            (to != "tools" && std::find(order.begin(), order.end(), to) > fromAt);
            if (up)
                faults.push_back(fs::relative(entry.path(), src).string() + ":" + std::to_string(lineNumber) +
                                 ": " + from + " includes \"" + match[1].str() + "\" from " + to);
        }
    }
    EXPECT_GT(checked, 1000u) << "the walk found the sources";
    std::string report;
    for (const std::string& fault : faults)
        report += "  " + fault + "\n";
    EXPECT_TRUE(faults.empty()) << "includes running up the layer order:\n" << report;
}

} // namespace
