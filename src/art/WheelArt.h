#pragma once
/// WheelArt: the look of one catalogue wheel, built at the nominal radius kWheelRadius around the
/// z axis (the axle); bikes scale the mounted wheel to their own radius.

#include "art/PartDef.h"

#include <cstdint>

namespace Pellam {

inline constexpr float kWheelRadius = 0.32f; ///< outer radius of every wheel model, metres

enum class RimStyle { Spokes, Disc, Star };

struct WheelArt {
    std::int32_t ID = 0;
    Rgba tyre{0.11f, 0.11f, 0.12f, 1};
    Rgba rim{0.75f, 0.76f, 0.78f, 1};
    Rgba hub{0.35f, 0.35f, 0.37f, 1};
    Rgba spoke{0.80f, 0.80f, 0.82f, 1};
    RimStyle rimStyle = RimStyle::Spokes;
    int spokes = 12;
    int knobs = 0;           ///< tread blocks around the tyre; 0: a smooth tyre
    float tyreDepth = 0.09f; ///< radial thickness of the tyre
    float tyreWidth = 0.11f; ///< across z
};

} // namespace Pellam
