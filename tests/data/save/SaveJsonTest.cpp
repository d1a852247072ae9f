/*
 * Checks the JSON form of a save against the stored .json and .gd vectors. JSON goes through
 * PlayerFromJson to a record and on through EncodeSave to bytes, while bytes go through DecodeSave
 * and PlayerToJsonText back to JSON. PlayerFromJson returns a variant holding either the record or
 * an error with a key path and a reason, and the tests for bad members pin both.
 */
#include "data/save/SaveJson.h"

#include "SaveRecords.h"
#include "SaveTestSupport.h"
#include "data/save/SaveCodec.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Pellam;
using Json = nlohmann::ordered_json;
using savetest::VectorBytes;
using savetest::VectorJson;

PlayerModel FromJsonOrFail(const Json& json) {
    SaveJsonResult result = PlayerFromJson(json);
    // A fault is reported without ending the test, and the default record returned in its place
    // lets the caller's own checks run on.
    if (const auto* fault = std::get_if<SaveJsonError>(&result)) {
        ADD_FAILURE() << fault->ToString();
        return {};
    }
    return std::get<PlayerModel>(result);
}

TEST(SaveJson, JsonFormIsWrittenAsTheRuntimeWritesIt) {
    // JSON lists are plain arrays or null with no place for capacity or version, so matching bytes
    // depend on the shapes the growth rule gives. edge.gd keeps a capacity of 300 for three cars
    // and could not be rebuilt this way.
    for (const char* name : {"new", "progress"}) {
        SCOPED_TRACE(name);
        auto bytes = EncodeSave(FromJsonOrFail(VectorJson(std::string(name) + ".json")));
        ASSERT_TRUE(bytes);
        EXPECT_EQ(*bytes, VectorBytes(std::string(name) + ".gd"));
    }
}

TEST(SaveJson, JsonOfEachVectorIsWhatTheRuntimeReadBack) {
    for (const char* name : {"new", "progress", "edge"}) {
        SCOPED_TRACE(name);
        auto player = DecodeSave(VectorBytes(std::string(name) + ".gd"));
        ASSERT_TRUE(player);
        const Json dumped = Json::parse(PlayerToJsonText(*player));
        EXPECT_TRUE(savetest::SameSaveJson(dumped, VectorJson(std::string(name) + ".json")));
    }
}

TEST(SaveJson, ValuesSurviveTheJsonForm) {
    auto edge = DecodeSave(VectorBytes("edge.gd"));
    ASSERT_TRUE(edge);
    PlayerModel back = FromJsonOrFail(Json::parse(PlayerToJsonText(*edge, -1)));
    // Comparing the JSON of both records leaves out list capacity and version, which do not
    // survive this trip.
    EXPECT_EQ(PlayerToJson(back), PlayerToJson(*edge));
    EXPECT_TRUE(back.listChar.isNull);
    EXPECT_EQ(std::memcmp(&back.music, &edge->music, sizeof(float)), 0) << "sign of -0.0 kept";
    EXPECT_EQ(back.remoteConfig.BannerSizeScale, edge->remoteConfig.BannerSizeScale);
}

TEST(SaveJson, FloatsArePrintedAsTheirShortestDecimal) {
    struct Case {
        float value;
        const char* text;
    };
    // The text must be the shortest that reads back as the same float: 0.7f widened to double
    // would print as 0.699999988079071. 16777217 has no float of its own, so the literal already
    // rounds to 16777216.
    const Case cases[] = {{0.7f, "0.7"},
                          {1e-7f, "1e-07"},
                          {45.5f, "45.5"},
                          {-0.0f, "-0.0"},
                          {3.4028235e38f, "3.4028235e+38"},
                          {16777217.0f, "16777216.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerModel player = savetest::NewPlayer();
        player.remoteConfig.BannerSizeScale = c.value;
        const std::string text = PlayerToJsonText(player, -1);
        // The colon before and the comma after enclose the number, so 0.7 cannot match the start
        // of a longer one. This needs compact output, which -1 selects, and another member after
        // BannerSizeScale.
        EXPECT_NE(text.find(std::string("\"BannerSizeScale\":") + c.text + ","), std::string::npos) << text;
        EXPECT_EQ(FromJsonOrFail(Json::parse(text)).remoteConfig.BannerSizeScale, c.value);
    }
}

TEST(SaveJson, NamesThatAreNotUtf8DoNotBreakTheDump) {
    PlayerModel player = savetest::NewPlayer();
    // The bytes FF and FE never occur in valid UTF-8, and nlohmann's default dump throws on them.
    // The text must instead carry U+FFFD, whose UTF-8 form is EF BF BD.
    player.name = "KT\xff\xfe";
    EXPECT_NE(PlayerToJsonText(player).find("KT\xEF\xBF\xBD"), std::string::npos);
}

TEST(SaveJson, BadJsonNamesTheKeyAndTheReason) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        const char* key;
        const char* reason;
    };
    // The range cases sit just outside the limits: 2147483648 and -2147483649 are one past int32,
    // MaxTicks + 1 is one tick too many, and 1e39 exceeds the largest float, about 3.4e38. Keys
    // are paths, with dots for members and zero-based indexes for entries, so levelData[2].Mode is
    // in the third level.
    const Case cases[] = {
        {"missing member", [](Json& j) { j.erase("age"); }, "age", "missing"},
        {"unknown member", [](Json& j) { j["extra"] = 1; }, "extra", "unknown key"},
        {"text for an int", [](Json& j) { j["age"] = "18"; }, "age", "expected an integer"},
        {"fraction for an int", [](Json& j) { j["currentGold"] = 1.5; }, "currentGold",
         "expected an integer"},
        {"int32 overflow", [](Json& j) { j["currentGold"] = 2147483648LL; }, "currentGold", "int32 range"},
        {"int32 underflow", [](Json& j) { j["currentGem"] = -2147483649LL; }, "currentGem", "int32 range"},
        {"text for a float", [](Json& j) { j["sound"] = "1"; }, "sound", "expected a number"},
        {"float overflow", [](Json& j) { j["music"] = 1e39; }, "music", "float range"},
        {"number for a bool", [](Json& j) { j["vibrate"] = 1; }, "vibrate", "expected true or false"},
        {"null name", [](Json& j) { j["name"] = nullptr; }, "name", "expected a string"},
        {"enum as text", [](Json& j) { j["driveType"] = "Button"; }, "driveType", "expected an integer"},
        {"negative ticks", [](Json& j) { j["lastLogin"]["ticks"] = -1; }, "lastLogin.ticks", "from 0"},
        {"ticks past 9999", [](Json& j) { j["lastLogin"]["ticks"] = DateTime::MaxTicks + 1; },
         "lastLogin.ticks", "from 0"},
        {"bad kind", [](Json& j) { j["lastClaim"]["kind"] = 4; }, "lastClaim.kind", "expected 0"},
        {"date without kind", [](Json& j) { j["lastClaim"].erase("kind"); }, "lastClaim.kind", "missing"},
        {"date as number", [](Json& j) { j["lastClaim"] = 0; }, "lastClaim", "expected {"},
        {"null remote config", [](Json& j) { j["remoteConfig"] = nullptr; }, "remoteConfig",
         "expected an object"},
        {"nested missing", [](Json& j) { j["remoteConfig"].erase("TimeUpValue"); },
         "remoteConfig.TimeUpValue", "missing"},
        {"entry member", [](Json& j) { j["levelData"][2]["Mode"] = "x"; }, "levelData[2].Mode",
         "expected an integer"},
        {"entry unknown", [](Json& j) { j["listWheel"][1]["Colour"] = 1; }, "listWheel[1].Colour",
         "unknown key"},
        {"entry not an object", [](Json& j) { j["listCar"][0] = 5; }, "listCar[0]", "expected an object"},
        {"list as object", [](Json& j) { j["listCar"] = Json::object(); }, "listCar",
         "expected an array or null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json json = VectorJson("progress.json");
        c.change(json);
        SaveJsonResult result = PlayerFromJson(json);
        const auto* fault = std::get_if<SaveJsonError>(&result);
        ASSERT_NE(fault, nullptr);
        // The key must match exactly but the reason only in part, so the wording around the
        // fragment may change.
        EXPECT_EQ(fault->key, c.key);
        EXPECT_NE(fault->reason.find(c.reason), std::string::npos) << fault->reason;
    }
}

TEST(SaveJson, TextThatIsNotARecord) {
    // "[1, 2]" and "null" parse as JSON but are not objects; the empty text, the open brace and
    // the trailing word already fail as JSON.
    for (const char* text : {"", "{", "[1, 2]", "null", "{\"name\": \"x\"} trailing"}) {
        SCOPED_TRACE(text);
        SaveJsonResult result = PlayerFromJsonText(text);
        ASSERT_TRUE(std::holds_alternative<SaveJsonError>(result));
        EXPECT_FALSE(std::get<SaveJsonError>(result).ToString().empty());
    }
}

} // namespace
