#pragma once
/// The stars of a finished race from its time `t` (seconds, after time-up revives took their
/// extra seconds off). With the time limit on, against the limit V: 3 stars up to V / 2, 2 up to
/// 2V / 3. Otherwise against the level's par time B: 3 stars up to B + 5 s, 2 up to B + 20 s.

#include <cstdint>

namespace Pellam {

struct RemoteConfig;

inline constexpr float time3Star = 5.0f;
inline constexpr float time2Star = 20.0f;

/// 1, 2 or 3.
int StarRating(float t, const RemoteConfig& remote, std::int32_t baseTime);

} // namespace Pellam
