#pragma once
/// ArtLibrary: every art description, read once from the content directory ("art/bikes.json",
/// riders, helmets, wheels, themes). A missing or broken file logs "[Art] file: key: reason" and
/// leaves its kind empty; lookups of an ID without a description log once and answer a default
/// look, so a content fault shows a plain model rather than nothing.

#include "art/ArtLoad.h"

#include <cstdint>
#include <set>
#include <vector>

namespace tf {
class Resources;
}

namespace Pellam {

class ArtLibrary {
public:
    /// Loads the five files through `resources` (its content directory).
    static ArtLibrary Load(const tf::Resources& resources);

    const BikeArt& Bike(std::int32_t id) const;
    const RiderArt& Rider(std::int32_t id) const;
    const HelmetArt& Helmet(std::int32_t id) const;
    const WheelArt& Wheel(std::int32_t id) const;
    const ThemeArt& Theme(THEME_NAME name) const;

    /// Whether the file gave this ID a description (the lookups above always answer).
    bool HasBike(std::int32_t id) const { return Find(bikes, id) != nullptr; }
    bool HasRider(std::int32_t id) const { return Find(riders, id) != nullptr; }
    bool HasHelmet(std::int32_t id) const { return Find(helmets, id) != nullptr; }
    bool HasWheel(std::int32_t id) const { return Find(wheels, id) != nullptr; }

    std::vector<BikeArt> bikes;
    std::vector<RiderArt> riders;
    std::vector<HelmetArt> helmets;
    std::vector<WheelArt> wheels;
    std::vector<ThemeArt> themes;
    std::vector<CatalogueError> errors; ///< one per file that failed to load

private:
    template <typename Art> static const Art* Find(const std::vector<Art>& list, std::int32_t id) {
        for (const Art& art : list)
            if (art.ID == id) return &art;
        return nullptr;
    }
    template <typename Art>
    const Art& FindOrDefault(const std::vector<Art>& list, std::int32_t id, const Art& fallback,
                             const char* kind) const;

    BikeArt defaultBike;
    RiderArt defaultRider;
    HelmetArt defaultHelmet;
    WheelArt defaultWheel;
    ThemeArt defaultTheme;
    mutable std::set<std::string> warned; ///< "kind id" already logged
};

} // namespace Pellam
