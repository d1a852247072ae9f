/*
 * Links the advert controller and reward calls to what the player sees. Start registers two
 * callbacks on the controller, leading to a toast or to the loading popup, and the destructor
 * takes them back under the same owner key. Rewards arrive by direct call and become toast text.
 * Toasts and popups are skipped when their singleton is absent.
 */
#include "boot/UIInit.h"

#include "ads/AdsController.h"
#include "boot/UILoading.h"
#include "l10n/Localization.h"
#include "screens/widgets/UIToast.h"
#include "ui_kit/UIManager.h"

#include <fmt/format.h>

namespace Pellam {

namespace {
constexpr float kToastSeconds = 3.0f;

void Toast(const std::string& text) {
    if (UIToast::Instance) UIToast::Instance->Toast(text, kToastSeconds);
}
} // namespace

void UIInit::Awake() {
    Instance = this;
}

UIInit::~UIInit() {
    // A newer UIInit may already have taken over Instance, and its registration must survive.
    if (Instance == this) Instance = nullptr;
    // The kept pointer is followed only while it is still the current controller. The lambdas
    // capture this, so leaving them registered would let an advert event call into a destroyed
    // object.
    if (adverts && adverts == AdsController::Instance) {
        adverts->OnRewardNotReady.RemoveAll(this);
        adverts->OnAppOpenLoad.RemoveAll(this);
    }
}

void UIInit::Start() {
    if ((adverts = AdsController::Instance)) {
        adverts->OnRewardNotReady.Add([this] { OnRewardNotReady(); }, this);
        adverts->OnAppOpenLoad.Add([this](bool active) { LoadingAds(active); }, this);
    }
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UILoading>();
}

void UIInit::LoadingAds(bool active) {
    if (!UIManager::Instance) return;
    if (active) {
        UIManager::Instance->ShowPopup<UILoading>(false);
    } else {
        UIManager::Instance->HidePopup<UILoading>();
    }
}

void UIInit::OnRewardNotReady() {
    Toast(tf::Tr("Video not available. Please try again later"));
}

std::optional<std::string> UIInit::RewardMessage(int gold, int blueprints) {
    // Only positive amounts are named: 50 and 0 gives the gold text alone, 0 and 2 the blueprint
    // text, 0 and 0 nullopt. The plural form follows the blueprint count.
    if (gold > 0 && blueprints > 0)
        return fmt::format(
            fmt::runtime(tf::TrN("You've just received {0} gold and {1} blueprint",
                                 "You've just received {0} gold and {1} blueprint", blueprints)),
            gold, blueprints);
    if (gold > 0) return fmt::format(fmt::runtime(tf::Tr("You've just received {0} gold")), gold);
    if (blueprints > 0)
        return fmt::format(fmt::runtime(tf::TrN("You've just received {0} blueprint",
                                                "You've just received {0} blueprint", blueprints)),
                           blueprints);
    return std::nullopt;
}

void UIInit::OnClaimRewardLuckyBox(int _gold, int _blueprint) {
    if (auto message = RewardMessage(_gold, _blueprint)) Toast(*message);
}

} // namespace Pellam
