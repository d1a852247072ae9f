#pragma once
/// LevelModel: catalogue record of one level, identified by (`ID`, `Mode`). `Unlock`, `Time`,
/// `Coin`, `BestTime`, `Star` and `FirstTime` are progress, copied in from and out to LevelModelSave.

#include "data/catalogue/Assets.h"
#include "data/records/Enums.h"

#include <cstdint>
#include <string>

namespace Pellam {

struct LevelModel {
    std::int32_t ID = 0; ///< level number within its mode, ascending in play order
    std::string Name;
    LEVEL_MODE Mode = LEVEL_MODE::CLASSIC;
    TemplateRef Source;
    std::int32_t BaseGold = 0; ///< gold for finishing
    std::int32_t BaseTime = 0; ///< par time in seconds for the stars when there is no time limit
    bool Unlock = false;
    bool Current = false;
    std::string Scene = "Level City";
    MaterialRef Mat;
    THEME_NAME Theme = THEME_NAME::AUTUMN;
    std::string TerrainData; ///< resource path of the level content ("Levels/Mode1/Level3")
    float Time = 0;          ///< finish time of the latest completion, seconds
    std::int32_t Coin = 0;
    float BestTime = 0;
    std::int32_t Star = 0; ///< stars of the latest completion, 0..3
    bool FirstTime = false;

    friend bool operator==(const LevelModel&, const LevelModel&) = default;
};

} // namespace Pellam
