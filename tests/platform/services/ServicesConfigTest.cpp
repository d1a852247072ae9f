// The --services file: defaults, the documented shape, and errors that name the key.
#include "services/ServicesConfig.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

// An empty object is a complete, valid file: no key is required, and the defaults describe a phone
// that is online, with Firebase available and a remote fetch that succeeds. The second argument is
// just the name used in messages; the text itself comes from the first, so no file is read here.
TEST(ServicesConfigTest, EmptyObjectGivesAHealthyOnlinePhone) {
    const ServicesConfigResult result = ParseServicesConfig("{}", "services.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const ServicesConfig& config = result.config;
    EXPECT_TRUE(config.network);
    EXPECT_EQ(config.firebase.dependencies, DependencyStatus::Available);
    EXPECT_EQ(config.firebase.remote.outcome, RemoteOutcome::Success);
    // The exact default delay is left open, so it can be tuned without touching this test, but it
    // has to stay above zero.
    EXPECT_GT(config.firebase.remote.delaySeconds, 0);
    // This asks whether values were given at all, not whether the set is empty. The difference
    // matters because an empty "values" object still counts as given: the error table below
    // expects it to clash with "url".
    EXPECT_FALSE(config.firebase.remote.values);
    EXPECT_TRUE(config.firebase.remote.url.empty());
}

// The keys are spread over several documents because "values" and "url" exclude each other and
// cannot be read in one go. Each value in the first document is chosen to differ from a default
// the test above checks, where there is one, so a key that was silently skipped would show up.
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
    // JSON numbers end up as floats, and whole numbers such as the 2 for timeoutSeconds are
    // accepted where a fraction would be.
    EXPECT_FLOAT_EQ(config.firebase.remote.delaySeconds, 1.5f);
    EXPECT_FLOAT_EQ(config.firebase.remote.timeoutSeconds, 2);
    // Remote values are kept as text whatever their JSON type: the number 4 becomes "4", the
    // boolean true becomes "true", and the string "1.0" stays as it is instead of being shortened
    // to "1".
    const RemoteValues values = {{"MaxRevive", "4"}, {"UseTimeUp", "true"}, {"Version", "1.0"}};
    EXPECT_EQ(config.firebase.remote.values, values);

    // The URL variant needs a document of its own, without "values". It also covers a second
    // outcome name, "pending".
    const auto withUrl = ParseServicesConfig(
        R"({"firebase": {"remote": {"outcome": "pending", "url": "http://127.0.0.1:8080/remote.json"}}})",
        "s.json");
    ASSERT_TRUE(withUrl.ok()) << withUrl.error;
    EXPECT_EQ(withUrl.config.firebase.remote.outcome, RemoteOutcome::Pending);
    EXPECT_EQ(withUrl.config.firebase.remote.url, "http://127.0.0.1:8080/remote.json");

    const auto collector = ParseServicesConfig(
        R"({"firebase": {"analytics": {"url": "https://collect.example/v1", "timeoutSeconds": 3,
                                       "batchEvents": 50, "queueKilobytes": 64}}})",
        "s.json");
    ASSERT_TRUE(collector.ok()) << collector.error;
    EXPECT_EQ(collector.config.firebase.analytics.url, "https://collect.example/v1");
    EXPECT_FLOAT_EQ(collector.config.firebase.analytics.timeoutSeconds, 3);
    EXPECT_EQ(collector.config.firebase.analytics.batchEvents, 50);
    EXPECT_EQ(collector.config.firebase.analytics.queueKilobytes, 64);
    // Without an analytics block the URL stays empty, so a caller can tell that no collector was
    // configured.
    EXPECT_TRUE(ParseServicesConfig("{}", "s.json").config.firebase.analytics.url.empty());
    // The {0} in geoLocation is a placeholder and has to come through parsing untouched. The error
    // table below shows that a geoLocation without it is refused.
    const auto geo = ParseServicesConfig(
        R"({"geo": {"ipEcho": "http://127.0.0.1:9/", "geoLocation": "http://127.0.0.1:9/json/{0}"}})",
        "s.json");
    ASSERT_TRUE(geo.ok()) << geo.error;
    EXPECT_EQ(geo.config.geo.ipEcho, "http://127.0.0.1:9/");
    EXPECT_EQ(geo.config.geo.geoLocation, "http://127.0.0.1:9/json/{0}");
}

// Each case pairs a faulty document with a piece of the message it must produce. Keys are reported
// by their full dotted path from the top, so a misspelt "outcom" inside "remote" is named
// "firebase.remote.outcom". Unknown keys are errors at every level tried here, which keeps a
// typing mistake from quietly leaving a default in place.
TEST(ServicesConfigTest, ErrorsNameTheFileAndTheKey) {
    // Limits worth keeping in mind when adding cases: a delay of -1 is refused as not being a
    // suitable number, while a timeout of 0 has its own "must be above 0" message. Counts must be
    // whole, so 2.5 for queueKilobytes fails, and batchEvents runs from 1 to 1000. The entry with
    // a trailing comma fails in the JSON parser, before any key is looked at, so it reports a byte
    // position instead of a key.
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
        {R"({"firebase": {"analytics": {"uri": "http://x/"}}})", "unknown key \"firebase.analytics.uri\""},
        {R"({"firebase": {"analytics": {"url": "ftp://x/"}}})", "\"firebase.analytics.url\": only http://"},
        {R"({"firebase": {"analytics": {"batchEvents": 0}}})",
         "\"firebase.analytics.batchEvents\": expected a whole number from 1 to 1000"},
        {R"({"firebase": {"analytics": {"queueKilobytes": 2.5}}})", "\"firebase.analytics.queueKilobytes\""},
        {R"({"firebase": {"analytics": {"timeoutSeconds": 0}}})",
         "\"firebase.analytics.timeoutSeconds\": must be above 0"},
        {R"({"ads": {"fills": 1}})", "s.json: unknown key \"ads.fills\""},
        {R"({"ads": {"fill": 1.5}})", "\"ads.fill\": expected a number from 0 to 1"},
        {R"({"ads": {"loadSeconds": {"rewarded": -2}}})", "\"ads.loadSeconds.rewarded\": expected a number"},
        {R"({"ads": {"fail": {"inter": "broken"}}})", "\"ads.fail.inter\": \"broken\" is not one of"},
        {R"({"ads": {"showFail": "rewarded"}})", "\"ads.showFail\": expected a list"},
        {R"({"ads": {"seed": -1}})", "\"ads.seed\": expected a whole number"},
        {R"({"geo": {"ipEcho": "ftp://x/"}})", "\"geo.ipEcho\": only http://"},
        {R"({"geo": {"geoLocation": "http://x/json/"}})", "\"geo.geoLocation\": must hold {0}"},
        {R"({"geo": {"echo": "http://x/"}})", "unknown key \"geo.echo\""},
        {R"({"consent": {"require": true}})", "unknown key \"consent.require\""},
        {R"({"consent": {"required": 1}})", "\"consent.required\": expected true or false"},
        {R"({"consent": {"error": "offline"}})", "\"consent.error\": \"offline\" is not one of network"},
        {R"({"consent": {"formSeconds": -2}})", "\"consent.formSeconds\": expected a number"},
        {R"({"review": {"error": "maybe"}})", "\"review.error\": \"maybe\" is not one of request"},
        {R"([])", "s.json: \"(top)\": expected an object"},
        {R"({"network": true,})", "s.json: not valid JSON (at byte"},
    };
    for (const auto& [text, error] : cases) {
        const ServicesConfigResult result = ParseServicesConfig(text, "s.json");
        // The expected text may sit anywhere in the message, which is why many entries leave out
        // the "s.json: " prefix or the end of the sentence. No entry is empty, so a document that
        // is accepted without a message fails here too.
        EXPECT_NE(result.error.find(error), std::string::npos) << text << "\n  gave: " << result.error;
    }
}

TEST(ServicesConfigTest, ConsentAndReviewStandIns) {
    const ServicesConfigResult none = ParseServicesConfig("{}", "s.json");
    ASSERT_TRUE(none.ok()) << none.error;
    // Consent is not required by default, and the error fields are tested for absence: having no
    // error is a state of its own, not an error with an empty name.
    EXPECT_FALSE(none.config.consent.required) << "a region that asks for nothing";
    EXPECT_FALSE(none.config.consent.error);
    EXPECT_FALSE(none.config.review.error);
    const ServicesConfigResult result = ParseServicesConfig(
        R"({"consent": {"required": true, "error": "network", "formError": "internal", "formSeconds": 2,
                        "updateSeconds": 0}, "review": {"error": "no-store"}})",
        "s.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const ConsentStandInConfig& consent = result.config.consent;
    EXPECT_TRUE(consent.required);
    EXPECT_EQ(consent.error, "network");
    EXPECT_EQ(consent.formError, "internal");
    EXPECT_FLOAT_EQ(consent.formSeconds, 2);
    // Zero is a legal duration here, unlike for the timeouts in the error table, and an explicit 0
    // must be kept as given.
    EXPECT_FLOAT_EQ(consent.updateSeconds, 0);
    EXPECT_EQ(result.config.review.error, "no-store");
}

// Advert settings can be keyed by format name or by unit id, and a plain number applies to every
// unit. The lookups below pair formats with unit ids so that each way of matching is used at least
// once.
TEST(ServicesConfigTest, AdvertsByFormatAndUnitId) {
    const ServicesConfigResult result = ParseServicesConfig(
        R"({"ads": {"seed": 9, "fill": {"default": 0.8, "mrec": 0.2}, "loadSeconds": 1.5,
                    "fail": {"inter_start": "no-fill"}, "showFail": ["rewarded"]}})",
        "s.json");
    ASSERT_TRUE(result.ok()) << result.error;
    const AdsStandInConfig& ads = result.config.ads;
    EXPECT_EQ(ads.seed, 9u);
    // Neither the format nor the unit "inter" has an entry under "fill", so the "default" entry of
    // 0.8 answers.
    EXPECT_FLOAT_EQ(ads.fill.For(AdFormat::Interstitial, "inter"), 0.8f);
    // The unit id is "mrec_default", which is not a key, so the 0.2 is found through the format
    // name "mrec".
    EXPECT_FLOAT_EQ(ads.fill.For(AdFormat::MediumRectangle, "mrec_default"), 0.2f);
    // loadSeconds was written as a bare 1.5 instead of an object, and that figure holds for a
    // format the document never mentions.
    EXPECT_FLOAT_EQ(ads.loadSeconds.For(AdFormat::Rewarded, "reward"), 1.5f);
    // This failure is keyed by unit id, so it strikes "inter_start" alone; the next check makes
    // sure that another interstitial unit is unaffected.
    EXPECT_EQ(ads.FailureFor(AdFormat::Interstitial, "inter_start"), "no-fill");
    EXPECT_FALSE(ads.FailureFor(AdFormat::Interstitial, "inter"));
    // The list holds the format name "rewarded" while the unit is called "reward", so the match
    // has to come from the format.
    EXPECT_TRUE(ads.ShowFails(AdFormat::Rewarded, "reward"));
    EXPECT_FALSE(ads.ShowFails(AdFormat::Interstitial, "inter"));

    // With no "ads" block, every request checked is filled (a rate of 1) after a load time of one
    // second.
    const AdsStandInConfig defaults = ParseServicesConfig("{}", "s.json").config.ads;
    EXPECT_FLOAT_EQ(defaults.fill.For(AdFormat::Banner, "banner"), 1.0f);
    EXPECT_FLOAT_EQ(defaults.loadSeconds.For(AdFormat::AppOpen, "openad"), 1.0f);
}

// Loading takes a path instead of text, and a file that cannot be read is reported through the
// same error field, with the full path in front. The whole message is compared here, not just a
// part of it.
TEST(ServicesConfigTest, AMissingFileIsAnError) {
    const ServicesConfigResult result = LoadServicesConfig("/nonexistent/services.json");
    EXPECT_EQ(result.error, "/nonexistent/services.json: cannot be read");
}

} // namespace
} // namespace tf
