#pragma once
/// HelmetArt: the look of one catalogue helmet, in the helmet node's frame: origin at the head's
/// centre, facing +x, y up. The shell always covers a head of the rig's head radius.

#include "art/PartDef.h"

#include <cstdint>
#include <vector>

namespace Pellam {

enum class HelmetStyle { Full, Motocross, Open };

struct HelmetArt {
    std::int32_t ID = 0;
    HelmetStyle style = HelmetStyle::Full;
    Rgba shell{0.90f, 0.90f, 0.92f, 1};
    Rgba visor{0.10f, 0.12f, 0.16f, 1};
    Rgba trim{0.85f, 0.15f, 0.12f, 1}; ///< the stripe band and the peak's edge
    bool stripe = false;
    std::vector<PartDef> extras;
};

} // namespace Pellam
