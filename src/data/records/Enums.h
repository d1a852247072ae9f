#pragma once
/// The enumerations of the game's records. Every value is stored as an int32 in the save file
/// and in content, so the numbers below are part of the file format and must not change.

#include <cstdint>

namespace Pellam {

enum class LEVEL_MODE : std::int32_t { CLASSIC = 0, MODERN = 1, TIME = 2, MISSION = 3, HARDCORE = 4 };

enum class CUSTOM_TYPE : std::int32_t {
    NONE = 0,
    COLOR = 1,
    DECAL = 2,
    WHEEL = 3,
    VOLANT = 4,
    LANGUAGE = 5,
    CHARACTER = 6,
    HELMET = 7,
    CARD = 8, ///< blueprint card counting toward a target bike or item
};

enum class PRICE_TYPE : std::int32_t { FREE = 0, GOLD = 1, GEM = 2, ADS = 3, LEVEL = 4, CARD = 5 };

enum class REWARD_TYPE : std::int32_t {
    NONE = 0,
    GOLD = 1,
    GEM = 2,
    CAR = 3,
    COLOR = 4,
    DECAL = 5,
    WHEEL = 6,
    ADS = 7,
    MAGNET = 8,
    CARD = 9,
    HELMET = 10,
    CHARACTER = 11,
};

enum class REWARD_DATA_TYPE : std::int32_t { NONE = 0, DAILY = 1, GACHA = 2 };

/// Level themes; there is deliberately no value 0.
enum class THEME_NAME : std::int32_t { AUTUMN = 1, BEACH = 2, FOREST = 3, GEM = 4, WINTER = 5 };

enum class DriveDirect : std::int32_t { Left = 0, Right = 1 };

enum class DriveMobile : std::int32_t { Steer = 0, Button = 1 };

/// The garage tab. The save file stores this one without a namespace ("CUSTOMIZE_SELECT").
enum class CUSTOMIZE_SELECT : std::int32_t { None = 0, Car = 1, Char = 2, Helmet = 3, Wheel = 4 };

} // namespace Pellam
