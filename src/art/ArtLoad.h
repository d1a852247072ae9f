#pragma once
/// Parsing of the art files (content/art/*.json) into their definition structs. Every value has a
/// default; a fault stops the file and names the file, the key path and the reason. `file` is the
/// name used in messages.

#include "art/BikeArt.h"
#include "art/HelmetArt.h"
#include "art/RiderArt.h"
#include "art/ThemeArt.h"
#include "art/WheelArt.h"
#include "data/catalogue/CatalogueError.h"

#include <string>
#include <string_view>
#include <vector>

namespace Pellam {

CatalogueResult<std::vector<BikeArt>> ParseBikeArt(std::string_view text, const std::string& file);
CatalogueResult<std::vector<RiderArt>> ParseRiderArt(std::string_view text, const std::string& file);
CatalogueResult<std::vector<HelmetArt>> ParseHelmetArt(std::string_view text, const std::string& file);
CatalogueResult<std::vector<WheelArt>> ParseWheelArt(std::string_view text, const std::string& file);
CatalogueResult<std::vector<ThemeArt>> ParseThemeArt(std::string_view text, const std::string& file);

} // namespace Pellam
