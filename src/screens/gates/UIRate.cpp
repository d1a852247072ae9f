/*
 * Takes one answer per showing of the prompt and runs the store review as a routine beside it.
 * OnClickRate starts RequestReview, grants the gold without waiting for the outcome and leaves;
 * the routine's callback opens the store page if the review failed. Both answers share the
 * answered flag, which OnEnable clears, and both end in Leave.
 */
#include "screens/gates/UIRate.h"

#include "ads/AdsController.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "screens/gates/StorePage.h"
#include "services/ReviewService.h"
#include "ui_kit/UIManager.h"

#include <fmt/format.h>
#include <memory>
#include <optional>

namespace Pellam {

UIRate::UIRate() {
    Answers<UIRate>();
}

std::string UIRate::AppID_iOS() const {
    const DataManager* data = DataManager::Instance;
    return data && !data->appID_ios.empty() ? data->appID_ios : appID_ios;
}

std::string UIRate::Bundle_Android() const {
    return StorePage::Bundle(bundle_android);
}

void UIRate::OnEnable() {
    PopupBase::OnEnable();
    answered = false;
}

void UIRate::OnClickRate() {
    if (answered) return;
    answered = true;
    // The review outlives the prompt, which slides out at once.
    tf::AppInfo& app = engine().app();
    // Built now and captured by value, so the callback needs nothing from the prompt when it runs
    // later.
    const std::string page = StorePage::Url(Bundle_Android());
    engine().routines().Start(RequestReview([&app, page](bool success) {
                                  if (!success) app.OpenURL(page);
                              }),
                              nullptr);
    if (DataManager* data = DataManager::Instance)
        data->wallet().GrantGold(data->player().remoteConfig.BonusRate, true);
    Leave();
    if (AdsController::Instance) AdsController::Instance->hideApp = true;
}

void UIRate::OnClickIgnore() {
    if (answered) return;
    answered = true;
    Leave();
}

void UIRate::Leave() {
    // The navigator is looked up when the callback runs, not at the tap; with none, the prompt
    // just hides.
    Hide([] {
        if (Navigator* navigator = UIManager::Navigation()) navigator->PrepareGarage();
    });
}

tf::Routine UIRate::RequestReview(std::function<void(bool success)> onDone) {
    struct Flow {
        bool requested = false;
        std::optional<tf::ReviewInfo> info;
        tf::ReviewErrorCode requestError = tf::ReviewErrorCode::NoError;
        bool launched = false;
        tf::ReviewErrorCode launchError = tf::ReviewErrorCode::NoError;
    };
    // The callbacks share ownership of this state, so one that arrives late still writes to live
    // memory even if the coroutine's frame is gone.
    auto flow = std::make_shared<Flow>();
    if (review)
        review->RequestReviewFlow([flow](std::optional<tf::ReviewInfo> info, tf::ReviewErrorCode error) {
            flow->info = info;
            flow->requestError = error;
            // Set last, because the wait below watches this flag and the code after it reads the
            // two results.
            flow->requested = true;
        });
    else
        *flow = {true, std::nullopt, tf::ReviewErrorCode::PlayStoreNotFound};
    // Named waits: GCC 12 destroys a std::function held by a temporary in a co_await twice.
    const tf::WaitUntil requested{[flow] { return flow->requested; }};
    co_await requested;
    // NoError without an info counts as a failure too, so the dereference of info below always has
    // a value. A null review also stops here, through PlayStoreNotFound, before the launch would
    // use it.
    if (flow->requestError != tf::ReviewErrorCode::NoError || !flow->info) {
        tf::Log::Error("Handle error when loading review prompt");
        if (onDone) onDone(false);
        co_return;
    }
    review->LaunchReviewFlow(*flow->info, [flow](tf::ReviewErrorCode error) {
        flow->launchError = error;
        flow->launched = true;
    });
    const tf::WaitUntil launched{[flow] { return flow->launched; }};
    co_await launched;
    const bool success = flow->launchError == tf::ReviewErrorCode::NoError;
    if (onDone) onDone(success);
    tf::Log::Info(fmt::format("LaunchReviewFlow: {}, done: {}, error: {}", success, flow->launched,
                              tf::ReviewErrorName(flow->requestError)));
}

} // namespace Pellam
