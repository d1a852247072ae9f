/*
 * Declares the event catalogue as a set of static operations, so game code reports an event with
 * one call and needs no object. The constants hold the parameter keys that the operations share,
 * and the operations turn their arguments into parameters under those keys. The level and advert
 * events then pass through SendLog, which alone decides whether they leave the game. Two inputs
 * steer the extras: the flag registered through SetRouterLogDebug turns debug lines on, and
 * LogLevelDetail limits the events named after a single level.
 */
#pragma once
/// FirebaseLogger: the catalogue of analytics events. Each operation names its event, builds its
/// parameters and sends them while FirebaseManager::AnalyticStatus is Initialized; otherwise the
/// event is dropped, not queued. Stateless and safe from any thread; nothing thrown reaches the
/// caller (failures are logged). Integers are sent as decimal text, strings as given, time_play and
/// revenue as decimal numbers and virtual-currency amounts as integers.

#include "engine/Component.h"
#include "services/AnalyticsService.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>

namespace Pellam {

// The keys are views of string literals, which live as long as the program, so they can be passed
// around without copying. They are part of what the analytics service receives: changing a value
// starts a new parameter there and splits the data from what was collected before.
class FirebaseLogger : public tf::Component {
public:
    // --- names ---------------------------------------------------------------------------------
    static constexpr std::string_view MODE_ID = "mode_id";
    // Sent as text, not as a number; the same key serves the level events and the advert show
    // events.
    static constexpr std::string_view LEVEL_ID = "level_id";
    static constexpr std::string_view CAR_ID = "car_id";
    // The star count of a win, sent with "Level_all_win"; the per-level star event carries the
    // count in its name instead.
    static constexpr std::string_view STAR = "star";
    // Sent as a decimal number, unlike the ids beside it.
    static constexpr std::string_view TIME_PLAY = "time_play";
    static constexpr std::string_view TYPE_AD = "TypeAds";
    // The error code of failed loads, shows and initializations, passed on as the text the caller
    // gives.
    static constexpr std::string_view ERROR_CODE = "Error";
    static constexpr std::string_view PLACEMENT = "Placement";
    static constexpr std::string_view BUTTON_NAME = "name";
    static constexpr std::string_view INAPP_SKU = "sku";
    // The same key as BUTTON_NAME, so only the event name tells the two uses apart.
    static constexpr std::string_view INAPP_NAME = "name";
    static constexpr std::string_view ITEM_NAME = "name_item";
    static constexpr std::string_view BUY_TYPE = "type_buy";
    // Identifies the native adverts, which are reported by id and not by TYPE_AD.
    static constexpr std::string_view AD_ID = "ad_id";
    // The reason text of LevelFail and LevelRevive. The time-up and crash variants have the reason
    // in their event names and do not send this key.
    static constexpr std::string_view FAIL_REASON = "fail_type";
    // A parameter value, not a key: TroasRevenue sends it as the currency of its amount.
    static constexpr std::string_view CURRENCY = "USD";
    static constexpr std::string_view AD_INGAME_ID = "ad_adverty_id";
    static constexpr std::string_view AD_INGAME_NAME = "ad_adverty_name";
    // Put in front of debug lines only; it is never part of an event name.
    static constexpr std::string_view prefix = "===[Firebase Log] Send event: ";

    // --- switches ------------------------------------------------------------------------------
    /// The router's logDebug field (it registers it while it exists; nullptr: no router).
    static void SetRouterLogDebug(const bool* logDebug) { routerLogDebug = logDebug; }
    /// True when the router exists and its logDebug is on: debug lines are written.
    static bool LogDebug();
    /// The highest level that gets per-level detail events: the player's remote setting, or 10.
    static std::int32_t LogLevelDetail();

    /// The one exit to the analytics service.
    static void SendLog(std::string_view logName, std::span<const tf::AnalyticsParameter> param = {});

    // --- levels --------------------------------------------------------------------------------
    static void LevelStart(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    // Also reports the level-up, so a caller that reports a win must not call LevelUp for it as
    // well, or the event is counted twice.
    static void LevelSuccess(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id,
                             std::int32_t star, float _time);
    static void LevelUp(std::int32_t level_id, std::int32_t car_id);
    // The general failure, with the reason as a parameter. It sends "Level_all_fail", while the
    // two variants below send all-levels events of their own, so calling both forms for one
    // failure reports it under two names.
    static void LevelFail(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id,
                          std::string_view failType);
    static void LevelFailTimeup(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void LevelFailCrashed(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void LevelRestart(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    // failType becomes part of an event name for levels up to the cut-off, so it should come from
    // a small fixed set of words: each new text creates a new event.
    static void LevelRevive(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id,
                            std::string_view failType);

    // --- clicks, purchases, flow ---------------------------------------------------------------
    static void ClickButton(std::string_view name, std::int32_t level_id);
    static void BuyCar(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id,
                       std::string_view type_buy);
    static void BuyItem(std::string_view name, std::string_view type, std::int32_t level_id);
    static void InappPurchase(std::string_view sku, std::string_view name);
    static void EarnVirtualCurrency(std::int64_t value, std::string_view name);
    static void SpendVirtualCurrency(std::int64_t value, std::string_view name);
    // An event under a name the caller chooses; the consent code uses it for its "ump_" events and
    // passes 0 as _time.
    static void RegularEvent(std::string_view name, std::int32_t _time);
    static void DayRetention(std::int32_t day, std::int32_t level_id);

    // --- screens -------------------------------------------------------------------------------
    static void ScreenWinShow(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void ScreenWinX3(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void ScreenWinNext(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void ScreenFail(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void ScreenFailResumeAds(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void ScreenFailReplay(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void ScreenFailHome(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void ScreenTimeup(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void ScreenTimeupContinueAds(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void ScreenTimeupHome(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void ScreenTimeupReplay(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id);
    static void ScreenHomeClick(std::string_view button);
    static void ScreenGetCarAds(std::string_view button, std::int32_t mode_id, std::int32_t level_id);

    // --- adverts (no debug lines) ----------------------------------------------------------------
    static void InterCall(std::string_view typeAds);
    static void InterReady(std::string_view typeAds);
    static void InterCallFail(std::string_view typeAds, std::string_view errorCode);
    static void InterShow(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                          std::int32_t mode_id);
    static void InterShowSuccess(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                                 std::int32_t mode_id);
    static void InterShowFail(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                              std::int32_t mode_id, std::string_view errorCode);
    // Carries the placement, level and mode like the other show events, so missed shows can be
    // compared with shown ones place by place.
    static void InterShowNotReady(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                                  std::int32_t mode_id);
    static void RewardCall(std::string_view typeAds);
    static void RewardReady(std::string_view typeAds);
    static void RewardCallFail(std::string_view typeAds, std::string_view errorCode);
    static void RewardShow(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                           std::int32_t mode_id);
    static void RewardShowSuccess(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                                  std::int32_t mode_id);
    static void RewardShowFail(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                               std::int32_t mode_id, std::string_view errorCode);
    static void RewardShowNotReady(std::string_view typeAds, std::string_view place, std::int32_t level_id,
                                   std::int32_t mode_id);
    // The app-open operations take neither a type nor a placement; only the two failures carry a
    // parameter, the error code.
    static void OpenadsCall();
    static void OpenadsReady();
    static void OpenadsFail(std::string_view errorCode);
    static void OpenadsShow();
    static void OpenadsShowFail(std::string_view errorCode);
    static void OpenadsShowSuccess();
    static void OpenadsNotReady();
    static void BannerCall(std::string_view typeAds);
    static void BannerReady(std::string_view typeAds);
    static void BannerCallFail(std::string_view typeAds, std::string_view errorCode);
    static void NativeCall(std::string_view adId);
    static void NativeReady(std::string_view adId);
    // Takes no error code, unlike the banner and app-open load failures.
    static void NativeCallFail(std::string_view adId);
    static void NativeImpression(std::string_view adId);

    // --- initialization, revenue, in-game adverts (no debug lines) -------------------------------
    static void InitMaxSuccess();
    static void InitMaxFail(std::string_view errorCode);
    static void InitIrsSuccess();
    static void InitIrsFail(std::string_view errorCode);
    // The amount is sent as given, without rounding or conversion, and labelled with CURRENCY, so
    // it has to be in that currency already.
    static void TroasRevenue(double revenue);
    // The in-game advert operations identify the advert by both id and name and add the level it
    // appeared in.
    static void AdIngameActive(std::string_view adId, std::string_view adName, std::int32_t level_id);
    static void AdIngameActiveFail(std::string_view adId, std::string_view adName, std::int32_t level_id);
    static void AdIngameDeactive(std::string_view adId, std::string_view adName, std::int32_t level_id);
    static void AdIngameViewed(std::string_view adId, std::string_view adName, std::int32_t level_id);

private:
    // Holds the address of a flag owned by the router, so a change to the flag shows at the next
    // debug check without registering again. The atomic covers the pointer, not the flag behind
    // it; the owner has to register nullptr before the flag goes away.
    static inline std::atomic<const bool*> routerLogDebug = nullptr;
};

} // namespace Pellam
