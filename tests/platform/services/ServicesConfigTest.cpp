// The --services file: defaults, the documented shape, and errors that name the key.
#include "services/ServicesConfig.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

TEST(ServicesConfigTest, EmptyObjectGivesAHealthyOnlinePhone) {
    const ServicesConfigResult result = ParseServicesConfig("{}", "services.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const ServicesConfig& config = result.config;
    EXPECT_TRUE(config.network);
    EXPECT_EQ(config.firebase.dependencies, DependencyStatus::Available);
    EXPECT_EQ(config.firebase.remote.outcome, RemoteOutcome::Success);
    EXPECT_GT(config.firebase.remote.delaySeconds, 0);
    EXPECT_FALSE(config.firebase.remote.values);
    EXPECT_TRUE(config.firebase.remote.url.empty());
}

TEST(ServicesConfigTest, ReadsEveryKey) {
    const ServicesConfigResult result = ParseServicesConfig(R"({ "network": false,
      "firebase": { "dependencies": "UnavailableMissing",
                    "remote": { "outcome": "failure-throttled", "delaySeconds": 1.5, "timeoutSeconds": 2,
                                "values": { "Version": "1.0", "UseTimeUp": true, "MaxRevive": 4 } } } })",
                                                            "services.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const ServicesConfig& config = result.config;
    EXPECT_FALSE(config.network);
    EXPECT_EQ(config.firebase.dependencies, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(config.firebase.remote.outcome, RemoteOutcome::FailureThrottled);
    EXPECT_FLOAT_EQ(config.firebase.remote.delaySeconds, 1.5f);
    EXPECT_FLOAT_EQ(config.firebase.remote.timeoutSeconds, 2);
    const RemoteValues values = {{"MaxRevive", "4"}, {"UseTimeUp", "true"}, {"Version", "1.0"}};
    EXPECT_EQ(config.firebase.remote.values, values);

    const auto withUrl = ParseServicesConfig(
        R"({"firebase": {"remote": {"outcome": "pending", "url": "http://127.0.0.1:8080/remote.json"}}})",
        "s.json");
    ASSERT_TRUE(withUrl.ok()) << withUrl.error;
    EXPECT_EQ(withUrl.config.firebase.remote.outcome, RemoteOutcome::Pending);
    EXPECT_EQ(withUrl.config.firebase.remote.url, "http://127.0.0.1:8080/remote.json");

    const auto geo = ParseServicesConfig(
        R"({"geo": {"ipEcho": "http://127.0.0.1:9/", "geoLocation": "http://127.0.0.1:9/json/{0}"}})",
        "s.json");
    ASSERT_TRUE(geo.ok()) << geo.error;
    EXPECT_EQ(geo.config.geo.ipEcho, "http://127.0.0.1:9/");
    EXPECT_EQ(geo.config.geo.geoLocation, "http://127.0.0.1:9/json/{0}");
}

TEST(ServicesConfigTest, ErrorsNameTheFileAndTheKey) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"netwrok": true})", "s.json: unknown key \"netwrok\""},
        {R"({"firebase": {"remote": {"outcom": "success"}}})",
         "s.json: unknown key \"firebase.remote.outcom\""},
        {R"({"firebase": {"adverts": {}}})", "s.json: unknown key \"firebase.adverts\""},
        {R"({"network": "yes"})", "s.json: \"network\": expected true or false"},
        {R"({"firebase": []})", "s.json: \"firebase\": expected an object"},
        {R"({"firebase": {"dependencies": "Sometimes"}})", "\"firebase.dependencies\": \"Sometimes\" is not"},
        {R"({"firebase": {"remote": {"outcome": "failure"}}})",
         "\"firebase.remote.outcome\": \"failure\" is not one"},
        {R"({"firebase": {"remote": {"delaySeconds": -1}}})",
         "\"firebase.remote.delaySeconds\": expected a number"},
        {R"({"firebase": {"remote": {"timeoutSeconds": 0}}})",
         "\"firebase.remote.timeoutSeconds\": must be above 0"},
        {R"({"firebase": {"remote": {"url": "file:///etc/passwd"}}})",
         "\"firebase.remote.url\": only http://"},
        {R"({"firebase": {"remote": {"values": {"Version": null}}}})",
         "\"firebase.remote.values\": \"Version\""},
        {R"({"firebase": {"remote": {"values": {}, "url": "http://x/"}}})", "either \"values\" or \"url\""},
        {R"({"geo": {"ipEcho": "ftp://x/"}})", "\"geo.ipEcho\": only http://"},
        {R"({"geo": {"geoLocation": "http://x/json/"}})", "\"geo.geoLocation\": must hold {0}"},
        {R"({"geo": {"echo": "http://x/"}})", "unknown key \"geo.echo\""},
        {R"([])", "s.json: \"(top)\": expected an object"},
        {R"({"network": true,})", "s.json: not valid JSON (at byte"},
    };
    for (const auto& [text, error] : cases) {
        const ServicesConfigResult result = ParseServicesConfig(text, "s.json");
        EXPECT_NE(result.error.find(error), std::string::npos) << text << "\n  gave: " << result.error;
    }
}

TEST(ServicesConfigTest, AMissingFileIsAnError) {
    const ServicesConfigResult result = LoadServicesConfig("/nonexistent/services.json");
    EXPECT_EQ(result.error, "/nonexistent/services.json: cannot be read");
}

} // namespace
} // namespace tf
