#pragma once
/// GhostShot and GhostData: one run of a bike as timed world poses, the record a ghost replays.
/// Time marks are milliseconds on the recording clock (they need not start at 0).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Pellam {

struct GhostShot {
    float timeMark = 0;
    glm::vec3 posMark{0.0f};
    glm::quat rotMark{1.0f, 0.0f, 0.0f, 0.0f};

    friend bool operator==(const GhostShot&, const GhostShot&) = default;
};

struct GhostData {
    std::vector<GhostShot> ghostShots;

    GhostData() = default;
    explicit GhostData(std::vector<GhostShot> shots) : ghostShots(std::move(shots)) {}
    friend bool operator==(const GhostData&, const GhostData&) = default;
};

} // namespace Pellam
