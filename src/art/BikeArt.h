#pragma once
/// BikeArt: the look of one catalogue bike, in rig space (metres, facing +x, y up, z into the
/// screen, the ground under the wheels at y = 0, the bike symmetric about z = 0). Each wheel's
/// centre sits at its radius above the ground. The fork and swingarm are generated from the key
/// points; `parts` add the frame, engine, tank and bodywork.

#include "art/PartDef.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Pellam {

/// Which node a bike part belongs to. Painted parts must be on the chassis.
enum class BikeGroup { Chassis, Fork, Swingarm };

struct BikePartDef {
    PartDef part;
    BikeGroup group = BikeGroup::Chassis;
};

struct BikeArt {
    std::int32_t ID = 0; ///< the catalogue bike's ID
    std::string style;   ///< free text for readers ("enduro", "chopper")
    float frontX = 0.70f;
    float backX = -0.68f;
    float frontRadius = 0.32f;
    float backRadius = 0.32f;
    glm::vec2 steeringHead{0.42f, 0.96f}; ///< top of the head tube; the fork runs from here to the axle
    glm::vec2 swingarmPivot{-0.08f, 0.48f};
    glm::vec2 handlebar{0.48f, 1.05f}; ///< centre of the bar, where the rider's hands go
    float barWidth = 0.62f;            ///< across z
    float forkSpread = 0.09f;          ///< half the distance between the fork legs
    float forkRadius = 0.028f;
    float swingarmSpread = 0.08f;
    /// Two wheels side by side on each axle (a quad), `trackHalf` from the middle.
    bool twinWheels = false;
    float trackHalf = 0.32f;
    Rgba forkColour{0.78f, 0.78f, 0.80f, 1};
    Rgba sliderColour{0.20f, 0.20f, 0.22f, 1};
    Rgba swingarmColour{0.55f, 0.56f, 0.58f, 1};
    Rgba barColour{0.15f, 0.15f, 0.16f, 1};
    std::vector<BikePartDef> parts;

    glm::vec2 FrontAxle() const { return {frontX, frontRadius}; }
    glm::vec2 BackAxle() const { return {backX, backRadius}; }
    float Wheelbase() const { return frontX - backX; }
};

} // namespace Pellam
