// The exit to the service and the level events.
#include "analytics/FirebaseLogger.h"

#include "data/DataManager.h"
#include "analytics/EventParams.h"
#include "analytics/FirebaseManager.h"

namespace Pellam {

using events::Debug;
using events::Decimal;
using events::Pad;
using events::Params;
using events::Safely;
using events::Text;

namespace {

// The detail cut-off used while no DataManager exists.
constexpr std::int32_t kDefaultLogLevelDetail = 10;

// The three ids that open the parameter list of the level events. The list is returned by value,
// so a caller can append its own entries, such as the fail reason or the stars.
Params LevelParams(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id) {
    return {Text(FirebaseLogger::MODE_ID, mode_id), Text(FirebaseLogger::LEVEL_ID, level_id),
            Text(FirebaseLogger::CAR_ID, car_id)};
}

// The common debug line of the level events; Debug writes nothing while debug lines are off.
void DebugLevel(std::string_view operation, std::int32_t mode_id, std::int32_t level_id,
                std::int32_t car_id) {
    Debug("{}, Parameter (mode_id: {}, level_id: {}, car_id: {})", operation, mode_id, level_id, car_id);
}

/// The parameterless per-level event, sent only up to the detail cut-off.
void SendDetail(std::int32_t level_id, const std::string& name) {
    // The cut-off is inclusive: with a limit of 10, level 10 still sends its detail event and
    // level 11 does not.
    if (level_id > FirebaseLogger::LogLevelDetail()) return;
    Debug("{}", name);
    FirebaseLogger::SendLog(name);
}

/// The shape shared by start, restart and the two fail variants: the all-levels event, then the detail.
void SendLevelEvent(std::string_view operation, std::string_view allEvent, std::string_view detailSuffix,
                    std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id) {
    // One guard covers both events. SendLog has a guard of its own, so a failure while sending the
    // first event does not keep the detail from being tried. Level 7 with the suffix "start" gives
    // "Level_07_start".
    Safely(operation, [&] {
        DebugLevel(operation, mode_id, level_id, car_id);
        FirebaseLogger::SendLog(allEvent, LevelParams(mode_id, level_id, car_id));
        SendDetail(level_id, fmt::format("Level_{}_{}", Pad(level_id, 2), detailSuffix));
    });
}

} // namespace

bool FirebaseLogger::LogDebug() {
    // Loaded once into a local, so the null check and the read use the same pointer even if the
    // router unregisters in between.
    const bool* logDebug = routerLogDebug.load();
    return logDebug && *logDebug;
}

std::int32_t FirebaseLogger::LogLevelDetail() {
    const DataManager* data = DataManager::Instance;
    return data ? data->_player.remoteConfig.LogLevelDetail : kDefaultLogLevelDetail;
}

// Every event of the catalogue shown here ends in this call. An event is dropped silently when the
// status is not Initialized or when there is no analytics object.
void FirebaseLogger::SendLog(std::string_view logName, std::span<const tf::AnalyticsParameter> param) {
    Safely("SendLog", [&] {
        // The span only borrows the caller's parameters for the length of the call; the vector is
        // a copy of its own.
        const Params copy(param.begin(), param.end());
        if (FirebaseManager::AnalyticStatus != FirebaseStatus::Initialized) return;
        if (tf::IAnalytics* analytics = FirebaseManager::Analytics()) analytics->LogEvent(logName, copy);
    });
}

void FirebaseLogger::LevelStart(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id) {
    SendLevelEvent("LevelStart", "Level_all_start", "start", mode_id, level_id, car_id);
}

void FirebaseLogger::LevelRestart(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id) {
    SendLevelEvent("LevelRestart", "Level_all_restart", "restart", mode_id, level_id, car_id);
}

void FirebaseLogger::LevelFailTimeup(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id) {
    SendLevelEvent("LevelFailTimeup", "Level_all_failed_timeup", "failed_timeup", mode_id, level_id, car_id);
}

void FirebaseLogger::LevelFailCrashed(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id) {
    SendLevelEvent("LevelFailCrashed", "Level_all_failed_crashed", "failed_crashed", mode_id, level_id,
                   car_id);
}

// Built apart from SendLevelEvent because it carries one more parameter, the fail reason. The
// reason goes only into "Level_all_fail"; the detail name does not contain it, so level 3 gives
// "Level_03_failed" for every reason.
void FirebaseLogger::LevelFail(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id,
                               std::string_view failType) {
    Safely("LevelFail", [&] {
        Debug("LevelFail, Parameter (mode_id: {}, level_id: {}, car_id: {},fail_type: {})", mode_id, level_id,
              car_id, failType);
        Params params = LevelParams(mode_id, level_id, car_id);
        params.push_back(Text(FAIL_REASON, failType));
        SendLog("Level_all_fail", params);
        SendDetail(level_id, fmt::format("Level_{}_failed", Pad(level_id, 2)));
    });
}

// Unlike in LevelFail, the reason is also part of the detail name: level 7 with the reason
// "crashed" sends "Level_007_revive_crashed".
void FirebaseLogger::LevelRevive(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id,
                                 std::string_view failType) {
    Safely("LevelRevive", [&] {
        Debug("LevelRevive, Parameter (mode_id: {}, level_id: {}, car_id: {}, failType: {})", mode_id,
              level_id, car_id, failType);
        Params params = LevelParams(mode_id, level_id, car_id);
        params.push_back(Text(FAIL_REASON, failType));
        SendLog("Level_all_revive", params);
        // Leaves only the lambda; the all-levels event has already been sent by now.
        if (level_id > LogLevelDetail()) return;
        // The revive detail alone uses three digits; its debug line shows two.
        Debug("Level_{}_revive_{}", Pad(level_id, 2), failType);
        SendLog(fmt::format("Level_{}_revive_{}", Pad(level_id, 3), failType));
    });
}

// One win sends up to four events. Level 4 with 3 stars gives "Level_all_win", the level-up event,
// "Level_04_win" and "Level_04_03". Level 25 with 2 stars and a cut-off of 10 skips the third and
// ends with "Level_25_02".
void FirebaseLogger::LevelSuccess(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id,
                                  std::int32_t star, float _time) {
    Safely("LevelSuccess", [&] {
        DebugLevel("LevelSuccess", mode_id, level_id, car_id);
        Params params = LevelParams(mode_id, level_id, car_id);
        params.push_back(Text(STAR, star));
        params.push_back(Decimal(TIME_PLAY, _time));
        SendLog("Level_all_win", params);
        // LevelUp guards itself, so the events after it are still sent if it fails.
        LevelUp(level_id, car_id);
        const Params detail = {Text(CAR_ID, car_id), Decimal(TIME_PLAY, _time)};
        if (level_id <= LogLevelDetail()) {
            const std::string name = fmt::format("Level_{}_win", Pad(level_id, 2));
            Debug("{}, Parameter (car_id: {}, time_play: {})", name, car_id, _time);
            SendLog(name, detail);
        }
        // Stands outside the cut-off check, so the star event goes out for every level.
        SendLog(fmt::format("Level_{}_{}", Pad(level_id, 2), Pad(star, 2)), detail);
    });
}

// Uses the service's own event and parameter names instead of the catalogue's; the car id travels
// as the character parameter and the mode is not sent.
void FirebaseLogger::LevelUp(std::int32_t level_id, std::int32_t car_id) {
    Safely("LevelUp", [&] {
        Debug("LevelUp, Parameter (, level_id: {}, car_id: {})", level_id, car_id);
        const Params params = {Text(tf::AnalyticsNames::ParameterLevel, level_id),
                               Text(tf::AnalyticsNames::ParameterCharacter, car_id)};
        SendLog(tf::AnalyticsNames::EventLevelUp, params);
    });
}

} // namespace Pellam
