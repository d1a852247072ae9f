/*
 * Hands the amount to the localization singleton, so no grouping rules live here.
 */
#include "screens/widgets/NumberFormat.h"

#include "l10n/Localization.h"

namespace Pellam {

std::string FormatN0(std::int64_t value) {
    return tf::Localization::Get().FormatNumber(value);
}

} // namespace Pellam
