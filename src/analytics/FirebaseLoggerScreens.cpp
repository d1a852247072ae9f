// Clicks, purchases, flow events and the screen events.
#include "analytics/EventParams.h"
#include "analytics/FirebaseLogger.h"

namespace Pellam {

using events::Debug;
using events::Integer;
using events::Params;
using events::Safely;
using events::Text;

namespace {

// Shared body of the screen events that carry a mode, a level and a car. `operation` names the
// call for Safely and the debug line, while `event` is the name handed to SendLog: ScreenFail
// passes "ScreenFail" and "Screen_failed". The two views sit side by side and the three ids are
// all int32, so a swapped pair still compiles and would file the data under the wrong name.
void SendScreen(std::string_view operation, std::string_view event, std::int32_t mode_id,
                std::int32_t level_id, std::int32_t car_id) {
    // The lambda captures the parameters by reference, string views included, so it may run only
    // while this call is still on the stack. The same holds for the other Safely bodies below.
    Safely(operation, [&] {
        Debug("{}, Parameter (mode_id: {}, level_id: {}, car_id: {})", operation, mode_id, level_id, car_id);
        // Ids go through Text, not Integer, here and in the other events, so one key is always
        // built the same way.
        const Params params = {Text(FirebaseLogger::MODE_ID, mode_id),
                               Text(FirebaseLogger::LEVEL_ID, level_id),
                               Text(FirebaseLogger::CAR_ID, car_id)};
        FirebaseLogger::SendLog(event, params);
    });
}

// Earning and spending differ only in the operation and event name. The value is forwarded as
// given, with no check of sign or zero, so the event and not the sign tells the direction.
void SendCurrency(std::string_view operation, std::string_view event, std::int64_t value,
                  std::string_view name) {
    Safely(operation, [&] {
        Debug("{}, Parameter (name: {}, value: {})", operation, name, value);
        // The amount is the one parameter built with Integer in these events; the rest go through
        // Text.
        const Params params = {Integer(tf::AnalyticsNames::ParameterValue, value),
                               Text(tf::AnalyticsNames::ParameterVirtualCurrencyName, name)};
        FirebaseLogger::SendLog(event, params);
    });
}

} // namespace

// --- clicks, purchases, flow ---------------------------------------------------------------------

void FirebaseLogger::ClickButton(std::string_view name, std::int32_t level_id) {
    // The event name is fixed and the button travels as a parameter, so a new button needs no new
    // event.
    Safely("ClickButton", [&] {
        Debug("ClickButton, Parameter (name: {},level_id: {})", name, level_id);
        const Params params = {Text(BUTTON_NAME, name), Text(LEVEL_ID, level_id)};
        SendLog("ClickButton", params);
    });
}

// The car id is not among the parameters: it becomes part of the event name, which gives each car
// an event of its own.
void FirebaseLogger::BuyCar(std::int32_t mode_id, std::int32_t level_id, std::int32_t car_id,
                            std::string_view type_buy) {
    Safely("BuyCar", [&] {
        Debug("BuyCar_{}, Parameter (mode_id: {}, level_id: {},type_buy: {})", car_id, mode_id, level_id,
              type_buy);
        const Params params = {Text(MODE_ID, mode_id), Text(BUY_TYPE, type_buy), Text(LEVEL_ID, level_id)};
        // Car 7 is sent as "Buy_Car_7", while the debug line spells it "BuyCar_7". The formatted
        // string is a temporary that lives until SendLog returns.
        SendLog(fmt::format("Buy_Car_{}", car_id), params);
    });
}

// `type` is sent under BUY_TYPE, the key BuyCar uses for `type_buy`, so both kinds of purchase
// share it.
void FirebaseLogger::BuyItem(std::string_view name, std::string_view type, std::int32_t level_id) {
    Safely("BuyItem", [&] {
        Debug("BuyItem, Parameter (name: {}, type: {}, level_id: {})", name, type, level_id);
        const Params params = {Text(ITEM_NAME, name), Text(BUY_TYPE, type), Text(LEVEL_ID, level_id)};
        SendLog("BuyItem_Character", params); // one event for every item slot
    });
}

void FirebaseLogger::InappPurchase(std::string_view sku, std::string_view name) {
    Safely("InappPurchase", [&] {
        Debug("InappPurchase, Parameter (sku: {},name: {})", sku, name);
        const Params params = {Text(INAPP_SKU, sku), Text(INAPP_NAME, name)};
        SendLog("InappPurchase", params);
    });
}

void FirebaseLogger::EarnVirtualCurrency(std::int64_t value, std::string_view name) {
    SendCurrency("EarnVirtualCurrency", tf::AnalyticsNames::EventEarnVirtualCurrency, value, name);
}

void FirebaseLogger::SpendVirtualCurrency(std::int64_t value, std::string_view name) {
    SendCurrency("SpendVirtualCurrency", tf::AnalyticsNames::EventSpendVirtualCurrency, value, name);
}

// The caller chooses the event name. FirebaseManager::ReportFetched uses this for
// "Fetch_remote_success".
void FirebaseLogger::RegularEvent(std::string_view name, std::int32_t _time) {
    Safely("RegularEvent", [&] {
        Debug("{}, Parameter ()", name);
        const Params params = {Text("time_wait", _time)};
        SendLog(name, params);
    });
}

// The day is part of the event name and the level is the only parameter: day 1 gives
// "D1Retention".
void FirebaseLogger::DayRetention(std::int32_t day, std::int32_t level_id) {
    Safely("DayRetention", [&] {
        const Params params = {Text(LEVEL_ID, level_id)};
        SendLog(fmt::format("D{}Retention", day), params);
    });
}

// --- screens -------------------------------------------------------------------------------------

void FirebaseLogger::ScreenWinShow(std::int32_t m, std::int32_t l, std::int32_t c) {
    // The screen wrappers forward `m`, `l` and `c` by position as mode_id, level_id and car_id, so
    // their order must match SendScreen.
    SendScreen("ScreenWinShow", "Screen_win_show", m, l, c);
}
void FirebaseLogger::ScreenWinX3(std::int32_t m, std::int32_t l, std::int32_t c) {
    SendScreen("ScreenWinX3", "Screen_win_x3", m, l, c);
}
void FirebaseLogger::ScreenWinNext(std::int32_t m, std::int32_t l, std::int32_t c) {
    SendScreen("ScreenWinNext", "Screen_win_next", m, l, c);
}
void FirebaseLogger::ScreenFail(std::int32_t m, std::int32_t l, std::int32_t c) {
    // The event says "failed" where the method says Fail, and the three button events below share
    // that prefix. The sent name cannot be derived from the method name.
    SendScreen("ScreenFail", "Screen_failed", m, l, c);
}
void FirebaseLogger::ScreenFailResumeAds(std::int32_t m, std::int32_t l, std::int32_t c) {
    SendScreen("ScreenFailResumeAds", "Screen_failed_resumeAds", m, l, c);
}
void FirebaseLogger::ScreenFailReplay(std::int32_t m, std::int32_t l, std::int32_t c) {
    SendScreen("ScreenFailReplay", "Screen_failed_replay", m, l, c);
}
void FirebaseLogger::ScreenFailHome(std::int32_t m, std::int32_t l, std::int32_t c) {
    SendScreen("ScreenFailHome", "Screen_failed_home", m, l, c);
}
void FirebaseLogger::ScreenTimeup(std::int32_t m, std::int32_t l, std::int32_t c) {
    SendScreen("ScreenTimeup", "Screen_timeup", m, l, c);
}
void FirebaseLogger::ScreenTimeupContinueAds(std::int32_t m, std::int32_t l, std::int32_t c) {
    // Firebase event names are case-sensitive, so the mixed case of "continueAds" has to stay for
    // the counts to remain under one event.
    SendScreen("ScreenTimeupContinueAds", "Screen_timeup_continueAds", m, l, c);
}
void FirebaseLogger::ScreenTimeupHome(std::int32_t m, std::int32_t l, std::int32_t c) {
    SendScreen("ScreenTimeupHome", "Screen_timeup_home", m, l, c);
}
void FirebaseLogger::ScreenTimeupReplay(std::int32_t m, std::int32_t l, std::int32_t c) {
    SendScreen("ScreenTimeupReplay", "Screen_timeup_replay", m, l, c);
}

// One event covers every home button, told apart by the parameter, whereas the fail and time-up
// screens have a separate event for each button.
void FirebaseLogger::ScreenHomeClick(std::string_view button) {
    Safely("ScreenHomeClick", [&] {
        Debug("ScreenHomeClick, Parameter (button: {})", button);
        const Params params = {Text(BUTTON_NAME, button)};
        SendLog("Screen_home_click", params);
    });
}

// Carries a button and no car id, so it builds its own parameters instead of going through
// SendScreen.
void FirebaseLogger::ScreenGetCarAds(std::string_view button, std::int32_t mode_id, std::int32_t level_id) {
    Safely("ScreenGetCarAds", [&] {
        Debug("ScreenGetCarAds, Parameter (button: {}, mode_id: {}, level_id: {})", button, mode_id,
              level_id);
        const Params params = {Text(BUTTON_NAME, button), Text(MODE_ID, mode_id), Text(LEVEL_ID, level_id)};
        SendLog("Screen_GetCarAds", params);
    });
}

} // namespace Pellam
