/*
 * Arranges the views of a native advert and runs the panel's life from showing to closing.
 * Enabling subscribes to the advert controller and, for the full-screen panel, starts the spinner
 * and the countdown; disabling unsubscribes. AssetsBound fits the layout to what the advert
 * brought. The countdown and OnNativeClose work together through the close button's state and its
 * text.
 */
#include "screens/adverts/AdNativePanel.h"

#include "ads/AdsController.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <glm/gtc/quaternion.hpp>

namespace Pellam {
namespace {

void SetShown(tf::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <typename View> void SetShown(View* view, bool shown) {
    if (view) view->gameObject().SetActive(shown);
}

bool Has(const tf::Text* text) {
    return text && !text->text.empty();
}

} // namespace

void AdNativePanel::OnEnable() {
    PopupBase::OnEnable();
    // Cleared on enabling, or a panel shown again after a close could not be closed.
    closing = false;
    Listen(true);
    if (!NativeInter) return;
    loadingNativeInter = true;
    SetShown(adLoading, true);
    StartRoutine(CountDown());
}

void AdNativePanel::OnDisable() {
    Listen(false);
    PopupBase::OnDisable();
}

// `listening` keeps a repeated call from adding the handlers twice. Without a controller it stays
// false, so a later enable can try again. The handlers are registered under `this`, which is how
// they are removed before the panel goes away.
void AdNativePanel::Listen(bool on) {
    AdsController* ads = AdsController::Instance;
    if (!on) {
        if (listening && ads) {
            ads->OnNativeClick.RemoveAll(this);
            ads->OnNativeLoaded.RemoveAll(this);
        }
        listening = false;
        return;
    }
    if (!ads || listening) return;
    listening = true;
    if (NativeBanner) ads->OnNativeClick.Add([this] { OnClickBanner(); }, this);
    if (NativeInter)
        ads->OnNativeLoaded.Add(
            [this] {
                if (boundAd == 0) return; // another panel's advert
                SetShown(adLoading, false);
                loadingNativeInter = false;
            },
            this);
}

// Uses unscaled time, so the spinner keeps turning while game time is stopped. At 100 degrees per
// second a frame of 1/60 s turns it by about 1.7 degrees.
void AdNativePanel::Update() {
    if (!loadingNativeInter || !adLoading) return;
    tf::Transform& spinner = adLoading->transform();
    spinner.localRotation =
        spinner.localRotation *
        glm::angleAxis(glm::radians(-rotateSpeed * time().unscaledDeltaTime), glm::vec3(0, 0, 1));
}

// With 5 the waits add up to six seconds: one before the button is disabled, then one per number.
// A count of 0 skips the loop and shows "X" after the first second.
tf::Routine AdNativePanel::CountDown() {
    if (txtClose) txtClose->text = std::to_string(totalCountDown);
    co_await tf::WaitSeconds{1};
    if (btnClose) btnClose->interactable = false;
    for (int left = totalCountDown; left > 0; --left) {
        if (txtClose) txtClose->text = std::to_string(left);
        co_await tf::WaitSeconds{1};
    }
    // assign(count, char): gcc 12 misreads a literal assigned inside a coroutine (-Wrestrict).
    if (txtClose) txtClose->text.assign(1, 'X');
    if (btnClose) btnClose->interactable = true;
}

void AdNativePanel::OnNativeClose() {
    if (closing || (btnClose && !btnClose->interactable)) return;
    // Covers the first second, when the countdown has not yet disabled the button. A panel without
    // this text relies on the button alone.
    if (txtClose && txtClose->text != "X") return; // the countdown is still running
    closing = true;
    Hide([this] {
        // The callback is taken out of the member before it runs, so it cannot run twice;
        // destroying the panel comes last because the lambda still uses it.
        if (auto follow = std::exchange(OnInterSuccess, {})) follow();
        engine().Destroy(gameObject());
    });
}

void AdNativePanel::OnClickBanner() {
    if (headlineTouch) headlineTouch->gameObject().SetActive(false);
    AdsController* ads = AdsController::Instance;
    if (ads && !ads->firstClickNative) {
        // The flag sits on the controller, not the panel, so the first click counts for the whole
        // run.
        ads->firstClickNative = true;
        SetShown(ButtonClick, false);
    }
    if (ads) ads->RequestNativeDefault(this);
}

// Sets views both on and off, so a fresh advert with more parts brings back what an earlier one
// had hidden.
void AdNativePanel::AssetsBound() {
    const bool picture = adImage && adImage->sprite;
    SetShown(adImage, picture);
    SetShown(adChoices, adChoices && adChoices->sprite);
    SetShown(adBody, Has(adBody));
    SetShown(adAdvertiser, Has(adAdvertiser));
    SetShown(adPrice, Has(adPrice));
    SetShown(adStore, Has(adStore));
    SetShown(adRating, adRating && adRating->fillAmount > 0);
    if (adLabel) adLabel->SetActive(true);
    if (adHeadline) {
        // A long headline shrinks down to the smallest readable size, then is cut at its box;
        // without a body it takes the body's room too.
        adHeadline->resizeTextForBestFit = true;
        adHeadline->resizeTextMaxSize = adHeadline->fontSize;
        // A size of 50 may shrink to 30; the floor of 10 takes over for small fonts, as 16 would
        // give 9.
        adHeadline->resizeTextMinSize = std::max(10, adHeadline->fontSize * 3 / 5);
        adHeadline->verticalOverflow = tf::VerticalWrapMode::Truncate;
        auto* rect = adHeadline->gameObject().GetComponent<tf::RectTransform>();
        auto* bodyRect = adBody ? adBody->gameObject().GetComponent<tf::RectTransform>() : nullptr;
        if (rect && bodyRect) {
            // Recorded once, while still zero. Reading the size again later could pick up the
            // enlarged one, and the headline would grow with each advert lacking a body. In the
            // banner 56 plus 49.6 gives a height of 105.6.
            if (headlineHome.x == 0 && headlineHome.y == 0) headlineHome = rect->sizeDelta();
            const float bodyHeight = bodyRect->sizeDelta().y;
            rect->SetSizeDelta(Has(adBody) ? headlineHome
                                           : glm::vec2(headlineHome.x, headlineHome.y + bodyHeight));
        }
    }
    // Keeps the button from being blank when the advert brings no wording of its own.
    if (adCallToAction && adCallToAction->text.empty()) adCallToAction->text = tf::Tr("OPEN");
}

} // namespace Pellam
