/*
 * Samples the built ground every half metre to find where plants may grow, then fills the foliage
 * sets there. OpenGround joins neighbouring samples that are gentle and not Blocked into
 * stretches, and ScatterFoliage runs each density over those stretches with random numbers started
 * from the caller's seed.
 */
#include "editor/FoliageScatter.h"

#include "editor/TerrainPreview.h"
#include "race/content/FoliageRules.h"

#include <algorithm>
#include <cmath>

namespace Pellam {
namespace {

constexpr float kStep = 0.5f;          ///< metres between surface samples
constexpr float kMaxSlope = 0.466f;    ///< tan 25 deg
constexpr float kObjectClear = 6.0f;   ///< metres kept free around gameplay objects
constexpr float kLoopingClear = 15.0f; ///< as the level format asks around loopings

bool Blocked(const TerrainLevelData& data, float x) {
    for (const SplinePoint& object : data.Objects) {
        const float clear = object.Name == "Looping" ? kLoopingClear : kObjectClear;
        const bool gameplay = object.Name == "StartPoint" || object.Name == "FinishPoint" ||
                              object.Name == "CheckPoint" || object.Name == "Looping";
        if (gameplay && std::abs(object.Position.x - x) < clear) return true;
    }
    for (const BridgePoint& bridge : data.Bridges) {
        // The ends may come in either order, hence min and max. A bridge at x 10 with ends 0 and 8
        // at scale 1 blocks everything between 9 and 19.
        const float a = bridge.Position.x + bridge.Pos1.x * bridge.Scale.x;
        const float b = bridge.Position.x + bridge.Pos2.x * bridge.Scale.x;
        if (x > std::min(a, b) - 1.0f && x < std::max(a, b) + 1.0f) return true;
    }
    return false;
}

} // namespace

std::vector<glm::vec2> OpenGround(const TerrainLevelData& data, const TerrainPreview& ground) {
    std::vector<glm::vec2> open;
    float left = 0, right = 0;
    bool any = false;
    for (const tf::Polygon2D& ring : ground.Outline())
        for (const glm::vec2 p : ring) {
            left = any ? std::min(left, p.x) : p.x;
            right = any ? std::max(right, p.x) : p.x;
            any = true;
        }
    if (!any) return open;
    bool inside = false;
    float from = 0;
    for (float x = left + kStep; x < right - kStep; x += kStep) {
        float y0 = 0, y1 = 0;
        // The slope is the rise between two samples half a metre apart: 0.2 m gives 0.4 and
        // passes, 0.25 m gives 0.5 and fails. Missing ground at either sample also closes the
        // stretch.
        const bool flat = ground.SurfaceAt(x - kStep / 2, y0) && ground.SurfaceAt(x + kStep / 2, y1) &&
                          std::abs(y1 - y0) / kStep < kMaxSlope && !Blocked(data, x);
        if (flat && !inside) from = x;
        // The stretch ends at the last open sample, one step back. One lone open sample has no
        // length and is dropped.
        if (!flat && inside && x - from > kStep) open.push_back({from, x - kStep});
        inside = flat;
    }
    // A stretch still open at the right edge met no closing sample, so it is closed here.
    if (inside && right - kStep - from > kStep) open.push_back({from, right - kStep});
    return open;
}

std::vector<FolliagePos> ScatterFoliage(const TerrainLevelData& data, const TerrainPreview& ground,
                                        std::uint64_t seed) {
    const std::vector<glm::vec2> open = OpenGround(data, ground);
    LevelRandom random(seed);
    const auto heightAt = [&ground](float x) {
        float y = 0;
        ground.SurfaceAt(x, y);
        return y;
    };
    std::vector<FolliagePos> sets;
    for (const ScatterDensity& density : kFoliageDensities)
        sets.push_back({ScatterOver(open, heightAt, random, density)});
    return sets;
}

} // namespace Pellam
