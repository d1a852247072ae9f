/*
 * Checks the real art content against the catalogue, then feeds the art parsers small JSON texts
 * to pin down their faults and defaults. The ArtContent tests share one library and one catalogue,
 * loaded once for the suite and only read, so they can run in any order. The fallback test loads
 * its own library from an empty folder. The ArtParse tests touch no files: each passes a text and
 * a made-up file name straight to a parser and looks at the value or error that comes back.
 */
#include "art/ArtJson.h"
#include "art/ArtLibrary.h"
#include "data/catalogue/CatalogueLoader.h"
#include "data/catalogue/EnumNames.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

const std::string kContent = std::string(TRAILFLIP_SOURCE_DIR) + "/content";

class ArtContent : public ::testing::Test {
protected:
    // Runs once before the first ArtContent test. Raw static pointers let the objects be built
    // here, not during static initialisation, and freed in TearDownTestSuite.
    static void SetUpTestSuite() {
        // Declared before the loads so that their log lines are captured. Faults in the art files
        // still come to light, because the library keeps them in its errors list.
        tf::LogCapture quiet;
        tf::Resources resources(kContent);
        library = new ArtLibrary(ArtLibrary::Load(resources));
        catalogue = new Catalogue(LoadCatalogue(resources));
    }
    static void TearDownTestSuite() {
        delete library;
        delete catalogue;
    }
    static ArtLibrary* library;
    static Catalogue* catalogue;
};
ArtLibrary* ArtContent::library = nullptr;
Catalogue* ArtContent::catalogue = nullptr;

TEST_F(ArtContent, EveryFileLoads) {
    // ADD_FAILURE doesn't stop the test, so one run reports every faulty file. Catalogue errors
    // aren't looked at here; the next test only insists that its four lists exist.
    for (const CatalogueError& error : library->errors)
        ADD_FAILURE() << error.Message();
}

TEST_F(ArtContent, EveryCatalogueBikeAndItemHasALook) {
    // Has to be an ASSERT: the loops below dereference all four pointers.
    ASSERT_TRUE(catalogue->carData && catalogue->charData && catalogue->helmetData && catalogue->wheelData);
    for (const CarModel& car : catalogue->carData->listCars)
        EXPECT_TRUE(library->HasBike(car.ID)) << "bike " << car.ID << " " << car.Name;
    for (const CustomModel& item : catalogue->charData->listItems)
        EXPECT_TRUE(library->HasRider(item.ID)) << "rider " << item.ID << " " << item.Name;
    for (const CustomModel& item : catalogue->helmetData->listItems)
        EXPECT_TRUE(library->HasHelmet(item.ID)) << "helmet " << item.ID << " " << item.Name;
    for (const CustomModel& item : catalogue->wheelData->listItems)
        EXPECT_TRUE(library->HasWheel(item.ID)) << "wheel " << item.ID << " " << item.Name;
}

TEST_F(ArtContent, EveryThemeHasItsOwnOpaquePalette) {
    // Equal counts plus a successful lookup for each name leave no room for a surplus or repeated
    // theme.
    ASSERT_EQ(library->themes.size(), std::size(ThemeNames));
    for (const EnumName<THEME_NAME>& name : ThemeNames) {
        const ThemeArt& theme = library->Theme(name.value);
        SCOPED_TRACE(std::string(name.name));
        // Theme() returns a fallback palette instead of failing, and that palette is named AUTUMN,
        // as the next test shows. Comparing names therefore exposes a missing entry for any other
        // theme.
        EXPECT_EQ(theme.name, name.value) << "not the plain fallback";
        // Guards the front() call below, which is undefined on an empty list. Only the first leaf
        // colour is tested for opacity.
        ASSERT_FALSE(theme.leaves.empty());
        for (Rgba c : {theme.groundTop, theme.groundSide, theme.skyTop, theme.skyBottom, theme.trunk,
                       theme.leaves.front(), theme.grass, theme.accent})
            EXPECT_EQ(c.a, 1.0f);
        EXPECT_NE(theme.skyTop, theme.skyBottom) << "a gradient, not a flat sky";
        EXPECT_NE(theme.groundTop, theme.groundSide);
    }
}

TEST(ArtLibrary, MissingFilesAreLoggedAndLookupsFallBack) {
    const std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) / "art-empty-content";
    // Succeeds as well when the folder is left over from an earlier run.
    std::filesystem::create_directories(empty);
    tf::LogCapture log;
    const ArtLibrary library = ArtLibrary::Load(tf::Resources(empty.string()));
    EXPECT_EQ(library.errors.size(), 5u);
    EXPECT_TRUE(log.Contains("[Art] art/bikes.json: missing"));
    EXPECT_FALSE(library.HasBike(1));
    EXPECT_EQ(library.Bike(1).parts.size(), 0u) << "a plain bike";
    EXPECT_EQ(library.Theme(THEME_NAME::GEM).name, THEME_NAME::AUTUMN) << "the plain palette";
    // A second lookup of the same missing ID, after the one inside the EXPECT above. If each
    // lookup logged, the count below would be 2.
    library.Bike(1);
    const auto warnings = std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
        return line.find("no bike look for ID 1") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1) << "a missing look is logged once";
}

// One faulty text and the error it must give. The key has to match exactly, while the reason need
// only contain the given words, so messages can be reworded around them. The char pointers own
// nothing, so the strings behind them must outlive the table.
struct BadFile {
    const char* what;
    std::function<std::optional<CatalogueError>(std::string_view)> parse;
    const char* text;
    const char* key;
    const char* reason; ///< part of the reason
};

// Wraps a parser so that parsers with different result types fit one table: the value is dropped
// and only the error kept. The fixed file name is the one the loop expects to find in each error.
template <typename Parse> std::function<std::optional<CatalogueError>(std::string_view)> Errors(Parse parse) {
    return [parse](std::string_view text) { return parse(text, "art/test.json").error; };
}

// Used as a printf format, so its only percent sign must be the %s that takes the part.
const char* kPart = R"({"bikes": [{"ID": 1, "parts": [%s]}]})";

// Puts one part into an otherwise valid bike, so its faults show up under bikes[0].parts[0]. Text
// beyond the buffer is cut off by snprintf, which would turn the intended fault into a syntax
// error; keep parts short.
std::string WithPart(const char* part) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, kPart, part);
    return buffer;
}

TEST(ArtParse, FaultsNameFileKeyAndReason) {
    const auto bikes = Errors(ParseBikeArt);
    // These strings are named locals because the table stores their c_str() pointers, which must
    // stay valid until the loop ends.
    const std::string unknownShape = WithPart(R"({"shape": "blob"})");
    // The outline turns left at (1,0), with a cross product of 0.2, but right at (0.2,0.2), with
    // -0.6. The mixed signs make it concave.
    const std::string concave = WithPart(R"({"shape": "prism", "points": [[0,0],[1,0],[0.2,0.2],[0,1]]})");
    const std::string paintedFork = WithPart(R"({"shape": "box", "group": "fork", "color": "paint"})");
    const std::string badColour = WithPart(R"({"shape": "box", "color": "#12345"})");
    const std::string flatBox = WithPart(R"({"shape": "box", "size": [0.1, 0, 0.1]})");
    const std::string extraKey = WithPart(R"({"shape": "box", "radius": 0.1})");
    const std::string sameEnds = WithPart(R"({"shape": "cylinder", "from": [0,0], "to": [0,0]})");
    // Indices in keys count from zero and point at the offending entry: for two bikes with ID 1
    // the second is blamed, as bikes[1].ID. In the wheelbase case the axles at 0.5 and -0.5 are
    // 1.0 apart, which is too short, and the fault is reported at frontX.
    const BadFile cases[] = {
        {"syntax", bikes, "{", "", "not valid JSON"},
        {"no list", bikes, "{}", "bikes", "missing"},
        {"unknown top key", bikes, R"({"bikes": [], "extra": 1})", "extra", "unknown key"},
        {"no ID", bikes, R"({"bikes": [{}]})", "bikes[0].ID", "missing"},
        {"duplicate", bikes, R"({"bikes": [{"ID": 1}, {"ID": 1}]})", "bikes[1].ID", "duplicate"},
        {"short wheelbase", bikes, R"({"bikes": [{"ID": 1, "frontX": 0.5, "backX": -0.5}]})",
         "bikes[0].frontX", "wheelbase"},
        {"radius range", bikes, R"({"bikes": [{"ID": 1, "frontRadius": 0.9}]})", "bikes[0].frontRadius",
         "within"},
        {"point shape", bikes, R"({"bikes": [{"ID": 1, "handlebar": [1]}]})", "bikes[0].handlebar", "[x, y]"},
        {"unknown shape", bikes, unknownShape.c_str(), "bikes[0].parts[0].shape", "unknown shape"},
        {"concave prism", bikes, concave.c_str(), "bikes[0].parts[0].points", "convex"},
        {"painted fork", bikes, paintedFork.c_str(), "bikes[0].parts[0].color", "chassis"},
        {"bad colour", bikes, badColour.c_str(), "bikes[0].parts[0].color", "#12345"},
        {"flat box", bikes, flatBox.c_str(), "bikes[0].parts[0].size", "longer than zero"},
        {"key of another shape", bikes, extraKey.c_str(), "bikes[0].parts[0].radius", "unknown key"},
        {"zero-length cylinder", bikes, sameEnds.c_str(), "bikes[0].parts[0].to", "must differ"},
        {"unknown bone", Errors(ParseRiderArt),
         R"({"riders": [{"ID": 1, "extras": [{"bone": "TailBone", "shape": "box"}]}]})",
         "riders[0].extras[0].bone", "TailBone"},
        {"rider colour", Errors(ParseRiderArt), R"({"riders": [{"ID": 1, "suit": 3}]})", "riders[0].suit",
         "expected a string"},
        {"helmet style", Errors(ParseHelmetArt), R"({"helmets": [{"ID": 1, "style": "hat"}]})",
         "helmets[0].style", "full, motocross, open"},
        {"ID zero", Errors(ParseWheelArt), R"({"wheels": [{"ID": 0}]})", "wheels[0].ID", "1 or more"},
        {"spokes range", Errors(ParseWheelArt), R"({"wheels": [{"ID": 1, "spokes": 1}]})", "wheels[0].spokes",
         "within"},
        {"theme colour missing", Errors(ParseThemeArt), R"({"themes": [{"name": "GEM"}]})",
         "themes[0].groundTop", "missing"},
        {"theme name", Errors(ParseThemeArt), R"({"themes": [{"name": "MOON"}]})", "themes[0].name", "MOON"},
        {"theme list incomplete", Errors(ParseThemeArt), R"({"themes": []})", "themes",
         "no entry for AUTUMN"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<CatalogueError> error = c.parse(c.text);
        // Stops here when a faulty text is accepted, since the checks below dereference the error.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->file, "art/test.json");
        EXPECT_EQ(error->key, c.key);
        EXPECT_NE(error->reason.find(c.reason), std::string::npos) << error->reason;
    }
}

// Gives only an ID and one part with a shape and colour, then compares the rest with
// default-constructed objects, so the test holds when a default is retuned.
TEST(ArtParse, OmittedValuesKeepTheirDefaults) {
    const auto result = ParseBikeArt(
        R"({"bikes": [{"ID": 4, "parts": [{"shape": "box", "color": "paintDark"}]}]})", "art/test.json");
    ASSERT_TRUE(result.value.has_value()) << result.error->Message();
    const BikeArt& bike = result.value->front();
    EXPECT_EQ(bike.ID, 4);
    EXPECT_EQ(bike.frontRadius, BikeArt{}.frontRadius);
    ASSERT_EQ(bike.parts.size(), 1u);
    EXPECT_EQ(bike.parts[0].part.paint, PartPaint::BodyDark);
    EXPECT_EQ(bike.parts[0].part.size, PartDef{}.size);
    // Eight digits carry alpha last: ff is 255, 80 is 128, 00 is 0 and 40 is 64, each divided by
    // 255. The two calls below fail for a missing # and for digits that aren't hexadecimal.
    EXPECT_EQ(ParseHexColour("#ff800040"), Rgba(1.0f, 128 / 255.0f, 0, 64 / 255.0f));
    EXPECT_FALSE(ParseHexColour("ff8000").has_value());
    EXPECT_FALSE(ParseHexColour("#ff80zz").has_value());
}

} // namespace
} // namespace Pellam
