#pragma once
/// The advert enumerations: which network the controller drives, the platform, the formats and
/// the placements the advert catalogue names.

#include <cstdint>

namespace Pellam {

enum class AD_MEDIATION : std::int32_t { NONE = 0, MAX = 1, IRON = 2, ADMOB = 3 };

enum class AD_PLATFORM : std::int32_t { NONE = 0, android = 1, ios = 2 };

enum class AD_FORMAT : std::int32_t {
    None = 0,
    Interstitial = 1,
    Rewarded = 2,
    Banner = 3,
    AppOpen = 5,
    Native = 6
};

} // namespace Pellam
