#pragma once
/// The persisted progress of one level, bike and customization item. Members are in their stored
/// order; the initializers are the defaults of a new entry.

#include "data/records/Enums.h"

#include <cstdint>

namespace Pellam {

/// A level is identified by (`ID`, `Mode`).
struct LevelModelSave {
    std::int32_t ID = 1;
    float Time = 0;
    std::int32_t Coin = 0;
    float BestTime = 0;
    std::int32_t Star = 0;
    bool FirstTime = true;
    bool Unlock = true;
    LEVEL_MODE Mode = LEVEL_MODE::CLASSIC;

    friend bool operator==(const LevelModelSave&, const LevelModelSave&) = default;
};

struct CarModelSave {
    std::int32_t ID = 1;
    std::int32_t Ads = 0;
    std::int32_t Card = 0;
    bool Unlock = true;
    std::int32_t Color = 0;
    bool FreeLuckySpinCustom = true;

    friend bool operator==(const CarModelSave&, const CarModelSave&) = default;
};

struct CustomModelSave {
    std::int32_t ID = 0;
    bool Unlock = false;
    std::int32_t Ads = 0;
    std::int32_t Card = 0;
    bool FreeLuckySpinCustom = true;

    friend bool operator==(const CustomModelSave&, const CustomModelSave&) = default;
};

} // namespace Pellam
