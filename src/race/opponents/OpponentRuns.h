#pragma once
/// The opponents a race is ridden against: the level's built-in run at other paces (one a little
/// quicker than the autopilot, two slower), each under a made-up profile's name and flag, so the
/// player sees riders to beat ahead and behind without any network.

#include "data/RaceRequest.h"
#include "race/opponents/FakePlayerData.h"

#include <array>
#include <vector>

namespace Pellam {

/// How long each opponent takes, as a factor of the run's time.
inline constexpr std::array<float, RaceRequest::kMaxOpponents> kOpponentPaces{0.96f, 1.05f, 1.14f};

/// The run taking `timeFactor` times as long: same path, time marks stretched from the first one.
GhostData AtPace(const GhostData& run, float timeFactor);

/// One opponent per profile, up to kMaxOpponents; none without a run to ride.
std::vector<RaceOpponent> MakeOpponents(const GhostData& run, const std::vector<FakePlayerBase>& profiles);

} // namespace Pellam
