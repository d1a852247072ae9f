#pragma once
/// CustomModel: catalogue record of a customization item of any slot (`Type`). `Unlock`,
/// `CurrentAds`, `CurrentCard` and `IsFreeLuckySpinCustom` are progress, copied in from and out to
/// CustomModelSave. A CARD item counts toward the bike or item named by `TargetID`/`TargetType`.

#include "data/catalogue/Assets.h"
#include "data/records/Enums.h"

#include <cstdint>
#include <string>

namespace Pellam {

struct CustomModel {
    std::int32_t ID = 0; ///< 1 ... the list's total without gaps; lists are ordered by it
    bool Unlock = false;
    std::int32_t Price = 0; ///< in the unit of UnlockType (gold, or adverts for ADS)
    PRICE_TYPE UnlockType = PRICE_TYPE::FREE;
    std::string Name;
    MaterialRef Mat;
    CUSTOM_TYPE Type = CUSTOM_TYPE::NONE;
    TemplateRef Source; ///< the part mounted on the bike or rider
    SpriteRef Thumb;
    Colour ColorCode{1, 1, 1, 1};
    bool UnlockByAds = false;
    std::int32_t PriceAds = 0;
    std::int32_t CurrentAds = 0;
    bool UnlockByCard = false;
    std::int32_t CardId = 0;
    std::int32_t PriceCard = 0;
    bool IsFreeLuckySpinCustom = false;
    std::int32_t CurrentCard = 0;
    std::int32_t TargetID = 0;
    REWARD_TYPE TargetType = REWARD_TYPE::NONE; ///< CAR, HELMET or CHARACTER for a CARD item

    CustomModel() = default;
    explicit CustomModel(std::int32_t id) : ID(id) {}

    friend bool operator==(const CustomModel&, const CustomModel&) = default;
};

} // namespace Pellam
