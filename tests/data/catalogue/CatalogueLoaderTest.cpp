// Loading and checking the catalogue files, and the shipped content itself.
#include "data/catalogue/CatalogueLoader.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <set>

namespace Pellam::test {
namespace {

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid and the tests share one instance.
const tf::Resources& ShippedContent() {
    static const tf::Resources resources(TRAILFLIP_SOURCE_DIR "/content");
    return resources;
}

TEST(CatalogueContentTest, ShippedFilesLoadWithoutFaults) {
    tf::Log::SetEcho(false);
    tf::LogCapture log;
    const Catalogue c = LoadCatalogue(ShippedContent());
    // The message after << is evaluated only when the check fails, which means there is at least
    // one line, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    // ASSERT rather than EXPECT, because the lines below dereference these lists and must not run
    // when one of them did not load.
    ASSERT_TRUE(c.carData && c.levelData && c.wheelData && c.decalData && c.volantData && c.colorData &&
                c.charData && c.helmetData && c.cardData);
    EXPECT_GE(c.carData->listCars.size(), 8u);
    EXPECT_GE(c.charData->listItems.size(), 6u);
    EXPECT_GE(c.helmetData->listItems.size(), 8u);
    EXPECT_GE(c.wheelData->listItems.size(), 6u);
    EXPECT_GE(c.colorData->listItems.size(), 8u);
    EXPECT_GE(c.decalData->listItems.size(), 3u);
    EXPECT_GE(c.volantData->listItems.size(), 1u);
    // Collects the distinct ways bikes are paid for. The check below needs GOLD, ADS and CARD to
    // be present and lets other price types occur as well.
    std::set<PRICE_TYPE> bikePrices;
    for (const CarModel& car : c.carData->listCars)
        bikePrices.insert(car.UnlockType);
    EXPECT_TRUE(bikePrices.contains(PRICE_TYPE::GOLD) && bikePrices.contains(PRICE_TYPE::ADS) &&
                bikePrices.contains(PRICE_TYPE::CARD));
    std::set<REWARD_TYPE> cardTargets;
    for (const CustomModel& card : c.cardData->listItems)
        cardTargets.insert(card.TargetType);
    // Equality works both ways: each of the three targets needs at least one card, and a card for
    // another kind of target would fail the test too.
    EXPECT_EQ(cardTargets, (std::set{REWARD_TYPE::CAR, REWARD_TYPE::HELMET, REWARD_TYPE::CHARACTER}));
}

TEST(CatalogueContentTest, ModesCoverEveryThemeAndNameTheirGeometry) {
    // Only the level file is parsed here, straight from its text, so the result does not depend on
    // the other catalogue files.
    const auto levels = ParseLevelData("levels", *ShippedContent().LoadText(CatalogueFiles::Levels));
    ASSERT_TRUE(levels.value);
    ASSERT_EQ(levels.value->Modes.size(), 2u);
    for (const LevelMode& mode : levels.value->Modes) {
        // The enum's number and the ID must agree, because saved level entries are matched to
        // their mode through the enum value.
        EXPECT_EQ(static_cast<int>(mode.Mode), mode.ID);
        EXPECT_GE(mode.levels.size(), 12u);
        std::set<THEME_NAME> themes;
        for (const LevelModel& level : mode.levels) {
            themes.insert(level.Theme);
            // The geometry path follows from the two IDs: level 7 of mode 1 must name
            // "Levels/Mode1/Level7". Renumbering a level therefore means changing its path as
            // well.
            EXPECT_EQ(level.TerrainData,
                      "Levels/Mode" + std::to_string(mode.ID) + "/Level" + std::to_string(level.ID));
        }
        // The set drops repeats, so its size is the number of different themes in this mode,
        // however many levels share one.
        EXPECT_EQ(themes.size(), 5u) << mode.Name;
    }
}

// One faulty text and the error it must cause. The key is the path to the field at fault, such as
// listCars[1].ID with indexes from 0, and is empty when the fault concerns the document as a
// whole.
struct BadFile {
    const char* what;
    const char* text;
    std::string key;
    std::string reason;
};

TEST(CatalogueValidationTest, BikeFaultsNameKeyAndReason) {
    // A parse reports a single error, so a row that breaks several rules also fixes which check
    // comes first. The "int range" bike lacks Unlock too, yet its Price is reported: 3000000000 is
    // above the int32 limit of 2147483647. In "gap" the second bike has ID 3 where 2 was due, and
    // the key gives its index, 1.
    const BadFile cases[] = {
        {"syntax", R"({"listCars": [)", "", "not valid JSON"},
        {"top level", R"([1, 2])", "", "the top level must be an object"},
        {"no list", R"({})", "listCars", "missing"},
        {"unknown top key", R"({"listCars": [], "cars": 1})", "cars", "unknown key"},
        {"empty", R"({"listCars": []})", "listCars", "needs at least one entry"},
        {"unknown field", R"({"listCars": [{"ID": 1, "Unlock": true, "Prize": 3}]})", "listCars[0].Prize",
         "unknown key"},
        {"missing id", R"({"listCars": [{"Unlock": true}]})", "listCars[0].ID", "missing"},
        {"wrong type", R"({"listCars": [{"ID": "1"}]})", "listCars[0].ID", "expected an integer"},
        {"int range", R"({"listCars": [{"ID": 1, "Price": 3000000000}]})", "listCars[0].Price",
         "out of the int32 range"},
        {"gap", R"({"listCars": [{"ID": 1, "Unlock": true}, {"ID": 3}]})", "listCars[1].ID",
         "expected 2 (IDs run 1, 2, ... in order), found 3"},
        {"first locked", R"({"listCars": [{"ID": 1}]})", "listCars[0].Unlock",
         "the first entry must be unlocked"},
        {"enum name", R"({"listCars": [{"ID": 1, "Unlock": true, "UnlockType": "COINS"}]})",
         "listCars[0].UnlockType", "unknown name \"COINS\""},
        {"enum number", R"({"listCars": [{"ID": 1, "Unlock": true, "UnlockType": 9}]})",
         "listCars[0].UnlockType", "no such value 9"},
        {"free gold", R"({"listCars": [{"ID": 1, "Unlock": true, "UnlockType": "GOLD"}]})",
         "listCars[0].Price", "a GOLD price must be above 0"},
        {"card price", R"({"listCars": [{"ID": 1, "Unlock": true, "UnlockType": "CARD", "PriceCard": 5}]})",
         "listCars[0].PriceCard", "a CARD bike or item needs UnlockByCard and a PriceCard above 0"},
    };
    for (const BadFile& c : cases) {
        const auto result = ParseCarData("catalogue/bikes.json", c.text);
        // A faulty file gives no value at all, not a list with the bad entry skipped.
        EXPECT_FALSE(result.value) << c.what;
        ASSERT_TRUE(result.error) << c.what;
        // The whole error is compared, including the file name, which must be the one handed to
        // the parser.
        EXPECT_EQ(*result.error, (CatalogueError{"catalogue/bikes.json", c.key, c.reason})) << c.what;
    }
}

TEST(CatalogueValidationTest, ItemAndLevelFaults) {
    // Here the caller also says which item type it expects, since ParseCustomData serves the lists
    // of several types.
    struct Case {
        const char* text;
        CUSTOM_TYPE type;
        std::string key, reason;
    };
    // The first row is a sound WHEEL list read as HELMET, so the file's own type must agree with
    // the caller's. The second has the right list type but a COLOR item inside it. In the last row
    // the third colour part is 2, outside 0..1.
    const Case items[] = {
        {R"({"type": "WHEEL", "listItems": [{"ID": 1, "Unlock": true}]})", CUSTOM_TYPE::HELMET, "type",
         "expected HELMET"},
        {R"({"type": "WHEEL", "listItems": [{"ID": 1, "Unlock": true, "Type": "COLOR"}]})",
         CUSTOM_TYPE::WHEEL, "listItems[0].Type", "the list holds WHEEL items"},
        {R"({"type": "CARD", "listItems": [{"ID": 1, "TargetType": "WHEEL", "TargetID": 2}]})",
         CUSTOM_TYPE::CARD, "listItems[0].TargetType", "a card counts toward a CAR, HELMET or CHARACTER"},
        {R"({"type": "COLOR", "listItems": [{"ID": 1, "Unlock": true, "ColorCode": [1, 0, 2, 1]}]})",
         CUSTOM_TYPE::COLOR, "listItems[0].ColorCode", "colour parts must be numbers in 0..1"},
    };
    for (const Case& c : items) {
        const auto result = ParseCustomData("items.json", c.text, c.type);
        ASSERT_TRUE(result.error) << c.text;
        EXPECT_EQ(result.error->key, c.key) << c.text;
        EXPECT_EQ(result.error->reason, c.reason) << c.text;
    }
    // These rows rely on the order of checks as well. "geometry", "par time" and "theme" also
    // leave out Unlock, and "mode number" has an empty level list, but each must report its own
    // fault first. In "order" a list starting at ID 2 is not what is reported; the fault is at
    // index 1, where ID 1 follows 2.
    const BadFile levels[] = {
        {"mode number", R"({"Modes": [{"ID": 1, "Mode": 2, "levels": []}]})", "Modes[0].Mode",
         "must equal the mode's ID"},
        {"no levels", R"({"Modes": [{"ID": 1, "levels": []}]})", "Modes[0].levels",
         "needs at least one level"},
        {"order",
         R"({"Modes": [{"ID": 1, "levels": [{"ID": 2, "BaseTime": 5, "TerrainData": "a", "Unlock": true},
                                            {"ID": 1, "BaseTime": 5, "TerrainData": "b"}]}]})",
         "Modes[0].levels[1].ID", "level IDs must ascend in play order"},
        {"geometry", R"({"Modes": [{"ID": 1, "levels": [{"ID": 1, "BaseTime": 5}]}]})",
         "Modes[0].levels[0].TerrainData", "missing"},
        {"par time", R"({"Modes": [{"ID": 1, "levels": [{"ID": 1, "TerrainData": "a"}]}]})",
         "Modes[0].levels[0].BaseTime", "must be above 0 seconds"},
        {"theme",
         R"({"Modes": [{"ID": 1, "levels": [{"ID": 1, "BaseTime": 5, "TerrainData": "a", "Theme": 0}]}]})",
         "Modes[0].levels[0].Theme", "no such value 0"},
        {"first locked",
         R"({"Modes": [{"ID": 1, "levels": [{"ID": 1, "BaseTime": 5, "TerrainData": "a"}]}]})",
         "Modes[0].levels[0].Unlock", "the first entry must be unlocked"},
    };
    for (const BadFile& c : levels) {
        const auto result = ParseLevelData("levels.json", c.text);
        ASSERT_TRUE(result.error) << c.what;
        EXPECT_EQ(*result.error, (CatalogueError{"levels.json", c.key, c.reason})) << c.what;
    }
}

TEST(CatalogueValidationTest, OmittedFieldsTakeTheirModeAndTheDefaults) {
    // The first level leaves out Theme and the second leaves out Unlock; neither gives a Mode or a
    // Scene. What the parser fills in is therefore visible field by field.
    const auto result = ParseLevelData("levels.json", R"({"Modes": [{"ID": 1, "Name": "Trail", "levels": [
        {"ID": 1, "BaseTime": 40, "TerrainData": "Levels/Mode1/Level1", "Unlock": true},
        {"ID": 2, "BaseTime": 45, "TerrainData": "Levels/Mode1/Level2", "Theme": "WINTER"}]}]})");
    // Stops the test here on a fault, since result.value is dereferenced next. The error's message
    // is read only when there is an error to read.
    ASSERT_FALSE(result.error) << result.error->Message();
    const LevelMode& mode = result.value->Modes.at(0);
    EXPECT_EQ(mode.Mode, LEVEL_MODE::MODERN); // the mode's number, 1
    EXPECT_FALSE(mode.Unlock);
    ASSERT_EQ(mode.levels.size(), 2u);
    // A level without a Mode of its own takes the one of the mode that holds it.
    EXPECT_EQ(mode.levels[0].Mode, LEVEL_MODE::MODERN);
    EXPECT_EQ(mode.levels[0].Theme, THEME_NAME::AUTUMN);
    EXPECT_EQ(mode.levels[0].Scene, "Level City");
    EXPECT_EQ(mode.levels[1].Theme, THEME_NAME::WINTER);
    // Only the first level has to be unlocked; a later one without the key is accepted and stays
    // locked.
    EXPECT_FALSE(mode.levels[1].Unlock);

    const auto items = ParseCustomData(
        "wheels.json", R"({"type": "WHEEL", "listItems": [{"ID": 1, "Unlock": true}]})", CUSTOM_TYPE::WHEEL);
    ASSERT_TRUE(items.value);
    // An item without a Type takes the type of its list, so code that looks at a single item can
    // rely on the field.
    EXPECT_EQ(items.value->listItems.at(0).Type, CUSTOM_TYPE::WHEEL);
}

TEST(CatalogueValidationTest, BrokenReferencesDropTheFileThatHoldsThem) {
    // Built by hand with only the lists the check needs. The remaining lists stay empty, and that
    // alone must not count as a fault.
    Catalogue c;
    c.carData = CarData{{CarModel{}}};
    c.carData->listCars[0].ID = 1;
    // The bike asks for colour 4 while the colour list below holds only ID 1. The error names the
    // file with the reference, and its reason names the file where the target was sought.
    c.carData->listCars[0].BaseColor = 4;
    c.colorData = CustomData{CUSTOM_TYPE::COLOR, {CustomModel(1)}};
    auto error = CheckReferences(c);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, (CatalogueError{"catalogue/bikes.json", "listCars[0].BaseColor",
                                      "no colour with ID 4 in catalogue/colors.json"}));
    // The bike is mended first, because CheckReferences returns one error and the bike's could
    // hide the one expected from the card.
    c.carData->listCars[0].BaseColor = 1;
    CustomModel card(1);
    card.Type = CUSTOM_TYPE::CARD;
    // The target type decides which list is searched. There is no helmet list here at all, and
    // that reads the same as a list without ID 3.
    card.TargetType = REWARD_TYPE::HELMET;
    card.TargetID = 3;
    c.cardData = CustomData{CUSTOM_TYPE::CARD, {card}};
    error = CheckReferences(c);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->key, "listItems[0].TargetID");
    EXPECT_EQ(error->reason, "no entry with ID 3 in catalogue/helmets.json");
}

TEST(CatalogueValidationTest, MissingOrBadFilesAreLoggedAndLeftOut) {
    tf::Log::SetEcho(false);
    tf::LogCapture log;
    // The folder does not exist. Loading still returns a catalogue, with the lists empty and a log
    // line for each file checked below, so callers have to test a list before using it.
    const tf::Resources nowhere("/nonexistent-trailflip-content");
    const Catalogue c = LoadCatalogue(nowhere);
    EXPECT_FALSE(c.carData || c.levelData || c.colorData || c.cardData);
    EXPECT_TRUE(log.Contains("[Catalogue] catalogue/bikes.json: missing"));
    EXPECT_TRUE(log.Contains("[Catalogue] catalogue/levels.json: missing"));
}

} // namespace
} // namespace Pellam::test
