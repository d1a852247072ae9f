#pragma once
/// UpgradeItem: a self-contained upgrade curve. Values grow linearly from `valueBase` to
/// `valueMax` over `maxLevel` levels; prices grow by `priceStep` per level, scaled by `priceScale`.

#include "data/records/Enums.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Pellam {

struct UpgradeItem {
    std::string name;
    std::int32_t maxLevel = 10;
    PRICE_TYPE updateType = PRICE_TYPE::FREE;
    std::int32_t priceBase = 1000;
    std::int32_t priceStep = 100;
    float priceScale = 1;
    std::int32_t _price = 0;
    float valueBase = 250;
    float valueMax = 270;
    std::int32_t rewardPointBase = 50;

    UpgradeItem() = default;
    explicit UpgradeItem(std::string itemName) : name(std::move(itemName)) {}

    /// The value gained per level.
    float ValueStep() const { return (valueMax - valueBase) / static_cast<float>(maxLevel); }
    std::int32_t Price(std::int32_t level) const;
    std::int32_t RewardPoint(std::int32_t level) const { return level * rewardPointBase; }
    float CurrentValue(std::int32_t level) const {
        return valueBase + ValueStep() * static_cast<float>(level);
    }
    float NextValue(std::int32_t level) const {
        return valueBase + ValueStep() * static_cast<float>(level + 1);
    }
    float MaxValue() const { return valueBase + ValueStep() * static_cast<float>(maxLevel); }
    float ChangedValue(std::int32_t level) const { return NextValue(level) - CurrentValue(level); }
    bool IsMax(std::int32_t level) const { return level >= maxLevel; }

    friend bool operator==(const UpgradeItem&, const UpgradeItem&) = default;
};

} // namespace Pellam
