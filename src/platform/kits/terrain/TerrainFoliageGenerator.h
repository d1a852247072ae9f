#pragma once
/// TerrainFoliageGenerator: places the plants of its foliage sets along the TerrainKit outline on
/// its object. Stored positions are used as they are; without them, candidates are spread along
/// the edges that face up (within the set's maxSlope). Either way a candidate is kept when a hash
/// of its position falls under the set's density curve there, so the result is the same every run.
/// Empty slots and disabled sets place nothing.

#include "engine/Component.h"
#include "kits/terrain/Foliage.h"

#include <optional>
#include <vector>

namespace tf {

class TerrainFoliageGenerator : public Component {
public:
    std::vector<std::optional<FoliageSet>> sets;

    /// Places every set; `replace` drops the plants of earlier calls first, otherwise they stay.
    void Generate(bool replace);
    const std::vector<FoliageInstance>& instances() const { return placed; }
    std::uint32_t version() const { return changes; }

private:
    std::vector<FoliageInstance> placed;
    std::uint32_t changes = 0;
};

} // namespace tf
