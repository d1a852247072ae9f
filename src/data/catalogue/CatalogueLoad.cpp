/*
 * Reads the catalogue files, parses each into its own slot and then checks the references between
 * them. A file that is missing or faulty is logged and leaves its slot empty, while the others
 * still load. The reference checks need all the slots filled first, and they drop the list that
 * holds a bad reference until none is found.
 */
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <fmt/format.h>

namespace Pellam {
namespace {

void LogFault(const CatalogueError& error) {
    tf::Log::Error("[Catalogue] " + error.Message());
}

// Gives the parsed value, or nothing after logging why. `parse` is called with the file name and
// its text, and must return a CatalogueResult<T>.
template <typename T, typename Parse>
std::optional<T> LoadFile(const tf::Resources& resources, std::string_view file, Parse parse) {
    const std::optional<std::string> text = resources.LoadText(file);
    if (!text) {
        LogFault({std::string(file), "", "missing"});
        return std::nullopt;
    }
    CatalogueResult<T> result = parse(file, *text);
    if (result.error) LogFault(*result.error);
    return std::move(result.value);
}

std::optional<CustomData> LoadItems(const tf::Resources& resources, std::string_view file, CUSTOM_TYPE type) {
    // Binds the slot's type, so that ParseCustomData fits the two-argument call in LoadFile.
    auto parse = [type](std::string_view f, std::string_view text) { return ParseCustomData(f, text, type); };
    return LoadFile<CustomData>(resources, file, parse);
}

std::optional<CatalogueError> CheckCards(const Catalogue& c) {
    if (!c.cardData) return std::nullopt;
    const auto& cards = c.cardData->listItems;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const CustomModel& card = cards[i];
        bool found = false;
        std::string_view list;
        if (card.TargetType == REWARD_TYPE::CAR) {
            list = CatalogueFiles::Bikes;
            // A bike list that failed to load counts as a missing target, so a card that points
            // into it is a fault too.
            found = c.carData && c.carData->Find(card.TargetID);
        } else if (card.TargetType == REWARD_TYPE::HELMET) {
            list = CatalogueFiles::Helmets;
            found = c.helmetData && c.helmetData->GetCustom(card.TargetID);
        } else {
            // Only riders are left here, since ParseCustomData rejects a card whose target is not
            // a CAR, HELMET or CHARACTER.
            list = CatalogueFiles::Riders;
            found = c.charData && c.charData->GetCustom(card.TargetID);
        }
        if (!found)
            return CatalogueError{std::string(CatalogueFiles::Cards),
                                  fmt::format("listItems[{}].TargetID", i),
                                  fmt::format("no entry with ID {} in {}", card.TargetID, list)};
    }
    return std::nullopt;
}

std::optional<CatalogueError> CheckBaseColors(const Catalogue& c) {
    // Without a colour list there is nothing to compare with, so the bikes are kept. CheckCards
    // differs: there an absent target list fails the card.
    if (!c.carData || !c.colorData) return std::nullopt;
    const auto& cars = c.carData->listCars;
    // A BaseColor of 0 names no colour and is skipped.
    for (std::size_t i = 0; i < cars.size(); ++i)
        if (cars[i].BaseColor > 0 && !c.colorData->GetCustom(cars[i].BaseColor))
            return CatalogueError{
                std::string(CatalogueFiles::Bikes), fmt::format("listCars[{}].BaseColor", i),
                fmt::format("no colour with ID {} in {}", cars[i].BaseColor, CatalogueFiles::Colors)};
    return std::nullopt;
}

} // namespace

std::optional<CatalogueError> CheckReferences(const Catalogue& catalogue) {
    if (auto error = CheckBaseColors(catalogue)) return error;
    return CheckCards(catalogue);
}

Catalogue LoadCatalogue(const tf::Resources& resources) {
    Catalogue c;
    c.carData = LoadFile<CarData>(resources, CatalogueFiles::Bikes, ParseCarData);
    c.levelData = LoadFile<LevelData>(resources, CatalogueFiles::Levels, ParseLevelData);
    c.wheelData = LoadItems(resources, CatalogueFiles::Wheels, CUSTOM_TYPE::WHEEL);
    c.decalData = LoadItems(resources, CatalogueFiles::Decals, CUSTOM_TYPE::DECAL);
    c.volantData = LoadItems(resources, CatalogueFiles::Volants, CUSTOM_TYPE::VOLANT);
    c.colorData = LoadItems(resources, CatalogueFiles::Colors, CUSTOM_TYPE::COLOR);
    c.charData = LoadItems(resources, CatalogueFiles::Riders, CUSTOM_TYPE::CHARACTER);
    c.helmetData = LoadItems(resources, CatalogueFiles::Helmets, CUSTOM_TYPE::HELMET);
    c.cardData = LoadItems(resources, CatalogueFiles::Cards, CUSTOM_TYPE::CARD);
    // Dropping the bikes can break the cards that point at them, so check again after each drop.
    while (auto error = CheckReferences(c)) {
        // Each pass empties the list its fault came from, and an empty slot passes its own check,
        // so the loop ends after two drops at most. For example, a bad BaseColor drops the bikes,
        // then a card for a CAR finds no target and the cards go too.
        LogFault(*error);
        // Any file other than the bikes leads to dropping the cards. A new reference check that
        // names a third file needs its own branch, or its fault would come back on every pass and
        // the loop would not end.
        if (error->file == CatalogueFiles::Bikes)
            c.carData.reset();
        else
            c.cardData.reset();
    }
    return c;
}

} // namespace Pellam
