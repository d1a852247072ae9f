/*
 * Turns the JSON text of one catalogue file into records and checks them against the rules the
 * game relies on. Each Parse function makes one FaultSink and passes it down through ReadList to
 * the record readers, which report faults to it with the path of the key. Checks on single fields
 * run in the readers, and checks across a list run once the list is read. Result then returns
 * either the whole value or the fault, so a partly read list does not get out. References to other
 * files are left to CheckReferences.
 */
#include "data/catalogue/CatalogueLoader.h"

#include "data/catalogue/JsonFields.h"

#include <fmt/format.h>

namespace Pellam {
namespace {

using nlohmann::json;

// Builds the path of an entry for fault messages: "listCars" and 2 give "listCars[2]", to which a
// field name can be added.
std::string Index(std::string_view list, std::size_t i) {
    return fmt::format("{}[{}]", list, i);
}

// --- records -----------------------------------------------------------------------------------

template <typename Model> void ReadPrices(JsonFields& f, Model& m) {
    // Bikes and items both come through here, so a field added to this list must exist under the
    // same name in CarModel and CustomModel.
    f.Read("Unlock", m.Unlock);
    f.Read("Price", m.Price);
    f.Read("UnlockType", m.UnlockType);
    f.Read("UnlockByAds", m.UnlockByAds);
    f.Read("PriceAds", m.PriceAds);
    f.Read("CurrentAds", m.CurrentAds);
    f.Read("UnlockByCard", m.UnlockByCard);
    f.Read("CardId", m.CardId);
    f.Read("PriceCard", m.PriceCard);
    f.Read("CurrentCard", m.CurrentCard);
    f.Read("IsFreeLuckySpinCustom", m.IsFreeLuckySpinCustom);
}

/// A price must be payable in the unit its UnlockType names.
template <typename Model> void CheckPrices(JsonFields& f, const Model& m) {
    if (m.Price < 0) f.Fail("Price", "must not be negative");
    if (m.PriceAds < 0) f.Fail("PriceAds", "must not be negative");
    if (m.PriceCard < 0) f.Fail("PriceCard", "must not be negative");
    // A Price of 0 gets past the check for negatives but could not be charged as gold, so here it
    // must be at least 1.
    if (m.UnlockType == PRICE_TYPE::GOLD && m.Price <= 0) f.Fail("Price", "a GOLD price must be above 0");
    // For ADS the number of adverts is in Price; PriceAds is a separate number and may stay 0
    // here.
    if (m.UnlockType == PRICE_TYPE::ADS && m.Price <= 0)
        f.Fail("Price", "an ADS price (adverts) must be above 0");
    // Both halves are needed: a PriceCard of 10 with UnlockByCard false fails, and so does
    // UnlockByCard true with a PriceCard of 0.
    if (m.UnlockType == PRICE_TYPE::CARD && (!m.UnlockByCard || m.PriceCard <= 0))
        f.Fail("PriceCard", "a CARD bike or item needs UnlockByCard and a PriceCard above 0");
}

CarModel ReadCar(const json& object, const std::string& path, FaultSink& sink) {
    JsonFields f(object, path, sink);
    CarModel car;
    f.Require("ID");
    f.Read("ID", car.ID);
    ReadPrices(f, car);
    f.Read("Name", car.Name);
    f.Read("Source", car.Source);
    f.Read("CarGhost", car.CarGhost);
    f.Read("BaseColor", car.BaseColor);
    f.Read("CurrentColor", car.CurrentColor);
    f.Read("Thumb", car.Thumb);
    f.Read("Description", car.Description);
    f.Read("Mass", car.Mass);
    f.Finish();
    CheckPrices(f, car);
    // 0 is allowed and means no base colour; CheckBaseColors looks up only values above 0.
    if (car.BaseColor < 0) f.Fail("BaseColor", "must not be negative");
    return car;
}

CustomModel ReadItem(const json& object, const std::string& path, FaultSink& sink, CUSTOM_TYPE type) {
    JsonFields f(object, path, sink);
    CustomModel item;
    // The slot's type is the starting value, as the Type key is not required. A Type that is read
    // must still match the slot, which is checked below.
    item.Type = type;
    f.Require("ID");
    f.Read("ID", item.ID);
    ReadPrices(f, item);
    f.Read("Name", item.Name);
    f.Read("Mat", item.Mat);
    f.Read("Type", item.Type);
    f.Read("Source", item.Source);
    f.Read("Thumb", item.Thumb);
    f.Read("ColorCode", item.ColorCode);
    f.Read("TargetID", item.TargetID);
    f.Read("TargetType", item.TargetType);
    f.Finish();
    CheckPrices(f, item);
    if (item.Type != type) f.Fail("Type", fmt::format("the list holds {} items", NameOf(type)));
    // Worked out for every item but enforced only for cards; for other items the target fields are
    // not checked.
    const bool target = item.TargetType == REWARD_TYPE::CAR || item.TargetType == REWARD_TYPE::HELMET ||
                        item.TargetType == REWARD_TYPE::CHARACTER;
    if (type == CUSTOM_TYPE::CARD && !target)
        f.Fail("TargetType", "a card counts toward a CAR, HELMET or CHARACTER");
    // Only the range can be tested here, because the targets are in other files. Whether the ID
    // exists is checked by CheckCards after all files are loaded.
    if (type == CUSTOM_TYPE::CARD && item.TargetID <= 0)
        f.Fail("TargetID", "a card needs the ID it counts toward");
    return item;
}

LevelModel ReadLevel(const json& object, const std::string& path, FaultSink& sink, LEVEL_MODE mode) {
    JsonFields f(object, path, sink);
    LevelModel level;
    // Starts as the mode of the enclosing list, so a level need not repeat it, and one that names
    // a different mode is a fault.
    level.Mode = mode;
    f.Require("ID");
    f.Read("ID", level.ID);
    f.Read("Name", level.Name);
    f.Read("Mode", level.Mode);
    f.Read("Source", level.Source);
    f.Read("BaseGold", level.BaseGold);
    f.Read("BaseTime", level.BaseTime);
    f.Read("Unlock", level.Unlock);
    f.Read("Current", level.Current);
    f.Read("Scene", level.Scene);
    f.Read("Mat", level.Mat);
    f.Read("Theme", level.Theme);
    f.Require("TerrainData");
    f.Read("TerrainData", level.TerrainData);
    f.Read("Time", level.Time);
    f.Read("Coin", level.Coin);
    f.Read("BestTime", level.BestTime);
    f.Read("Star", level.Star);
    f.Read("FirstTime", level.FirstTime);
    f.Finish();
    if (level.Mode != mode) f.Fail("Mode", "differs from the Mode of its mode");
    if (level.BaseGold < 0) f.Fail("BaseGold", "must not be negative");
    // BaseTime must be above 0, whereas a BaseGold of 0 is accepted.
    if (level.BaseTime <= 0) f.Fail("BaseTime", "must be above 0 seconds");
    if (level.TerrainData.empty()) f.Fail("TerrainData", "must name the level content");
    return level;
}

// --- lists -------------------------------------------------------------------------------------

/// Browsing and progression count on IDs 1, 2, ... in list order.
template <typename Entry>
void CheckIds(const std::vector<Entry>& entries, std::string_view list, FaultSink& sink) {
    // Stops at the first entry out of step, since a single gap shifts all that follow. With IDs 1,
    // 2, 4 the entry at index 2 is reported as expected 3, found 4. An empty list passes.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].ID != static_cast<std::int32_t>(i + 1))
            return sink.Fail(
                Index(list, i) + ".ID",
                fmt::format("expected {} (IDs run 1, 2, ... in order), found {}", i + 1, entries[i].ID));
}

/// A new player starts on the first entry, so it has to be open.
template <typename Entry>
void CheckFirstUnlocked(const std::vector<Entry>& entries, std::string_view list, FaultSink& sink) {
    // Has to return before front() is called, which is undefined on an empty vector.
    if (entries.empty()) return sink.Fail(std::string(list), "needs at least one entry");
    if (!entries.front().Unlock) sink.Fail(Index(list, 0) + ".Unlock", "the first entry must be unlocked");
}

template <typename Entry, typename ReadEntry>
std::vector<Entry> ReadList(const json& array, std::string_view list, ReadEntry read, FaultSink& sink) {
    std::vector<Entry> entries;
    // Reading stops once the sink holds a fault, so the list returned may be short. Callers must
    // end in Result, which discards it in that case.
    for (std::size_t i = 0; i < array.size() && !sink.Failed(); ++i) {
        if (!array[i].is_object())
            sink.Fail(Index(list, i), "expected an object");
        else
            entries.push_back(read(array[i], Index(list, i)));
    }
    return entries;
}

LevelMode ReadMode(const json& object, const std::string& path, FaultSink& sink) {
    JsonFields f(object, path, sink);
    LevelMode mode;
    f.Require("ID");
    f.Read("ID", mode.ID);
    // The ID doubles as the LEVEL_MODE value, so a mode without a Mode key takes it from its ID.
    // It must be set before Mode is read, or it would overwrite what the file says.
    mode.Mode = static_cast<LEVEL_MODE>(mode.ID);
    f.Read("Name", mode.Name);
    f.Read("Unlock", mode.Unlock);
    f.Read("Mode", mode.Mode);
    const json* levels = f.Array("levels", true);
    f.Finish();
    if (static_cast<std::int32_t>(mode.Mode) != mode.ID) f.Fail("Mode", "must equal the mode's ID");
    // Leaves before the levels are read if the array is absent or the mode itself has a fault, as
    // the levels are checked against mode.Mode.
    if (!levels || sink.Failed()) return mode;
    const std::string list = path + ".levels";
    auto read = [&](const json& o, const std::string& p) { return ReadLevel(o, p, sink, mode.Mode); };
    mode.levels = ReadList<LevelModel>(*levels, list, read, sink);
    if (mode.levels.empty()) sink.Fail(list, "needs at least one level");
    // Level IDs only have to rise, unlike those CheckIds covers: 1, 3, 7 passes, while 3, 3 or 5,
    // 4 fails. Starting at 1 gives each level a predecessor to compare with.
    for (std::size_t i = 1; i < mode.levels.size(); ++i)
        if (mode.levels[i].ID <= mode.levels[i - 1].ID)
            sink.Fail(Index(list, i) + ".ID", "level IDs must ascend in play order");
    return mode;
}

// Sets exactly one of value and error. Callers move their data in, and on a fault it is dropped
// here.
template <typename T> CatalogueResult<T> Result(T value, const FaultSink& sink) {
    if (sink.Failed()) return {std::nullopt, sink.Fault()};
    return {std::move(value), std::nullopt};
}

} // namespace

CatalogueResult<CarData> ParseCarData(std::string_view file, std::string_view text) {
    FaultSink sink{std::string(file)};
    CarData data;
    if (auto root = ParseObject(text, sink)) {
        JsonFields f(*root, "", sink);
        const json* cars = f.Array("listCars", true);
        f.Finish();
        // The list is read only if the top level had no fault, because a null array must not be
        // dereferenced.
        if (cars && !sink.Failed()) {
            auto read = [&](const json& o, const std::string& p) { return ReadCar(o, p, sink); };
            data.listCars = ReadList<CarModel>(*cars, "listCars", read, sink);
            CheckIds(data.listCars, "listCars", sink);
            CheckFirstUnlocked(data.listCars, "listCars", sink);
        }
    }
    return Result(std::move(data), sink);
}

CatalogueResult<CustomData> ParseCustomData(std::string_view file, std::string_view text, CUSTOM_TYPE type) {
    FaultSink sink{std::string(file)};
    CustomData data;
    if (auto root = ParseObject(text, sink)) {
        JsonFields f(*root, "", sink);
        f.Require("type");
        f.Read("type", data.type);
        const json* items = f.Array("listItems", true);
        f.Finish();
        // Compared before any item is read, so a file in the wrong slot is reported once by its
        // own type, not through its first item.
        if (!sink.Failed() && data.type != type) f.Fail("type", fmt::format("expected {}", NameOf(type)));
        if (items && !sink.Failed()) {
            auto read = [&](const json& o, const std::string& p) { return ReadItem(o, p, sink, type); };
            data.listItems = ReadList<CustomModel>(*items, "listItems", read, sink);
            CheckIds(data.listItems, "listItems", sink);
            // Cards may all be locked, and their list may even be empty, since the check for at
            // least one entry is part of CheckFirstUnlocked.
            if (type != CUSTOM_TYPE::CARD) CheckFirstUnlocked(data.listItems, "listItems", sink);
        }
    }
    return Result(std::move(data), sink);
}

CatalogueResult<LevelData> ParseLevelData(std::string_view file, std::string_view text) {
    FaultSink sink{std::string(file)};
    LevelData data;
    if (auto root = ParseObject(text, sink)) {
        JsonFields f(*root, "", sink);
        const json* modes = f.Array("Modes", true);
        f.Finish();
        if (modes && !sink.Failed()) {
            auto read = [&](const json& o, const std::string& p) { return ReadMode(o, p, sink); };
            data.Modes = ReadList<LevelMode>(*modes, "Modes", read, sink);
            CheckIds(data.Modes, "Modes", sink);
            // Tested before front() is used below, as CheckIds accepts an empty list.
            if (data.Modes.empty())
                sink.Fail("Modes", "needs at least one mode");
            else if (!sink.Failed())
                CheckFirstUnlocked(data.Modes.front().levels, "Modes[0].levels", sink);
        }
    }
    return Result(std::move(data), sink);
}

} // namespace Pellam
