#pragma once
/// CarModelBase / CarModel: catalogue record of a bike. `Unlock`, `CurrentColor`, `CurrentAds`,
/// `CurrentCard` and `IsFreeLuckySpinCustom` are progress, copied in from and out to CarModelSave.

#include "data/catalogue/Assets.h"
#include "data/records/Enums.h"

#include <cstdint>
#include <string>

namespace Pellam {

struct CarModelBase {
    std::int32_t ID = 0; ///< 1 ... TotalCar without gaps; bikes are ordered by it
    bool Unlock = false;
    std::int32_t Price = 0; ///< gold for GOLD, adverts for ADS
    PRICE_TYPE UnlockType = PRICE_TYPE::FREE;
    std::string Name;
    TemplateRef Source;   ///< the bike with its rider
    TemplateRef CarGhost; ///< the ghost version of the bike
    std::int32_t BaseColor = 0;
    std::int32_t CurrentColor = 0;
    SpriteRef Thumb;
    std::string Description;
    bool UnlockByAds = false;
    std::int32_t PriceAds = 0; ///< adverts needed on the unlock offer screen
    std::int32_t CurrentAds = 0;
    bool UnlockByCard = false;
    std::int32_t CardId = 0;
    std::int32_t PriceCard = 0; ///< blueprint cards needed
    std::int32_t CurrentCard = 0;
    bool IsFreeLuckySpinCustom = false;

    friend bool operator==(const CarModelBase&, const CarModelBase&) = default;
};

struct CarModel : CarModelBase {
    std::int32_t Mass = 0;

    friend bool operator==(const CarModel&, const CarModel&) = default;
};

} // namespace Pellam
