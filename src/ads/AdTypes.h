#pragma once
/// The advert enumerations: which network the controller drives, the platform, the formats, and
/// where a medium rectangle sits.

#include <cstdint>
#include <string_view>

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

/// Where a medium rectangle is placed. `None` passed to a show call means the slot's own setting;
/// `Left` and `Right` are worked out by the game (vertically centred, with the slot's offset), the
/// others are the network's fixed positions.
enum class RectanglePosition : std::int32_t {
    None = 0,
    Center = 1,
    Left = 2,
    Right = 3,
    Top = 4,
    Bottom = 5,
    TopLeft = 6,
    TopRight = 7,
    BottomLeft = 8,
    BottomRight = 9
};

std::string_view NameOf(RectanglePosition position);

} // namespace Pellam
