/*
 * Tests the made-up opponents and the lookup of the player's location. Names and flags are checked
 * against the real content folder, while the location requests go to a small local HTTP server.
 * Those requests run on worker threads, so the tests keep stepping engine frames until a callback
 * arrives or a deadline passes. The name list, the profile list and the service URLs are static
 * members of FakePlayerManager, so they outlive an engine and have to be cleared or set again by
 * each test.
 */
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/services/TestHttpServer.h"
#include "race/opponents/FakePlayerManager.h"
#include "race/opponents/OpponentJson.h"
#include "ui/Sprite.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <thread>

namespace Pellam {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Gives each test an engine on the project's content and an empty name list. Clearing matters
// because a list filled or replaced by one test would otherwise be reused by the next.
struct Opponents : ::testing::Test {
    /// Steps frames until `done` while the requests run on their worker threads (at most `wait`).
    void StepUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds wait = std::chrono::seconds(5)) {
        // The deadline uses the real clock, since the workers run in real time while engine.Frame
        // only advances simulated time.
        const auto until = std::chrono::steady_clock::now() + wait;
        while (!done() && std::chrono::steady_clock::now() < until) {
            engine.Frame(kFrame);
            std::this_thread::yield();
        }
    }

    tf::Engine engine{{"", std::string(TRAILFLIP_SOURCE_DIR) + "/content", true}};
    Opponents() {
        tf::Log::SetEcho(false);
        FakePlayerManager::nameDatas.clear();
    }
    ~Opponents() override {
        // The scenes are unloaded before the static lists are emptied, so no scene object is left
        // that could still use them.
        engine.scenes().UnloadAll();
        FakePlayerManager::nameDatas.clear();
        FakePlayerManager::tempUserFakes.clear();
        tf::Log::SetEcho(true);
    }
};

TEST_F(Opponents, GeneratedNamesArePlayerAndANumberFrom11001To119359) {
    // A fixed seed makes a failing name reproducible.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round)
        for (int i : {1001, 1010, 1019}) {
            const std::string name = FakePlayerManager::GeneratedName(i, random);
            ASSERT_EQ(name.rfind("Player ", 0), 0u) << name;
            const int number = std::stoi(name.substr(7));
            // The range shifts with i by i * (i - 1000). For 1001 that adds 1001, giving 11001 as
            // the lowest number, and for 1019 it adds 19361, giving 99998 + 19361 = 119359 as the
            // highest.
            EXPECT_GE(number, 10000 + i * (i - 1000));
            EXPECT_LE(number, 99998 + i * (i - 1000));
            EXPECT_GE(number, 11001);
            EXPECT_LE(number, 119359);
        }
    const auto& pool = FakePlayerManager::NameDatas(engine);
    ASSERT_GE(pool.size(), 19u + 30u) << "the nickname list and the generated names";
    EXPECT_EQ(pool.back().name.rfind("Player ", 0), 0u);
    // Comparing addresses shows that the second call returns the same list and not an equal copy.
    EXPECT_EQ(&FakePlayerManager::NameDatas(engine), &pool);
    EXPECT_EQ(FakePlayerManager::NameDatas(engine).size(), pool.size()) << "built once";
}

TEST_F(Opponents, EveryNicknameCodeHasAFlagAndAnUnknownCodeGetsADefaultOne) {
    FakePlayerManager& manager = FakePlayerManager::Ensure(engine);
    EXPECT_GE(manager.Flags().size(), 30u);
    std::set<std::string> codes;
    for (const auto& flag : manager.Flags()) {
        ASSERT_TRUE(flag && flag->texture);
        EXPECT_EQ(flag->texture->width, 48);
        codes.insert(flag->name);
    }
    // A set drops duplicates, so two flags with the same code would make it smaller than the list.
    EXPECT_EQ(codes.size(), manager.Flags().size()) << "one flag per code";
    for (const FakePlayerData& entry : FakePlayerManager::NameDatas(engine)) {
        // Entries without a country code are allowed and need no flag.
        if (!entry.countryCode.empty()) {
            EXPECT_TRUE(codes.count(entry.countryCode)) << entry.countryCode;
        }
    }
    EXPECT_EQ(FakePlayerManager::GetFlagCountry(engine, "jp")->name, "jp");
    // The lookup is case-sensitive: JP gets a default flag although jp exists.
    for (const char* unknown : {"zz", "JP", ""}) {
        const auto flag = FakePlayerManager::GetFlagCountry(engine, unknown);
        ASSERT_TRUE(flag) << unknown;
        EXPECT_EQ(flag->name.rfind("default", 0), 0u) << unknown << ": " << flag->name;
    }
}

TEST_F(Opponents, FiveProfilesFromThreeFlagsAndNoCodesAreThreeAndTheRestLogged) {
    FakePlayerManager& manager = FakePlayerManager::Ensure(engine);
    manager.flags.resize(3);
    // There are enough names for all five profiles, so it is the three flags that run out.
    FakePlayerManager::nameDatas = {
        {"A", "", "", ""}, {"B", "", "", ""}, {"C", "", "", ""}, {"D", "", "", ""}, {"E", "", "", ""}};
    tf::LogCapture log;
    const auto& profiles = manager.GetFakeUserData(5);
    ASSERT_EQ(profiles.size(), 3u);
    for (const FakePlayerBase& profile : profiles) {
        EXPECT_EQ(profile.order, -1);
        EXPECT_FALSE(profile.isPlayer);
        EXPECT_TRUE(profile.avatar);
    }
    EXPECT_TRUE(log.Contains("profile 4 of 5"));
    EXPECT_TRUE(log.Contains("profile 5 of 5"));
    // A later call refills the list that earlier callers still refer to, so profiles shrinks from
    // 3 entries to 2 here.
    EXPECT_EQ(&manager.GetFakeUserData(2), &profiles) << "the one shared list";
    EXPECT_EQ(profiles.size(), 2u);
}

TEST(OpponentJson, ReadsTheNameListAndTheGeolocationReplyAndRefusesDamagedOnes) {
    // The empty second item is accepted and keeps its default values; a field of the wrong type is
    // refused below.
    const auto names = NameDatasFromJson(R"({"items":[{"name":"A","countryCode":"fr"},{}]})");
    ASSERT_TRUE(names);
    ASSERT_EQ(names->items.size(), 2u);
    EXPECT_EQ(names->items[0].countryCode, "fr");
    EXPECT_EQ(names->items[1].name, "");
    const auto geo =
        GeoDataFromJson(R"({"status":"success","country":"France","countryCode":"FR","lat":48.8})");
    ASSERT_TRUE(geo);
    EXPECT_EQ(geo->country, "France");
    EXPECT_DOUBLE_EQ(geo->lat, 48.8);
    for (const char* bad : {"", "[]", R"({"items":{}})", R"({"items":[{"name":3}]})"})
        EXPECT_FALSE(NameDatasFromJson(bad)) << bad;
    EXPECT_FALSE(GeoDataFromJson(R"({"lat":"north"})"));
}

/// Serves the echo and the geolocation on 127.0.0.1.
struct Services {
    std::string echo;
    std::string geo;
    std::atomic<int> served{0};
    tf::test::TestHttpServer server{[this](const std::string& request) {
        ++served;
        // The path alone picks the reply: requests under /json/ get the geolocation and any other
        // request gets the echo.
        const std::string body = request.find("GET /json/") == 0 ? geo : echo;
        return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }};
    // Inside the initialisers the names mean the parameters, which are moved into the members of
    // the same name.
    Services(std::string echo, std::string geo) : echo(std::move(echo)), geo(std::move(geo)) {
        FakePlayerManager::ipEchoUrl = server.Url("/");
        FakePlayerManager::geoUrlPattern = server.Url("/json/{0}");
    }
};

TEST_F(Opponents, TheLocationComesFromTheEchoAndTheGeolocationOrStaysEmpty) {
    struct Case {
        const char* what;
        std::string echo, geo;
        bool called;
        std::string ip, country, code;
    };
    // The echo's trailing newline is trimmed and the country and its code come back in lower case.
    // A failed geolocation still reports the address, an echo that is no address reports an empty
    // record, and an empty echo does not call back at all.
    const Case cases[] = {
        {"found", "203.0.113.9\n", R"({"status":"success","country":"France","countryCode":"FR"})", true,
         "203.0.113.9", "france", "fr"},
        {"empty country", "203.0.113.9", R"({"status":"fail","country":""})", true, "203.0.113.9", "", ""},
        {"damaged reply", "203.0.113.9", "{oops", true, "203.0.113.9", "", ""},
        {"an echo that is no address", "203.0.113.9/../admin", "{}", true, "", "", ""},
        {"empty echo", "", "{}", false, "", "", ""},
    };
    for (const Case& c : cases) {
        Services services(c.echo, c.geo);
        FakePlayerManager& manager = FakePlayerManager::Ensure(engine);
        std::optional<FakePlayerData> done;
        manager.StartRoutine(FakePlayerManager::DOGetPlayerLocation(
            engine, [&done](FakePlayerData data) { done = data; }, 5));
        if (c.called) {
            StepUntil([&] { return done.has_value(); });
        } else { // nothing to wait for but the echo's answer, and a moment for the sequence to end
            StepUntil([&] { return services.served > 0; });
            // The condition is never true, so frames run for the full 300 ms, giving an unwanted
            // callback time to show up.
            StepUntil([] { return false; }, std::chrono::milliseconds(300));
        }
        ASSERT_EQ(done.has_value(), c.called) << c.what;
        if (!done) continue;
        EXPECT_EQ(done->ipAddress, c.ip) << c.what;
        EXPECT_EQ(done->country, c.country) << c.what;
        EXPECT_EQ(done->countryCode, c.code) << c.what;
    }
}

TEST_F(Opponents, AFailedEchoReportsAnEmptyRecord) {
    // Nothing normally listens on port 1 of the local machine, so the request fails without any
    // outside network.
    FakePlayerManager::ipEchoUrl = "http://127.0.0.1:1/";
    FakePlayerManager& manager = FakePlayerManager::Ensure(engine);
    std::optional<FakePlayerData> done;
    tf::LogCapture log;
    manager.StartRoutine(FakePlayerManager::DOGetPlayerLocation(
        engine, [&done](FakePlayerData data) { done = data; }, 2));
    StepUntil([&] { return done.has_value(); });
    // Unlike an empty echo, a failed request does call back, with an empty record, so a caller
    // waiting for it can go on.
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->ipAddress.empty());
    EXPECT_TRUE(log.Contains("ipToGeoLocation: Error: "));
}

} // namespace
} // namespace Pellam
