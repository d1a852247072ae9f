#pragma once
/// LevelRecipe: what the level generator builds, left to right: a list of track segments with their
/// sizes (metres). The generator turns a recipe into TerrainLevelData; the built-in recipes are the
/// levels of the game.

#include <cstdint>
#include <vector>

namespace Pellam {

enum class SegmentKind {
    Flat,       ///< level ground of `length`
    Slope,      ///< eased climb (`height` > 0) or descent (`height` < 0) over `length`
    Hills,      ///< `count` rounded hills of `height` over `length`
    Bumps,      ///< `count` short whoops of `height` over `length`
    Kicker,     ///< ramp of `length` up to `height`, a lip, then a landing slope `drop` down over `landing`
    Bridge,     ///< a ditch of `length` and depth `height` crossed by a bridge
    Looping,    ///< flat ground of `length` with a looping in its middle
    CheckPoint, ///< a checkpoint on flat ground of `length`
};

struct Segment {
    SegmentKind kind = SegmentKind::Flat;
    float length = 10;
    float height = 0;
    int count = 1;
    float landing = 0;
    float drop = 0;
};

inline Segment Flat(float length) {
    return {SegmentKind::Flat, length};
}
inline Segment Slope(float length, float height) {
    return {SegmentKind::Slope, length, height};
}
inline Segment Hills(int count, float length, float height) {
    return {SegmentKind::Hills, length, height, count};
}
inline Segment Bumps(int count, float length, float height) {
    return {SegmentKind::Bumps, length, height, count};
}
inline Segment Kicker(float length, float height, float landing, float drop) {
    return {SegmentKind::Kicker, length, height, 1, landing, drop};
}
inline Segment Bridge(float width, float depth) {
    return {SegmentKind::Bridge, width, depth};
}
inline Segment Looping(float length) {
    return {SegmentKind::Looping, length};
}
inline Segment CheckPoint(float length = 12) {
    return {SegmentKind::CheckPoint, length};
}

struct LevelRecipe {
    std::int32_t mode = 1;
    std::int32_t level = 1;
    std::uint64_t seed = 1; ///< decoration and foliage placement
    std::vector<Segment> segments;
};

} // namespace Pellam
