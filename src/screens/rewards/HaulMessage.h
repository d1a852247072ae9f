#pragma once
/// The toast that names what a luck game paid: "You've just received 150 gold and 2 blueprints",
/// the blueprints in the plural form their count takes in the current language.
/// Nothing to say when both are 0 (or below).

#include <optional>
#include <string>

namespace Pellam {

std::optional<std::string> HaulMessage(int gold, int blueprints);

} // namespace Pellam
