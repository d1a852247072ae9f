#include "screens/rewards/HaulMessage.h"

#include "l10n/Localization.h"

#include <fmt/format.h>

namespace Pellam {

std::optional<std::string> HaulMessage(int gold, int blueprints) {
    // Gold is a mass noun; the blueprints take the language's plural form of their count.
    if (gold > 0 && blueprints > 0)
        return fmt::format(
            fmt::runtime(tf::TrN("You've just received {0} gold and {1} blueprint",
                                 "You've just received {0} gold and {1} blueprints", blueprints)),
            gold, blueprints);
    if (gold > 0) return fmt::format(fmt::runtime(tf::Tr("You've just received {0} gold")), gold);
    if (blueprints > 0)
        return fmt::format(fmt::runtime(tf::TrN("You've just received {0} blueprint",
                                                "You've just received {0} blueprints", blueprints)),
                           blueprints);
    return std::nullopt;
}

} // namespace Pellam
