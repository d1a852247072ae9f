/*
 * Computes the price of an upgrade level as a straight line, rounded down to a whole number.
 */
#include "data/catalogue/UpgradeItem.h"

#include <cmath>

namespace Pellam {

std::int32_t UpgradeItem::Price(std::int32_t level) const {
    // The scale applies to the step part only: with base 1000, step 100 and scale 1.5, level 3
    // costs 1.5 * 300 + 1000 = 1450.
    const float raw = priceScale * static_cast<float>(level * priceStep) + static_cast<float>(priceBase);
    return static_cast<std::int32_t>(std::floor(raw));
}

} // namespace Pellam
