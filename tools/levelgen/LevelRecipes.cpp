/*
 * Holds the level designs as plain data and numbers them. Each mode is a function returning one
 * segment list per level, and BuiltInLevelRecipes walks both lists and attaches the mode, level
 * and seed. A level's number comes from its place in the list, not from the label in front of it,
 * so inserting or reordering rows renumbers the levels after them, which changes their file names
 * and seeds. GenerateLevel later adds the start run, the finish run and the run-out, so the lists
 * contain only what lies between them.
 */
#include "levelgen/LevelRecipes.h"

namespace Pellam {
namespace {

using S = std::vector<Segment>;

// Mode 1, "Dirt Trail": one new idea per level, short runs, forgiving jumps.
std::vector<S> DirtTrail() {
    // Segments are joined end to end, each starting at the height where the previous one stopped.
    // Hills, bumps and bridges come back to their starting height, so only slopes and kicker drops
    // move the track up or down for good. In level 5, Slope(40, 6) climbs 6 m, the first kicker
    // drops 6 m and the second 2 m, so the finish lies 2 m below the start. Each Kicker, Bridge
    // and Looping is followed by a Flat of at least 15 m; keep that when editing, as it is the
    // level ground before the next segment.
    return {
        /* 1 hills  */ S{Hills(2, 60, 2.0f), Flat(20), Kicker(10, 1.5f, 25, 1.0f), Flat(25),
                         Hills(1, 40, 3.0f)},
        /* 2 check  */
        S{Hills(3, 75, 2.5f), CheckPoint(), Kicker(12, 2.0f, 28, 1.5f), Flat(20), Hills(2, 50, 2.0f)},
        /* 3 bridge */
        S{Hills(2, 55, 2.5f), Flat(15), Bridge(14, 4), Flat(20), CheckPoint(), Slope(35, 5),
          Kicker(12, 2.0f, 30, 4.0f), Flat(20)},
        /* 4 loop   */
        S{Flat(20), Hills(2, 50, 2.5f), CheckPoint(), Looping(40), Flat(15), Kicker(14, 2.5f, 30, 2.0f),
          Flat(20)},
        /* 5 flips  */
        S{Slope(40, 6), Kicker(14, 3.0f, 36, 6.0f), Flat(25), CheckPoint(), Kicker(14, 3.0f, 36, 2.0f),
          Flat(20), Hills(2, 60, 3.0f)},
        /* 6 bumps  */
        S{Bumps(6, 30, 0.5f), Flat(15), Bridge(16, 4), Flat(15), CheckPoint(), Hills(3, 75, 3.0f),
          Kicker(14, 2.5f, 32, 3.0f), Flat(20)},
        /* 7 combo  */
        S{Hills(2, 50, 3.0f), CheckPoint(), Looping(40), Flat(15), Bridge(18, 5), Flat(20), Slope(30, 4),
          Kicker(14, 3.0f, 34, 5.0f), Flat(20)},
        /* 8 climbs */
        S{Slope(45, 8), Hills(2, 50, 3.0f), CheckPoint(), Slope(40, -7), Hills(3, 70, 3.5f), CheckPoint(),
          Slope(45, 9), Kicker(14, 3.0f, 40, 9.0f), Flat(20)},
        /* 9 chain  */
        S{Kicker(12, 2.5f, 30, 2.0f), Flat(18), Kicker(14, 3.0f, 34, 3.0f), Flat(20), CheckPoint(),
          Kicker(14, 3.0f, 34, 2.0f), Flat(18), Kicker(16, 3.5f, 38, 4.0f), Flat(20)},
        /* 10 mix   */
        S{Hills(2, 50, 3.0f), Bridge(18, 5), Flat(15), CheckPoint(), Looping(40), Flat(15),
          Kicker(16, 3.5f, 38, 4.0f), Flat(20), Bumps(6, 28, 0.6f), Flat(15)},
        /* 11 long  */
        S{Slope(40, 6), Hills(3, 80, 3.5f), CheckPoint(), Bridge(20, 5), Flat(15), Kicker(16, 3.5f, 40, 6.0f),
          Flat(20), CheckPoint(), Looping(40), Flat(15), Bumps(8, 36, 0.6f), Flat(15), Hills(2, 60, 3.0f)},
        /* 12 final */
        S{Kicker(14, 3.0f, 34, 2.0f), Flat(20), Bridge(18, 5), Flat(15), CheckPoint(), Looping(40), Flat(15),
          Slope(40, 7), Kicker(16, 4.0f, 42, 8.0f), Flat(20), CheckPoint(), Bumps(8, 36, 0.7f), Flat(15),
          Bridge(22, 6), Flat(15), Looping(40), Flat(15), Hills(2, 60, 3.5f)},
    };
}

// Mode 2, "Extreme Trail": longer, steeper, bigger air, several of everything.
std::vector<S> ExtremeTrail() {
    // Argument order differs between the helpers: Hills and Bumps take count, length, height,
    // while Kicker takes length, height, landing, drop. The numbers convert silently, so a swapped
    // pair still compiles and only shows in the shape of the track. A kicker uses up length + 1 +
    // landing metres: Kicker(16, 3.5f, 40, 4.0f) in level 1 covers 57 m and ends 4 m lower than it
    // began. A bridge uses its width plus 2 m of flat, so Bridge(20, 6) covers 22 m.
    return {
        /* 1 */ S{Hills(3, 80, 3.5f), CheckPoint(), Kicker(16, 3.5f, 40, 4.0f), Flat(20), Bridge(20, 6),
                  Flat(15), Hills(2, 60, 4.0f)},
        /* 2 */
        S{Slope(45, 9), Kicker(16, 4.0f, 44, 9.0f), Flat(20), CheckPoint(), Looping(40), Flat(15),
          Bumps(8, 36, 0.7f), Flat(15), Kicker(16, 3.5f, 40, 3.0f), Flat(20)},
        /* 3 */
        S{Bridge(20, 6), Flat(15), Hills(3, 75, 4.0f), CheckPoint(), Bridge(24, 6), Flat(15),
          Kicker(18, 4.0f, 44, 5.0f), Flat(20), Looping(40), Flat(15)},
        /* 4 */
        S{Kicker(16, 4.0f, 40, 3.0f), Flat(18), Kicker(18, 4.5f, 46, 5.0f), Flat(20), CheckPoint(),
          Slope(45, 8), Kicker(18, 4.0f, 46, 10.0f), Flat(20), CheckPoint(), Bumps(10, 45, 0.7f), Flat(15)},
        /* 5 */
        S{Hills(3, 80, 4.0f), Looping(40), Flat(15), CheckPoint(), Bridge(24, 6), Flat(15), Looping(40),
          Flat(15), Kicker(18, 4.5f, 46, 5.0f), Flat(20), CheckPoint(), Hills(3, 80, 4.0f)},
        /* 6 */
        S{Slope(50, 10), Hills(2, 55, 4.0f), CheckPoint(), Slope(50, -9), Kicker(18, 4.5f, 46, 4.0f),
          Flat(20), Bridge(24, 7), Flat(15), CheckPoint(), Slope(50, 10), Kicker(18, 4.5f, 50, 11.0f),
          Flat(20)},
        /* 7 */
        S{Bumps(10, 45, 0.8f), Flat(15), Kicker(18, 4.5f, 46, 4.0f), Flat(20), CheckPoint(), Looping(40),
          Flat(15), Bridge(26, 7), Flat(15), CheckPoint(), Kicker(18, 5.0f, 50, 6.0f), Flat(20),
          Hills(3, 80, 4.5f)},
        /* 8 */
        S{Kicker(18, 4.5f, 46, 3.0f), Flat(18), Kicker(18, 5.0f, 50, 5.0f), Flat(18), CheckPoint(),
          Kicker(18, 5.0f, 50, 4.0f), Flat(18), Kicker(20, 5.5f, 54, 6.0f), Flat(20), CheckPoint(),
          Looping(40), Flat(15), Kicker(20, 5.0f, 50, 4.0f), Flat(20)},
        /* 9 */
        S{Hills(3, 80, 4.5f), Bridge(24, 7), Flat(15), CheckPoint(), Bridge(26, 7), Flat(15), Looping(40),
          Flat(15), CheckPoint(), Slope(50, 9), Kicker(20, 5.0f, 54, 10.0f), Flat(20), Bumps(10, 45, 0.8f),
          Flat(15), Bridge(28, 7), Flat(15)},
        /* 10 */
        S{Slope(50, 10), Kicker(20, 5.0f, 54, 11.0f), Flat(20), CheckPoint(), Looping(40), Flat(15),
          Looping(40), Flat(15), CheckPoint(), Hills(4, 100, 4.5f), Bridge(26, 7), Flat(15),
          Kicker(20, 5.5f, 54, 5.0f), Flat(20)},
        /* 11 */
        S{Bumps(12, 54, 0.8f), Flat(15), Kicker(20, 5.0f, 50, 4.0f), Flat(20), CheckPoint(), Bridge(28, 7),
          Flat(15), Slope(55, 11), Kicker(20, 5.5f, 58, 12.0f), Flat(20), CheckPoint(), Looping(40), Flat(15),
          Kicker(20, 5.5f, 54, 5.0f), Flat(20), CheckPoint(), Hills(3, 80, 5.0f)},
        /* 12 */
        S{Kicker(20, 5.0f, 50, 4.0f),
          Flat(20),
          Bridge(28, 7),
          Flat(15),
          CheckPoint(),
          Looping(40),
          Flat(15),
          Slope(55, 11),
          Kicker(22, 6.0f, 60, 12.0f),
          Flat(20),
          CheckPoint(),
          Bumps(12, 54, 0.9f),
          Flat(15),
          Bridge(30, 8),
          Flat(15),
          Looping(40),
          Flat(15),
          CheckPoint(),
          Kicker(20, 5.5f, 56, 5.0f),
          Flat(20),
          Hills(4, 100, 5.0f)},
    };
}

} // namespace

// Builds the whole list afresh on each call, in mode order and then level order, which is also the
// order in which GenerateLevelsCommand writes the files.
std::vector<LevelRecipe> BuiltInLevelRecipes() {
    std::vector<LevelRecipe> recipes;
    // The position in this array plus one is the mode number. The loop bound below is written out
    // separately, so a further mode needs an entry here and a higher bound there.
    const std::vector<S> modes[] = {DirtTrail(), ExtremeTrail()};
    for (std::int32_t mode = 1; mode <= 2; ++mode) {
        const std::vector<S>& levels = modes[mode - 1];
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::int32_t level = static_cast<std::int32_t>(i + 1);
            // The values follow the field order of LevelRecipe: mode, level, seed, segments. The
            // seed is mode * 1000 + level, so mode 1 level 3 gets 1003 and mode 2 level 12 gets
            // 2012; seeds stay distinct while a mode has fewer than 1000 levels. Changing this
            // formula moves the decoration and foliage of the levels, but not their ground.
            recipes.push_back({mode, level, static_cast<std::uint64_t>(mode * 1000 + level), levels[i]});
        }
    }
    return recipes;
}

} // namespace Pellam
