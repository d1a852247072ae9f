#pragma once
/// Loading the built-in catalogue from the JSON files under "catalogue/" in the content directory.
/// Each file is checked once, here: unknown keys, wrong types, IDs that do not run 1, 2, ...,
/// a first entry that is not unlocked, prices that cannot be paid. A bad or missing file is logged
/// with file, key and reason, and its asset is left out (the data service then skips that list).

#include "data/catalogue/CarData.h"
#include "data/catalogue/CatalogueError.h"
#include "data/catalogue/CustomData.h"
#include "data/catalogue/LevelData.h"

#include <optional>
#include <string_view>

namespace tf {
class Resources;
}

namespace Pellam {

/// Paths of the catalogue files, relative to the content directory.
namespace CatalogueFiles {
inline constexpr std::string_view Bikes = "catalogue/bikes.json";
inline constexpr std::string_view Levels = "catalogue/levels.json";
inline constexpr std::string_view Wheels = "catalogue/wheels.json";
inline constexpr std::string_view Decals = "catalogue/decals.json";
inline constexpr std::string_view Volants = "catalogue/volants.json";
inline constexpr std::string_view Colors = "catalogue/colors.json";
inline constexpr std::string_view Riders = "catalogue/riders.json";
inline constexpr std::string_view Helmets = "catalogue/helmets.json";
inline constexpr std::string_view Cards = "catalogue/cards.json";
} // namespace CatalogueFiles

/// The built-in assets; an absent one failed to load.
struct Catalogue {
    std::optional<CarData> carData;
    std::optional<LevelData> levelData;
    std::optional<CustomData> wheelData, decalData, volantData, colorData, charData, helmetData;
    std::optional<CustomData> cardData; ///< blueprint cards, read by the luck games
};

/// `file` names the source in errors; `text` is its content.
CatalogueResult<CarData> ParseCarData(std::string_view file, std::string_view text);
/// `type` is the slot the file must hold.
CatalogueResult<CustomData> ParseCustomData(std::string_view file, std::string_view text, CUSTOM_TYPE type);
CatalogueResult<LevelData> ParseLevelData(std::string_view file, std::string_view text);

/// Faults between files: a card whose target does not exist, a bike whose BaseColor names no colour.
std::optional<CatalogueError> CheckReferences(const Catalogue& catalogue);

/// Loads every file; logs "[Catalogue] " + the fault for each one left out. A failed reference
/// check leaves out the file that holds the reference.
Catalogue LoadCatalogue(const tf::Resources& resources);

} // namespace Pellam
