// The event catalogue, checked on the analytics log: names, parameters and their formats, the
// per-level cut-off, dropping before the service is ready, debug lines and swallowed failures.
#include "ServicesRig.h"

#include <functional>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

using nlohmann::json;

// Calls FirebaseLogger's static functions and compares what reaches the analytics log, or the
// debug log, with tables of expected output. The logger sends only while
// FirebaseManager::AnalyticStatus is Initialized, so ReadyRig boots the manager first, while other
// tests stop before that point or set the status by hand. Expected events are built as JSON
// objects with a name and params, and an event without parameters has an empty params object. The
// catalogue uses a new rig for each case, whereas the debug table shares one rig and captures the
// log per case.
json Event(const char* name, json params = json::object()) {
    return {{"name", name}, {"params", std::move(params)}};
}

/// A rig whose analytics is ready (the fetch stays pending so it adds no event of its own).
struct ReadyRig : ServicesRig {
    // The configuration is built by a lambda called on the spot, because the base class needs it
    // complete before this constructor's body can run.
    ReadyRig()
        : ServicesRig([] {
              tf::ServicesConfig config = QuickServices();
              config.firebase.remote.outcome = tf::RemoteOutcome::Pending;
              return config;
          }()) {
        Boot();
        // EXPECT is used because gtest's ASSERT macros cannot appear in a constructor.
        EXPECT_EQ(FirebaseManager::AnalyticStatus, FirebaseStatus::Initialized);
    }
};

struct CatalogueCase {
    const char* name;
    // Highest level that still gets its own named events; the level itself is included, so 10
    // covers level 10 but not 11.
    std::int32_t logLevelDetail;
    std::function<void()> send;
    // In sending order, since the vectors are compared element by element.
    std::vector<json> expected;
};

TEST(FirebaseLoggerTest, EventsAsTheCatalogueSendsThem) {
    // Widening 41.2f gives about 41.2000008, which is not equal to the double 41.2, so a plain
    // double literal here would fail the comparison.
    const double time = 41.2f; // time_play is the float widened
    // Ids and stars are sent as text, while the time stays a number; JSON equality tells "12" from
    // 12.
    const json win12 = {
        {"mode_id", "1"}, {"level_id", "12"}, {"car_id", "3"}, {"star", "2"}, {"time_play", time}};
    const json win7 = {
        {"mode_id", "1"}, {"level_id", "7"}, {"car_id", "3"}, {"star", "3"}, {"time_play", time}};
    const json carTime = {{"car_id", "3"}, {"time_play", time}};
    // Level numbers in event names are padded to two digits, so 7 gives 07, 12 stays 12 and 100
    // stays 100; revive pads to three, so 3 gives 003. The cut-off holds back the win event but
    // not the stars event: with a limit of 10, level 12 sends Level_12_02 without a Level_12_win,
    // while level 7 sends both Level_07_win and Level_07_03.
    const CatalogueCase cases[] = {
        {"level 12 won past the cut-off",
         10,
         [=] { FirebaseLogger::LevelSuccess(1, 12, 3, 2, 41.2f); },
         {Event("Level_all_win", win12), Event("level_up", {{"level", "12"}, {"character", "3"}}),
          Event("Level_12_02", carTime)}},
        {"level 7 won",
         10,
         [=] { FirebaseLogger::LevelSuccess(1, 7, 3, 3, 41.2f); },
         {Event("Level_all_win", win7), Event("level_up", {{"level", "7"}, {"character", "3"}}),
          Event("Level_07_win", carTime), Event("Level_07_03", carTime)}},
        {"level 3 revived after a time-up",
         10,
         [] { FirebaseLogger::LevelRevive(2, 3, 1, "time_up"); },
         {Event("Level_all_revive",
                {{"mode_id", "2"}, {"level_id", "3"}, {"car_id", "1"}, {"fail_type", "time_up"}}),
          Event("Level_003_revive_time_up")}},
        {"level 100 started",
         100,
         [] { FirebaseLogger::LevelStart(1, 100, 2); },
         {Event("Level_all_start", {{"mode_id", "1"}, {"level_id", "100"}, {"car_id", "2"}}),
          Event("Level_100_start")}},
        {"level 11 started past the cut-off",
         10,
         [] { FirebaseLogger::LevelStart(1, 11, 2); },
         {Event("Level_all_start", {{"mode_id", "1"}, {"level_id", "11"}, {"car_id", "2"}})}},
        {"level 5 failed",
         10,
         [] { FirebaseLogger::LevelFail(1, 5, 2, "crash"); },
         {Event("Level_all_fail",
                {{"mode_id", "1"}, {"level_id", "5"}, {"car_id", "2"}, {"fail_type", "crash"}}),
          Event("Level_05_failed")}},
        {"restart and fail variants",
         10,
         [] {
             // These calls each send a pair, the all-levels event first and then the one named
             // after the level, as level 2 is within the cut-off of 10.
             FirebaseLogger::LevelRestart(1, 2, 1);
             FirebaseLogger::LevelFailTimeup(1, 2, 1);
             FirebaseLogger::LevelFailCrashed(1, 2, 1);
         },
         {Event("Level_all_restart", {{"mode_id", "1"}, {"level_id", "2"}, {"car_id", "1"}}),
          Event("Level_02_restart"),
          Event("Level_all_failed_timeup", {{"mode_id", "1"}, {"level_id", "2"}, {"car_id", "1"}}),
          Event("Level_02_failed_timeup"),
          Event("Level_all_failed_crashed", {{"mode_id", "1"}, {"level_id", "2"}, {"car_id", "1"}}),
          Event("Level_02_failed_crashed")}},
        {"purchases and clicks",
         10,
         [] {
             // The arguments are mode, level, car and type. The car number 3 goes into the event
             // name, Buy_Car_3, and is not repeated among the parameters.
             FirebaseLogger::BuyCar(1, 4, 3, "Ads");
             FirebaseLogger::BuyItem("Helmet 2", "Ads", 4);
             FirebaseLogger::ClickButton("Garage_Drive", 4);
             FirebaseLogger::InappPurchase("gold_pack", "Gold pack");
         },
         {Event("Buy_Car_3", {{"mode_id", "1"}, {"type_buy", "Ads"}, {"level_id", "4"}}),
          Event("BuyItem_Character", {{"name_item", "Helmet 2"}, {"type_buy", "Ads"}, {"level_id", "4"}}),
          Event("ClickButton", {{"name", "Garage_Drive"}, {"level_id", "4"}}),
          Event("InappPurchase", {{"sku", "gold_pack"}, {"name", "Gold pack"}})}},
        {"currencies, revenue, retention, flow",
         10,
         [] {
             // Amounts go out as numbers with their sign kept, so -20 stays -20. In DayRetention
             // the first argument becomes part of the name, D1Retention, and the second is the
             // level; RegularEvent sends its number as text.
             FirebaseLogger::EarnVirtualCurrency(500, "gold");
             FirebaseLogger::SpendVirtualCurrency(-20, "gold");
             FirebaseLogger::TroasRevenue(0.25);
             FirebaseLogger::DayRetention(1, 6);
             FirebaseLogger::RegularEvent("ump_status_2", 0);
         },
         {Event("earn_virtual_currency", {{"value", 500}, {"virtual_currency_name", "gold"}}),
          Event("spend_virtual_currency", {{"value", -20}, {"virtual_currency_name", "gold"}}),
          Event("Daily_Ads_Revenue", {{"currency", "USD"}, {"value", 0.25}}),
          Event("D1Retention", {{"level_id", "6"}}), Event("ump_status_2", {{"time_wait", "0"}})}},
        {"screens",
         10,
         [] {
             // The resume and continue calls take mode before level, and ScreenGetCarAds puts the
             // button name ahead of both.
             FirebaseLogger::ScreenFailResumeAds(1, 4, 2);
             FirebaseLogger::ScreenTimeupContinueAds(1, 4, 2);
             FirebaseLogger::ScreenHomeClick("Play");
             FirebaseLogger::ScreenGetCarAds("Get", 1, 4);
         },
         {Event("Screen_failed_resumeAds", {{"mode_id", "1"}, {"level_id", "4"}, {"car_id", "2"}}),
          Event("Screen_timeup_continueAds", {{"mode_id", "1"}, {"level_id", "4"}, {"car_id", "2"}}),
          Event("Screen_home_click", {{"name", "Play"}}),
          Event("Screen_GetCarAds", {{"name", "Get"}, {"mode_id", "1"}, {"level_id", "4"}})}},
        {"adverts",
         10,
         [] {
             // Here the level comes before the mode, the reverse of LevelStart. The values 4 and 1
             // differ so that a swap would show up in the expected parameters.
             FirebaseLogger::InterCallFail("Inter", "3");
             FirebaseLogger::InterShowFail("Inter", "Level_Complete", 4, 1, "1");
             FirebaseLogger::RewardShowNotReady("Revive", "Fail", 4, 1);
             FirebaseLogger::OpenadsCall();
             FirebaseLogger::NativeImpression("native_1");
             FirebaseLogger::AdIngameViewed("a1", "Board", 4);
         },
         {Event("Ad_inters_call_failed", {{"TypeAds", "Inter"}, {"Error", "3"}}),
          Event("Ad_inters_show_Failed", {{"TypeAds", "Inter"},
                                          {"Placement", "Level_Complete"},
                                          {"level_id", "4"},
                                          {"mode_id", "1"},
                                          {"Error", "1"}}),
          Event("Ad_reward_show_unavailable",
                {{"TypeAds", "Revive"}, {"Placement", "Fail"}, {"mode_id", "1"}, {"level_id", "4"}}),
          Event("Ad_open_call"), Event("Ad_native_impression", {{"ad_id", "native_1"}}),
          Event("Ad_adverty_viewed",
                {{"ad_adverty_id", "a1"}, {"ad_adverty_name", "Board"}, {"level_id", "4"}})}},
    };
    for (const CatalogueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig per case starts with no events, so the whole list can be compared.
        ReadyRig rig;
        // The logger picks up the limit after boot, and with the fetch still pending no remote
        // values arrive to replace it.
        rig.data->_player.remoteConfig.LogLevelDetail = c.logLevelDetail;
        c.send();
        // JSON objects compare by key, so parameter order inside an event does not matter; the
        // order of the events does.
        EXPECT_EQ(rig.Events(), c.expected);
    }
}

TEST(FirebaseLoggerTest, TheCutOffIsTenWithoutADataService) {
    ServicesRig rig(
        [] {
            tf::ServicesConfig config = QuickServices();
            config.firebase.remote.outcome = tf::RemoteOutcome::Pending;
            return config;
        }(),
        /*withData=*/false);
    rig.Boot();
    EXPECT_EQ(FirebaseLogger::LogLevelDetail(), 10);
    // Level 10 is still within the limit and sends both events; level 11 sends only the all-levels
    // one.
    FirebaseLogger::LevelStart(1, 10, 1);
    FirebaseLogger::LevelStart(1, 11, 1);
    EXPECT_EQ(rig.EventNames(),
              (std::vector<std::string>{"Level_all_start", "Level_10_start", "Level_all_start"}));
}

TEST(FirebaseLoggerTest, EventsBeforeTheServiceIsReadyAreLost) {
    ServicesRig rig;
    FirebaseLogger::LevelStart(1, 3, 1); // still Initialing
    rig.manager->InitFirebase({});
    FirebaseLogger::ClickButton("Garage_Drive", 3); // the check has not answered yet
    // One frame delivers the answer of the dependency check and makes analytics ready. The fetch
    // report comes later, so it is not in the list, and the two early events are not sent
    // afterwards either.
    rig.Frames(1);
    FirebaseLogger::LevelStart(1, 4, 1);
    EXPECT_EQ(rig.EventNames(), (std::vector<std::string>{"Level_all_start", "Level_04_start"}));
}

struct DebugCase {
    std::function<void()> send;
    std::vector<std::string> lines; ///< after the prefix
};

TEST(FirebaseLoggerTest, DebugLinesWhileTheRouterAsksForThem) {
    // Lines are matched character for character, spacing and commas included, so a change to a
    // format string needs the same change here. A level 5 win prints three lines and none for its
    // stars event; starting level 12 prints only the general line, as the cut-off holds back the
    // other.
    const DebugCase cases[] = {
        {[] { FirebaseLogger::LevelSuccess(1, 5, 2, 3, 41.2f); },
         {"LevelSuccess, Parameter (mode_id: 1, level_id: 5, car_id: 2)",
          "LevelUp, Parameter (, level_id: 5, car_id: 2)",
          "Level_05_win, Parameter (car_id: 2, time_play: 41.2)"}},
        {[] { FirebaseLogger::LevelRevive(1, 5, 2, "crash"); },
         {"LevelRevive, Parameter (mode_id: 1, level_id: 5, car_id: 2, failType: crash)",
          "Level_05_revive_crash"}},
        {[] { FirebaseLogger::LevelFail(1, 5, 2, "crash"); },
         {"LevelFail, Parameter (mode_id: 1, level_id: 5, car_id: 2,fail_type: crash)", "Level_05_failed"}},
        {[] { FirebaseLogger::LevelStart(1, 12, 2); },
         {"LevelStart, Parameter (mode_id: 1, level_id: 12, car_id: 2)"}},
        {[] { FirebaseLogger::BuyCar(1, 4, 3, "Ads"); },
         {"BuyCar_3, Parameter (mode_id: 1, level_id: 4,type_buy: Ads)"}},
        {[] { FirebaseLogger::BuyItem("Helmet 2", "Ads", 4); },
         {"BuyItem, Parameter (name: Helmet 2, type: Ads, level_id: 4)"}},
        {[] { FirebaseLogger::ClickButton("Garage_Drive", 4); },
         {"ClickButton, Parameter (name: Garage_Drive,level_id: 4)"}},
        {[] { FirebaseLogger::InappPurchase("sku1", "Pack"); },
         {"InappPurchase, Parameter (sku: sku1,name: Pack)"}},
        {[] { FirebaseLogger::SpendVirtualCurrency(100, "gold"); },
         {"SpendVirtualCurrency, Parameter (name: gold, value: 100)"}},
        {[] { FirebaseLogger::RegularEvent("Finish_loading", 0); }, {"Finish_loading, Parameter ()"}},
        {[] { FirebaseLogger::ScreenTimeupHome(1, 4, 2); },
         {"ScreenTimeupHome, Parameter (mode_id: 1, level_id: 4, car_id: 2)"}},
        {[] { FirebaseLogger::ScreenHomeClick("Play"); }, {"ScreenHomeClick, Parameter (button: Play)"}},
        {[] { FirebaseLogger::ScreenGetCarAds("Get", 1, 4); },
         {"ScreenGetCarAds, Parameter (button: Get, mode_id: 1, level_id: 4)"}},
        {[] {
             // These calls print no debug line, hence the empty list.
             FirebaseLogger::InterCall("Inter");
             FirebaseLogger::DayRetention(2, 1);
             FirebaseLogger::TroasRevenue(1);
         },
         {}},
    };
    // One rig can serve all the cases because only log lines are compared, not the growing list of
    // events.
    ReadyRig rig;
    rig.routerLogDebug = true;
    for (const DebugCase& c : cases) {
        // A new capture per case keeps lines of the previous case out of the comparison.
        tf::LogCapture log;
        c.send();
        std::vector<std::string> lines;
        // Only the logger's own lines count; other logging during the call is ignored, and the
        // prefix is cut off before comparing.
        for (const std::string& line : log.Lines())
            if (line.starts_with(FirebaseLogger::prefix))
                lines.push_back(line.substr(FirebaseLogger::prefix.size()));
        EXPECT_EQ(lines, c.lines);
    }
    rig.routerLogDebug = false;
    tf::LogCapture quiet;
    FirebaseLogger::LevelSuccess(1, 5, 2, 3, 41.2f);
    // With the flag off the entire log must be empty, not just the lines with the prefix.
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST(FirebaseLoggerTest, AFailingServiceIsLoggedAndTheCallerGoesOn) {
    // The instance is declared ahead of the rig, so it outlives the manager that is given a
    // pointer to it.
    struct Throwing final : tf::IAnalytics {
        void LogEvent(std::string_view, std::span<const tf::AnalyticsParameter>) override {
            throw std::runtime_error("disk full");
        }
    } throwing;
    ServicesRig rig;
    rig.manager->SetServices({nullptr, nullptr, &throwing});
    // Set directly instead of booting, so the logger gets as far as calling the throwing service.
    FirebaseManager::AnalyticStatus = FirebaseStatus::Initialized;
    tf::LogCapture log;
    FirebaseLogger::LevelSuccess(1, 5, 2, 3, 41.2f);
    EXPECT_TRUE(log.Contains("[Firebase] SendLog failed: disk full"));
    EXPECT_EQ(log.Lines().size(), 4u); // all-levels, level-up, detail and stars events each tried
}

} // namespace
} // namespace Pellam::test
