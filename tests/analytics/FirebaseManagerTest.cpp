// Boot of the Firebase services: dependency check, defaults, fetch on the stand-in's worker,
// conversion of the 28 keys on the main thread, the fetch report and the failure paths.
#include "ServicesRig.h"

#include <gtest/gtest.h>
#include <regex>
#include <thread>

namespace Pellam::test {
namespace {

// Boots FirebaseManager on scripted services and checks the settings records, the static statuses,
// the log and the sent events. InitFirebase starts a dependency check, whose answer arrives with a
// frame, makes analytics ready and starts the fetch. The fetch may end on a worker, but a later
// step on the main thread converts the values, writes both settings records, sends
// Fetch_remote_success and calls the callback. Tests of the finished result mostly use Boot, while
// those that look at a moment in between call InitFirebase and step with Frames and Settle. Values
// are served as text, as a remote service delivers them.
tf::ServicesConfig WithValues(tf::RemoteValues values) {
    tf::ServicesConfig config = QuickServices();
    config.firebase.remote.values = std::move(values);
    return config;
}

TEST(FirebaseManagerTest, FetchedValuesAreConvertedAndShared) {
    // The field's type decides how its text is read: "7.5" becomes a float and "12" an integer,
    // and both "true" and "1" give a true boolean.
    ServicesRig rig(WithValues({{"TimeLoadInter", "7"},
                                {"TimeUpValue", "7.5"},
                                {"TimeUpExtra", "5"},
                                {"MaxRevive", "7"},
                                {"LevelRate", "12"},
                                {"UseTimeUp", "true"},
                                {"ShowUMP", "1"},
                                {"Version", "1.2.0"}}));
    rig.manager->logDebug = true;
    tf::LogCapture log;
    int calls = 0;
    rig.Boot([&] { ++calls; });

    const RemoteConfig& applied = rig.data->_player.remoteConfig;
    EXPECT_EQ(applied.TimeLoadInter, 7.0f);
    EXPECT_EQ(applied.TimeUpValue, 7.5f);
    EXPECT_EQ(applied.TimeUpExtra, 5.0f);
    EXPECT_EQ(applied.TimeShowCloseAge, 0.5f); // left to its default
    EXPECT_EQ(applied.MaxRevive, 7);
    EXPECT_EQ(applied.LevelRate, 12);
    EXPECT_TRUE(applied.UseTimeUp);
    EXPECT_TRUE(applied.ShowUMP);
    EXPECT_EQ(applied.Version, "1.2.0");
    // The values go to two places, the player's saved record and the service's own, and the two
    // must end up equal.
    EXPECT_EQ(rig.data->remoteConfig, applied);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FirebaseManager::AnalyticStatus, FirebaseStatus::Initialized);
    EXPECT_EQ(FirebaseManager::RemoteStatus, FirebaseStatus::Initialized);
    EXPECT_TRUE(rig.services->firebaseApp().DefaultInstanceCreated());
    EXPECT_TRUE(log.Contains("[Firebase] Init firebase successful"));
    EXPECT_EQ(rig.EventNames(), std::vector<std::string>{"Fetch_remote_success"});
}

TEST(FirebaseManagerTest, RegisteredDefaultsComeFromTheServiceRecordAndBadValuesFallBackToThem) {
    // The texts fail in different ways: a word for a number, a comma as decimal separator, an
    // unknown boolean, a number too large for a float, and a fraction where a whole number is
    // wanted, which refuses even "7.0".
    ServicesRig rig(WithValues({{"MaxRevive", "many"},
                                {"TimeLoadInter", "7,5"},
                                {"UseTimeUp", "maybe"},
                                {"BannerSizeScale", "1e300"},
                                {"InterStartFromLevel", "7.0"}}));
    // Set before Boot, because the service's record is the source of the defaults that boot
    // registers.
    rig.data->remoteConfig.MaxRevive = 9; // the values set in the editor
    rig.data->remoteConfig.LevelRate = 8;
    rig.data->remoteConfig.TimeLoadInter = 4.5f;
    rig.data->remoteConfig.TimeUpValue = 0;       // out of range even there: the constructor default
    // Values saved in the player record are no fallback: a fetch that succeeds replaces them with
    // the served value or the registered default, so this 3 becomes 8.
    rig.data->_player.remoteConfig.LevelRate = 3; // saved by an earlier run
    rig.data->_player.remoteConfig.UseTimeUp = true;
    tf::LogCapture log;
    rig.Boot();

    const RemoteConfig& applied = rig.data->_player.remoteConfig;
    EXPECT_EQ(applied.LevelRate, 8); // not served: the registered default
    EXPECT_EQ(applied.MaxRevive, 9);
    EXPECT_EQ(applied.TimeLoadInter, 4.5f);
    // The served "maybe" cannot be read, so the registered false replaces the saved true.
    EXPECT_FALSE(applied.UseTimeUp);
    EXPECT_EQ(applied.BannerSizeScale, 0.7f);
    EXPECT_EQ(applied.InterStartFromLevel, 100);
    // The registered 0 lies outside 1 to 3600, so the fallback goes one step further, to the
    // constructor's 30.
    EXPECT_EQ(applied.TimeUpValue, 30.0f);
    EXPECT_TRUE(log.Contains("[Firebase Remote] registered default TimeUpValue: 0 is outside 1 to 3600"));
    EXPECT_TRUE(
        log.Contains("[Firebase Remote] MaxRevive: \"many\" is not a whole number; the default is used"));
    EXPECT_TRUE(log.Contains("[Firebase Remote] TimeLoadInter: \"7,5\" is not a decimal number"));
    EXPECT_TRUE(log.Contains("[Firebase Remote] UseTimeUp: \"maybe\" is not a boolean"));
    EXPECT_TRUE(log.Contains("[Firebase Remote] BannerSizeScale: \"1e300\""));
    // The service's record is rewritten too, so its TimeUpValue of 0 has become 30 as well.
    EXPECT_EQ(rig.data->remoteConfig, applied);
}

TEST(FirebaseManagerTest, ValuesOutOfRangeKeepTheDefaultAndAreLogged) {
    struct Case {
        tf::RemoteValues values;
        const char* logged;
    };
    // Most rows break the range of a single key. The last two break a rule between keys:
    // TimeUpExtra may not be above TimeUpValue. A served TimeUpValue of 10 is within its own
    // range, but the extra time is still at its default of 30, so both keys go back to 30.
    const Case cases[] = {
        {{{"MaxRevive", "-1"}}, "MaxRevive: -1 is outside 0 to 100; the default 3 is kept"},
        // Checked before narrowing: 2^32 + 7 is not taken for 7.
        {{{"MaxRevive", "4294967303"}}, "MaxRevive: 4294967303 is outside 0 to 100"},
        {{{"TimeUpValue", "0"}}, "TimeUpValue: 0 is outside 1 to 3600; the default 30 is kept"},
        {{{"TimeUpExtra", "-30"}}, "TimeUpExtra: -30 is outside 1 to 3600"},
        {{{"LevelAdsBonus", "-5"}}, "LevelAdsBonus: -5 is outside 0 to 1000"},
        {{{"LevelRate", "-2"}}, "LevelRate: -2 is outside 0 to 100000"},
        {{{"BannerSizeScale", "50"}}, "BannerSizeScale: 50 is outside 0.1 to 2; the default 0.7 is kept"},
        {{{"TimeUpValue", "10"}}, "TimeUpExtra: 30 is above TimeUpValue 10; the defaults 30 and 30 are kept"},
        {{{"TimeUpValue", "20"}, {"TimeUpExtra", "25"}}, "TimeUpExtra: 25 is above TimeUpValue 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Copied because the table is const; the two good values are then added to the case's own.
        tf::RemoteValues values = c.values;
        values["UseTimeUp"] = "true";
        values["TimeLoadInter"] = "7"; // good values beside the bad ones still apply
        ServicesRig rig(WithValues(values));
        tf::LogCapture log;
        rig.Boot();
        // Starts from the constructor defaults and changes only the two good keys, so comparing
        // the whole record also proves that no other field moved.
        RemoteConfig expected;
        expected.UseTimeUp = true;
        expected.TimeLoadInter = 7;
        EXPECT_EQ(rig.data->_player.remoteConfig, expected);
        EXPECT_TRUE(log.Contains(std::string("[Firebase Remote] ") + c.logged));
        EXPECT_EQ(rig.data->remoteConfig, expected);
    }
}

/// A remote service whose fetch the test completes on a thread of its own.
class ManualRemote final : public tf::IRemoteConfig {
public:
    tf::RemoteValues values;
    // Empty until the manager starts a fetch; the test asserts this before completing it.
    FetchCallback pendingFetch;

    void SetDefaults(std::span<const tf::RemoteDefault>) override {}
    void FetchAsync(std::chrono::seconds, FetchCallback done) override { pendingFetch = std::move(done); }
    // Answers at once on the calling thread, so the activation stays on the worker that completed
    // the fetch.
    void ActivateAsync(ActivateCallback done) override { done(true); }
    tf::FetchInfo Info() const override { return {tf::LastFetchStatus::Success}; }
    // A key that is not in the map gives a default-constructed value; a found one is marked as
    // coming from the remote side.
    tf::ConfigValue GetValue(std::string_view key) const override {
        const auto found = values.find(key);
        return found == values.end() ? tf::ConfigValue()
                                     : tf::ConfigValue(found->second, tf::ValueSource::Remote);
    }
    /// Runs the fetch completion, and the activation it starts, on a worker thread, to its end.
    void CompleteOnWorker() {
        // Joining makes the call synchronous: everything the completion did has happened, and is
        // visible to the test, before the next line runs.
        std::thread([this] { pendingFetch(); }).join();
    }
};

TEST(FirebaseManagerTest, TheWorkerResultIsAppliedOnlyByTheNextFrame) {
    ServicesRig rig;
    ManualRemote remote;
    remote.values = {{"UseTimeUp", "true"}};
    // A copy of the rig's services in which only the remote one is exchanged; the others stay the
    // rig's.
    tf::FirebaseServices services = rig.services->firebase();
    services.remoteConfig = &remote;
    rig.manager->SetServices(services);
    // A default thread id equals that of no running thread, so the last check also fails if the
    // callback never came.
    std::thread::id calledOn;
    rig.manager->InitFirebase([&] { calledOn = std::this_thread::get_id(); });
    // Lets the dependency check answer, which is what makes the manager ask for the fetch.
    rig.Frames(1);
    ASSERT_TRUE(remote.pendingFetch);

    remote.CompleteOnWorker();
    EXPECT_FALSE(rig.data->_player.remoteConfig.UseTimeUp); // the record is only written on the main thread
    EXPECT_EQ(FirebaseManager::RemoteStatus, FirebaseStatus::Initialing);
    rig.Frames(1);
    EXPECT_TRUE(rig.data->_player.remoteConfig.UseTimeUp);
    EXPECT_EQ(FirebaseManager::RemoteStatus, FirebaseStatus::Initialized);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
}

TEST(FirebaseManagerTest, TheStandInFetchTakesItsDelayOfFrameTime) {
    tf::ServicesConfig config = WithValues({{"UseTimeUp", "true"}});
    config.firebase.remote.delaySeconds = 0.5f;
    ServicesRig rig(config);
    bool called = false;
    rig.manager->InitFirebase([&] { called = true; });
    rig.Frames(1); // dependency check answered, fetch started
    EXPECT_EQ(FirebaseManager::AnalyticStatus, FirebaseStatus::Initialized);
    rig.Frames(28);
    // Settling here as well means that a false below shows the delay has not run out, not that a
    // finished result is still waiting.
    rig.Settle();
    EXPECT_FALSE(called);
    EXPECT_FALSE(rig.data->_player.remoteConfig.UseTimeUp);
    rig.Frames(2);
    rig.Settle();
    EXPECT_TRUE(called);
    EXPECT_TRUE(rig.data->_player.remoteConfig.UseTimeUp);
}

TEST(FirebaseManagerTest, FetchReportCarriesTheSecondsComponentOfTheWait) {
    // Only the part left after whole minutes is reported: 61 seconds give "1", and 125 give "5"
    // because two minutes are taken off.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0"}, {59, "59"}, {61, "1"}, {125, "5"}};
    for (const auto& [seconds, reported] : cases) {
        SCOPED_TRACE(seconds);
        ServicesRig rig;
        rig.manager->InitFirebase({});
        rig.Frames(1);
        // The clock moves after the fetch has started and before its result is handled, so the
        // measured wait is exactly this many seconds.
        rig.clock.Advance(seconds);
        rig.Settle();
        const std::vector<nlohmann::json> events = rig.Events();
        // Fatal, because the next check reads the first element.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0],
                  (nlohmann::json{{"name", "Fetch_remote_success"}, {"params", {{"time_wait", reported}}}}));
    }
}

TEST(FirebaseManagerTest, FailedFetchesKeepTheSettingsAndReportNothing) {
    struct Case {
        tf::RemoteOutcome outcome;
        bool network;
        FirebaseStatus status;
        const char* logLine;
    };
    // A pending fetch keeps a status of its own, while the other failures share the unknown error.
    // In the last row the outcome is Success but the network is off, and the fetch then ends like
    // a plain failure.
    const Case cases[] = {
        {tf::RemoteOutcome::FailureThrottled, true, FirebaseStatus::UnkownError,
         "[Firebase Remote] Fetch throttled until "},
        {tf::RemoteOutcome::FailureError, true, FirebaseStatus::UnkownError,
         "[Firebase Remote] Fetch failed for unknown reason"},
        {tf::RemoteOutcome::Pending, true, FirebaseStatus::Pending,
         "[Firebase Remote] Latest Fetch call still pending."},
        {tf::RemoteOutcome::Success, false, FirebaseStatus::UnkownError,
         "[Firebase Remote] Fetch failed for unknown reason"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tf::RemoteOutcomeName(c.outcome));
        tf::ServicesConfig config = WithValues({{"MaxRevive", "1"}});
        config.firebase.remote.outcome = c.outcome;
        config.network = c.network;
        ServicesRig rig(config);
        // Differs from both the served 1 and the default 3, so finding 6 afterwards proves that
        // neither was written.
        rig.data->_player.remoteConfig.MaxRevive = 6;
        tf::LogCapture log;
        bool called = false;
        rig.Boot([&] { called = true; });
        // Extra frames give a late result or callback the chance to show itself before the checks.
        rig.Frames(2);
        EXPECT_EQ(FirebaseManager::RemoteStatus, c.status);
        EXPECT_TRUE(log.Contains(c.logLine));
        EXPECT_EQ(rig.data->_player.remoteConfig.MaxRevive, 6);
        EXPECT_FALSE(called);
        EXPECT_TRUE(rig.Events().empty());
    }
    // A separate run checks how the throttle time is written. The time itself varies, so only its
    // shape is matched, and the closing anchor makes sure nothing follows UTC.
    ServicesRig rig([] {
        tf::ServicesConfig config = QuickServices();
        config.firebase.remote.outcome = tf::RemoteOutcome::FailureThrottled;
        return config;
    }());
    tf::LogCapture log;
    rig.Boot();
    const std::regex until(R"(Fetch throttled until \d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC$)");
    EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(),
                            [&](const std::string& line) { return std::regex_search(line, until); }));
}

TEST(FirebaseManagerTest, UnavailableDependenciesSwitchAnalyticsOffForTheRun) {
    tf::ServicesConfig config = QuickServices();
    config.firebase.dependencies = tf::DependencyStatus::UnavailableMissing;
    ServicesRig rig(config);
    rig.manager->logDebug = true;
    tf::LogCapture log;
    bool called = false;
    rig.Boot([&] { called = true; });
    // Sent after the check has failed; both calls must be dropped without a trace.
    FirebaseLogger::LevelStart(1, 3, 1);
    FirebaseLogger::RegularEvent("Finish_loading", 0);
    rig.Frames(3);

    EXPECT_EQ(FirebaseManager::AnalyticStatus, FirebaseStatus::UnkownError);
    // Still at its starting value, since a failed check stops the boot before the remote step; the
    // NoFetchYet below confirms that no fetch was made.
    EXPECT_EQ(FirebaseManager::RemoteStatus, FirebaseStatus::Initialing);
    EXPECT_EQ(rig.services->remoteConfig().Info().lastFetchStatus, tf::LastFetchStatus::NoFetchYet);
    EXPECT_FALSE(rig.services->firebaseApp().DefaultInstanceCreated());
    EXPECT_TRUE(log.Contains("[Firebase] Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(called);
    // The log file is not even created, so not one event reached the service.
    EXPECT_FALSE(std::filesystem::exists(rig.dir.File("analytics.jsonl")));
}

TEST(FirebaseManagerTest, WithoutTheDataServiceNothingIsAppliedOrRaised) {
    ServicesRig rig(WithValues({{"MaxRevive", "1"}}), /*withData=*/false);
    bool called = false;
    rig.Boot([&] { called = true; });
    rig.Frames(2);
    // The fetch itself succeeds. It is the step after it that stops for want of a record to write
    // to, which leaves the remote status at Initialing, the callback uncalled and the report
    // unsent.
    EXPECT_EQ(rig.services->remoteConfig().Info().lastFetchStatus, tf::LastFetchStatus::Success);
    EXPECT_EQ(FirebaseManager::RemoteStatus, FirebaseStatus::Initialing);
    EXPECT_FALSE(called);
    EXPECT_TRUE(rig.Events().empty());
}

TEST(FirebaseManagerTest, AResultArrivingAfterTheManagerIsGoneIsIgnored) {
    tf::ServicesConfig config = WithValues({{"MaxRevive", "1"}});
    config.firebase.remote.delaySeconds = 0.1f; // the result comes a few frames after the manager went
    ServicesRig rig(config);
    bool called = false;
    rig.manager->InitFirebase([&] { called = true; });
    rig.Frames(1);
    rig.engine.Destroy(rig.manager->gameObject());
    rig.Frames(1); // destroyed at the end of this frame, before the fetch can finish
    // Enough frames to outlast the 0.1 second delay, so the result does arrive with no manager
    // there to take it.
    rig.Frames(12);
    rig.Settle();
    // One more frame lets anything still queued for the main thread run before the checks.
    rig.Frames(1);
    EXPECT_EQ(FirebaseManager::Instance(), nullptr);
    // Without an instance, Status answers Faulted, while the static analytics status is back at
    // Initialing although the first frame had made it ready.
    EXPECT_EQ(FirebaseManager::Status(), FirebaseStatus::Faulted);
    EXPECT_EQ(FirebaseManager::AnalyticStatus, FirebaseStatus::Initialing);
    // The constructor default; the served 1 was not applied.
    EXPECT_EQ(rig.data->_player.remoteConfig.MaxRevive, 3);
    EXPECT_FALSE(called);
}

TEST(FirebaseManagerTest, TheFirstManagerStaysRegistered) {
    ServicesRig rig;
    EXPECT_EQ(FirebaseManager::Instance(), rig.manager);
    // What a manager reports before InitFirebase has been called, as opposed to Faulted when there
    // is none.
    EXPECT_EQ(FirebaseManager::Status(), FirebaseStatus::UnAvailable);
    tf::LogCapture log;
    tf::SceneObject& second = rig.engine.CreateObject("FirebaseManager");
    // The returned reference is not kept, because this component is gone after the next frame.
    second.AddComponent<FirebaseManager>();
    rig.Frames(1);
    EXPECT_EQ(FirebaseManager::Instance(), rig.manager);
    // Only the component is removed; its scene object remains and can still be asked.
    EXPECT_EQ(second.GetComponent<FirebaseManager>(), nullptr);
    EXPECT_TRUE(log.Contains("[Firebase] a second FirebaseManager was created"));
}

} // namespace
} // namespace Pellam::test
