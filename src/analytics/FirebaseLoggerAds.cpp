// Advert, initialization, revenue and in-game advert events; none writes a debug line.
#include "analytics/EventParams.h"
#include "analytics/FirebaseLogger.h"

namespace Pellam {

using events::Decimal;
using events::Params;
using events::Safely;
using events::Text;

namespace {

// Sends an event with a short parameter list, or with none. The list's backing array lives until
// the caller's full expression ends, and Safely runs the lambda before returning, so the span
// stays valid throughout. The event name doubles as the operation name in the error log.
void Send(std::string_view event, std::initializer_list<tf::AnalyticsParameter> params = {}) {
    Safely(event, [&] { FirebaseLogger::SendLog(event, std::span(params.begin(), params.size())); });
}

// The context shared by the show events of interstitial and rewarded adverts. Level and mode
// become text, so level 12 is sent as "12".
Params ShowParams(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                  std::int32_t mode_id) {
    return {Text(FirebaseLogger::TYPE_AD, typeAds), Text(FirebaseLogger::PLACEMENT, place),
            Text(FirebaseLogger::LEVEL_ID, level_id), Text(FirebaseLogger::MODE_ID, mode_id)};
}

void SendShow(std::string_view event, std::string_view typeAds, std::string_view place, std::int32_t level_id,
              std::int32_t mode_id) {
    // ShowParams runs inside the lambda, so a failure while building the list is logged too. The
    // temporary list lives until SendLog returns, which is long enough for the span made from it.
    Safely(event, [&] { FirebaseLogger::SendLog(event, ShowParams(typeAds, place, level_id, mode_id)); });
}

void SendShowFail(std::string_view event, std::string_view typeAds, std::string_view place,
                  std::int32_t level_id, std::int32_t mode_id, std::string_view errorCode) {
    Safely(event, [&] {
        Params params = ShowParams(typeAds, place, level_id, mode_id);
        // Added last, so a failed show has the same first four parameters as the other show events
        // and can be compared with them directly.
        params.push_back(Text(FirebaseLogger::ERROR_CODE, errorCode));
        FirebaseLogger::SendLog(event, params);
    });
}

// The common shape of the in-game advert events: id, name and level. Mode and placement are not
// sent.
void SendAdverty(std::string_view event, std::string_view adId, std::string_view adName,
                 std::int32_t level_id) {
    Send(event, {Text(FirebaseLogger::AD_INGAME_ID, adId), Text(FirebaseLogger::AD_INGAME_NAME, adName),
                 Text(FirebaseLogger::LEVEL_ID, level_id)});
}

} // namespace

// --- interstitial ----------------------------------------------------------------------------------

void FirebaseLogger::InterCall(std::string_view typeAds) {
    // First of the load events: a call is answered by "Ad_inters_call_available" or
    // "Ad_inters_call_failed". All three carry the advert type, so load rates can be worked out
    // for each type.
    Send("Ad_inters_call", {Text(TYPE_AD, typeAds)});
}
void FirebaseLogger::InterReady(std::string_view typeAds) {
    Send("Ad_inters_call_available", {Text(TYPE_AD, typeAds)});
}
void FirebaseLogger::InterCallFail(std::string_view typeAds, std::string_view errorCode) {
    // The error code appears only here among the interstitial load events.
    Send("Ad_inters_call_failed", {Text(TYPE_AD, typeAds), Text(ERROR_CODE, errorCode)});
}
void FirebaseLogger::InterShow(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                               std::int32_t mode_id) {
    // The show events share the stem "Ad_inters_show_" and differ in the ending, whose capitals
    // are part of the name: "Active", "Success" and "Failed", but "unavailable" in lower case.
    SendShow("Ad_inters_show_Active", typeAds, place, level_id, mode_id);
}
void FirebaseLogger::InterShowSuccess(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                                      std::int32_t mode_id) {
    SendShow("Ad_inters_show_Success", typeAds, place, level_id, mode_id);
}
void FirebaseLogger::InterShowFail(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                                   std::int32_t mode_id, std::string_view errorCode) {
    // Goes through SendShowFail, because this outcome alone has an error code to add.
    SendShowFail("Ad_inters_show_Failed", typeAds, place, level_id, mode_id, errorCode);
}
void FirebaseLogger::InterShowNotReady(std::string_view typeAds, std::string_view place,
                                       std::int32_t level_id, std::int32_t mode_id) {
    // No error code is sent: the ending says that no advert was ready, which keeps this case apart
    // from a show that failed.
    SendShow("Ad_inters_show_unavailable", typeAds, place, level_id, mode_id);
}

// --- rewarded --------------------------------------------------------------------------------------

void FirebaseLogger::RewardCall(std::string_view typeAds) {
    // The rewarded events mirror the interstitial ones name for name, with "Ad_reward_" in place
    // of "Ad_inters_". A change to one family's endings or parameters has to be made in the other
    // as well if the two are to stay comparable.
    Send("Ad_reward_call", {Text(TYPE_AD, typeAds)});
}
void FirebaseLogger::RewardReady(std::string_view typeAds) {
    Send("Ad_reward_call_available", {Text(TYPE_AD, typeAds)});
}
void FirebaseLogger::RewardCallFail(std::string_view typeAds, std::string_view errorCode) {
    Send("Ad_reward_call_failed", {Text(TYPE_AD, typeAds), Text(ERROR_CODE, errorCode)});
}
void FirebaseLogger::RewardShow(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                                std::int32_t mode_id) {
    SendShow("Ad_reward_show_Active", typeAds, place, level_id, mode_id);
}
void FirebaseLogger::RewardShowSuccess(std::string_view typeAds, std::string_view place,
                                       std::int32_t level_id, std::int32_t mode_id) {
    // Reports the show only; this function grants no reward and raises no reward event.
    SendShow("Ad_reward_show_Success", typeAds, place, level_id, mode_id);
}
void FirebaseLogger::RewardShowFail(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                                    std::int32_t mode_id, std::string_view errorCode) {
    SendShowFail("Ad_reward_show_Failed", typeAds, place, level_id, mode_id, errorCode);
}
void FirebaseLogger::RewardShowNotReady(std::string_view typeAds, std::string_view place,
                                        std::int32_t level_id, std::int32_t mode_id) {
    // Same ending and parameters as the interstitial counterpart, so one query pattern fits both
    // families.
    SendShow("Ad_reward_show_unavailable", typeAds, place, level_id, mode_id);
}

// --- app-open, banner, native --------------------------------------------------------------------

void FirebaseLogger::OpenadsCall() {
    // Sent without parameters, so the app-open events can only be counted as totals, not split by
    // type, level or placement.
    Send("Ad_open_call");
}
void FirebaseLogger::OpenadsReady() {
    Send("Ad_open_ready");
}
void FirebaseLogger::OpenadsFail(std::string_view errorCode) {
    // A failed load; a failed show has its own name, "Ad_open_show_fail", so the same error code
    // can be traced to the stage it came from.
    Send("Ad_open_call_fail", {Text(ERROR_CODE, errorCode)});
}
void FirebaseLogger::OpenadsShow() {
    Send("Ad_open_show");
}
void FirebaseLogger::OpenadsShowFail(std::string_view errorCode) {
    Send("Ad_open_show_fail", {Text(ERROR_CODE, errorCode)});
}
void FirebaseLogger::OpenadsShowSuccess() {
    Send("Ad_open_show_success");
}
void FirebaseLogger::OpenadsNotReady() {
    // Named "not_ready" here, where the interstitial and rewarded families say "unavailable".
    Send("Ad_open_not_ready");
}

void FirebaseLogger::BannerCall(std::string_view typeAds) {
    // Banners have load events only: call, ready and failed.
    Send("Ad_banner_call", {Text(TYPE_AD, typeAds)});
}
void FirebaseLogger::BannerReady(std::string_view typeAds) {
    Send("Ad_banner_ready", {Text(TYPE_AD, typeAds)});
}
void FirebaseLogger::BannerCallFail(std::string_view typeAds, std::string_view errorCode) {
    // The ending is "call_fail", not "call_failed" as for interstitial and rewarded adverts; a
    // query over all failed loads has to look for both spellings.
    Send("Ad_banner_call_fail", {Text(TYPE_AD, typeAds), Text(ERROR_CODE, errorCode)});
}

void FirebaseLogger::NativeCall(std::string_view adId) {
    // Native adverts are told apart by their id under AD_ID, so these events cannot be grouped by
    // TypeAds.
    Send("Ad_native_call", {Text(AD_ID, adId)});
}
void FirebaseLogger::NativeReady(std::string_view adId) {
    Send("Ad_native_ready", {Text(AD_ID, adId)});
}
void FirebaseLogger::NativeCallFail(std::string_view adId) {
    // Carries the id alone, so the cause of the failure is not reported.
    Send("Ad_native_call_fail", {Text(AD_ID, adId)});
}
void FirebaseLogger::NativeImpression(std::string_view adId) {
    Send("Ad_native_impression", {Text(AD_ID, adId)});
}

// --- initialization, revenue, in-game adverts ------------------------------------------------------

void FirebaseLogger::InitMaxSuccess() {
    // Success has nothing to add, while the failure below carries an error code; the same holds
    // for the second pair of initialization events.
    Send("Init_max_success");
}
void FirebaseLogger::InitMaxFail(std::string_view errorCode) {
    Send("Init_max_failed", {Text(ERROR_CODE, errorCode)});
}
void FirebaseLogger::InitIrsSuccess() {
    Send("Init_irons_success");
}
void FirebaseLogger::InitIrsFail(std::string_view errorCode) {
    Send("Init_irons_failed", {Text(ERROR_CODE, errorCode)});
}

void FirebaseLogger::TroasRevenue(double revenue) {
    // The currency and value keys are the analytics library's standard names, and the amount stays
    // a number: 0.25 is sent as the decimal 0.25 beside the text "USD", not as "0.25".
    Send("Daily_Ads_Revenue", {Text(tf::AnalyticsNames::ParameterCurrency, CURRENCY),
                               Decimal(tf::AnalyticsNames::ParameterValue, revenue)});
}

void FirebaseLogger::AdIngameActive(std::string_view adId, std::string_view adName, std::int32_t level_id) {
    // The four in-game advert events differ in name only and share their parameters, so
    // activation, failure, deactivation and viewing of one advert can be matched by id, name and
    // level.
    SendAdverty("Ad_adverty_active", adId, adName, level_id);
}
void FirebaseLogger::AdIngameActiveFail(std::string_view adId, std::string_view adName,
                                        std::int32_t level_id) {
    SendAdverty("Ad_adverty_active_fail", adId, adName, level_id);
}
void FirebaseLogger::AdIngameDeactive(std::string_view adId, std::string_view adName, std::int32_t level_id) {
    SendAdverty("Ad_adverty_deactive", adId, adName, level_id);
}
void FirebaseLogger::AdIngameViewed(std::string_view adId, std::string_view adName, std::int32_t level_id) {
    SendAdverty("Ad_adverty_viewed", adId, adName, level_id);
}

} // namespace Pellam
