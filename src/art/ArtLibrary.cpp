/*
 * Loads each kind of art into its own list and answers lookups from these lists or from a default
 * member. The files are independent, so a fault in one is logged and added to `errors` while the
 * others still load. Lookups return references into the library, which hold only while it exists
 * and its lists are not changed.
 */
#include "art/ArtLibrary.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <fmt/format.h>

namespace Pellam {
namespace {

template <typename Art, typename Parse>
void LoadFile(const tf::Resources& resources, const std::string& file, Parse parse, std::vector<Art>& out,
              std::vector<CatalogueError>& errors) {
    const std::optional<std::string> text = resources.LoadText(file);
    // A missing file is given the same form as a parse fault, so both are logged and collected
    // below. A result without a value must carry an error, which is read unchecked.
    CatalogueResult<std::vector<Art>> result =
        text ? parse(*text, file)
             : CatalogueResult<std::vector<Art>>{std::nullopt, CatalogueError{file, "", "missing"}};
    if (result.value) {
        out = std::move(*result.value);
        return;
    }
    tf::Log::Error("[Art] " + result.error->Message());
    errors.push_back(*result.error);
}

} // namespace

ArtLibrary ArtLibrary::Load(const tf::Resources& resources) {
    ArtLibrary library;
    LoadFile(resources, "art/bikes.json", ParseBikeArt, library.bikes, library.errors);
    LoadFile(resources, "art/riders.json", ParseRiderArt, library.riders, library.errors);
    LoadFile(resources, "art/helmets.json", ParseHelmetArt, library.helmets, library.errors);
    LoadFile(resources, "art/wheels.json", ParseWheelArt, library.wheels, library.errors);
    LoadFile(resources, "art/themes.json", ParseThemeArt, library.themes, library.errors);
    return library;
}

template <typename Art>
const Art& ArtLibrary::FindOrDefault(const std::vector<Art>& list, std::int32_t id, const Art& fallback,
                                     const char* kind) const {
    if (const Art* art = Find(list, id)) return *art;
    // insert() reports true only for a new entry, so "bike 7" is logged at its first lookup and
    // not again, while "rider 7" counts separately.
    if (warned.insert(fmt::format("{} {}", kind, id)).second)
        tf::Log::Warning(fmt::format("[Art] no {} look for ID {}; using a plain one", kind, id));
    return fallback;
}

const BikeArt& ArtLibrary::Bike(std::int32_t id) const {
    return FindOrDefault(bikes, id, defaultBike, "bike");
}
const RiderArt& ArtLibrary::Rider(std::int32_t id) const {
    return FindOrDefault(riders, id, defaultRider, "rider");
}
const HelmetArt& ArtLibrary::Helmet(std::int32_t id) const {
    return FindOrDefault(helmets, id, defaultHelmet, "helmet");
}
const WheelArt& ArtLibrary::Wheel(std::int32_t id) const {
    return FindOrDefault(wheels, id, defaultWheel, "wheel");
}

// Themes are matched by `name` instead of an ID, so Find does not serve here. If two entries share
// a name, the first in the file wins.
const ThemeArt& ArtLibrary::Theme(THEME_NAME name) const {
    for (const ThemeArt& theme : themes)
        if (theme.name == name) return theme;
    if (warned.insert(fmt::format("theme {}", static_cast<int>(name))).second)
        tf::Log::Warning(
            fmt::format("[Art] no palette for theme {}; using a plain one", static_cast<int>(name)));
    return defaultTheme;
}

} // namespace Pellam
