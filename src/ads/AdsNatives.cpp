// Native adverts: the native banner, the gate natives and the native full-screen panel, and the
// binding of a loaded advert to a panel's views.
#include "ads/AdsController.h"
#include "ads/NativeIcon.h"
#include "analytics/FirebaseLogger.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "services/AdService.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "ui/Text.h"

#include <fmt/format.h>

namespace Pellam {
namespace {

// Requests native adverts, keeps them, and fills panels with their texts and pictures.
// RequestNativeAd moves through a list of ids after failures and gives the loaded advert to its
// panel through SetNativeAds, or keeps it as nativeAdDefault when no panel was named. The gate
// loads store theirs in nativeAdOpen, which is bound by SetNativeOpen or, if the panel came first,
// by the load itself. Loaded advert handles pass through ExecuteInUpdate before they are stored or
// bound. Panels are held across loads by weak tokens, so one that has gone is skipped.
std::shared_ptr<const tf::Sprite> SpriteOf(const std::shared_ptr<const tf::ImageData>& image) {
    // A missing image gives a null sprite, which also clears the picture left by an earlier
    // advert.
    return image ? tf::Sprite::FromImage(image) : nullptr;
}

/// Sets a text view, empty when the advert lacks it (an advert never shows the last one's words).
void SetText(tf::Text* view, const std::string& text) {
    // A panel may lack this view, so a null pointer is skipped.
    if (view) view->text = text;
}

} // namespace

void AdsController::ExecuteInUpdate(std::function<void()> action) {
    // The action runs later and the callers' lambdas capture this, so it travels with a weak
    // token. Once alive has been released the lock fails and the action is dropped.
    engine().mainThread().Enqueue([token = std::weak_ptr<bool>(alive), action = std::move(action)] {
        if (token.lock()) action();
    });
}

void AdsController::ReplaceNative(tf::AdHandle& keep, tf::AdHandle advert) {
    // The comparison matters: storing the same handle again would otherwise destroy the advert
    // being kept. With no service the old handle is only overwritten.
    if (keep && keep != advert && service) service->Destroy(keep);
    keep = advert;
}

// --- requests ------------------------------------------------------------------------------------

void AdsController::RequestNativeAd(const std::vector<std::string>& list, AdNativeViews* panel, bool reset) {
    // A reset starts at the first id; the retry further down passes false to keep its place in the
    // list.
    if (reset) currentNativeRetry = 0;
    // Returns without any event when there is no service or the position lies outside the list. An
    // empty list ends here too, as 0 >= 0.
    if (!service || currentNativeRetry < 0 || static_cast<std::size_t>(currentNativeRetry) >= list.size())
        return;
    const std::string id = list[static_cast<std::size_t>(currentNativeRetry)];
    Debug("Native ad call: " + id);
    if (panel) panel->Message("Native call id: " + id);
    FirebaseLogger::NativeCall(id);
    // viewsOf gives null both when no panel was named and when the panel has gone. This flag tells
    // them apart: the first case keeps the advert as the default, the second destroys it.
    const bool forPanel = panel != nullptr;
    const std::weak_ptr<AdNativeViews*> weak = panel ? panel->Token() : std::weak_ptr<AdNativeViews*>{};
    // Looks the panel up afresh at each use, because a plain pointer held across the load could
    // outlive it.
    auto viewsOf = [weak]() -> AdNativeViews* {
        auto locked = weak.lock();
        return locked ? *locked : nullptr;
    };
    service->Load(
        {tf::AdFormat::Native, "admob", TrimmedId(id)},
        [this, list, forPanel, viewsOf, id](tf::AdHandle advert, const std::optional<tf::AdError>& error) {
            if (!error) {
                Debug("Native ads loaded: " + id);
                if (AdNativeViews* views = viewsOf()) views->Message("Native ads loaded");
                FirebaseLogger::NativeReady(id);
                // Attached before the advert is bound, so an impression right after binding finds
                // its handler.
                service->SetViewEvents(advert, {[this](const tf::AdValue& value) { OnAdPaid(value); },
                                                [this, viewsOf, id] {
                                                    // The panel is looked up inside the queued action,
                                                    // since it may go between the event and the action's
                                                    // turn.
                                                    ExecuteInUpdate([this, viewsOf, id] {
                                                        Debug("Native ads impression!!");
                                                        if (AdNativeViews* views = viewsOf())
                                                            views->Message("Native ads impression!");
                                                        FirebaseLogger::NativeImpression(id);
                                                    });
                                                },
                                                [this] {
                                                    Debug("[AdsController] Native ads clicked!!");
                                                    OnNativeClick.Raise();
                                                }});
                // Storing and binding wait for the main thread queue, as binding changes views in
                // the scene.
                ExecuteInUpdate([this, advert, forPanel, viewsOf, id] {
                    Debug("GG mobile ads ExecuteInUpdate " + id);
                    if (!forPanel) {
                        ReplaceNative(nativeAdDefault, advert);
                    } else if (AdNativeViews* views = viewsOf()) {
                        SetNativeAds(advert, views);
                    } else {
                        service->Destroy(advert); // its panel went away meanwhile
                    }
                    // Raised in all three cases, even when the advert was destroyed, so it does
                    // not tell a listener that a panel is showing one.
                    OnNativeLoaded.Raise();
                });
                return;
            }
            Debug("Native ads HandleAdFailedToLoad: " + error->message);
            AdNativeViews* views = viewsOf();
            if (views) views->Message("Native ads load failed: " + error->message);
            FirebaseLogger::NativeCallFail(id);
            // Ends the chain once the panel has gone. A retry with null views would count as a
            // request without a panel, and its advert would land in nativeAdDefault.
            if (forPanel && !views) return;
            // With three ids and the counter at 1, 2 < 3 moves on to the last id; at 2, 3 < 3 is
            // false and the chain ends without OnNativeLoaded.
            if (static_cast<std::size_t>(currentNativeRetry) + 1 < list.size()) {
                ++currentNativeRetry;
                RequestNativeAd(list, views, false);
            }
        });
}

void AdsController::RequestNativeDefault(AdNativeViews* _panel) {
    // Remembered before the switches are checked, so nativeBanner refers to the panel even if it
    // is hidden below.
    if (_panel && _panel->NativeBanner) nativeBanner = _panel->Token();
    if (!RemoveAds() && UseAdmobBanner()) {
        RequestNativeAd(native_default_android, _panel, true);
        return;
    }
    Debug("Native banner off by the remote switches");
    // No request follows, so the panel is hidden rather than left without an advert.
    if (_panel) _panel->ViewObject().SetActive(false);
}

void AdsController::RequestNativeLevel(AdNativeViews* _panel) {
    // A null panel is accepted: RequestNativeAd then keeps the advert as nativeAdDefault.
    RequestNativeAd(native_level_android, _panel, true);
}

void AdsController::RequestNativeDaily(AdNativeViews* _panel) {
    RequestNativeAd(native_daily_android, _panel, true);
}

// --- gate natives --------------------------------------------------------------------------------

void AdsController::LoadNativeFirstOpen(bool reset) {
    LoadGateNative(true, reset);
}

void AdsController::LoadNativeAge(bool reset) {
    LoadGateNative(false, reset);
}

// Loads the native advert of one gate, chosen by firstOpen. Each gate has its own ids and retry
// counter, but both store into nativeAdOpen, so the later arrival replaces and destroys the
// earlier one. adCount goes up by one when a chain ends, be it with an advert, with the last
// failure or with nothing to request.
void AdsController::LoadGateNative(bool firstOpen, bool reset) {
    int& retry = firstOpen ? nativeOpenRetry : nativeAgeRetry;
    const std::vector<std::string>& ids = firstOpen ? native_open_android : native_age_android;
    const std::string what = firstOpen ? "first open" : "age";
    if (reset) retry = 0;
    Debug(fmt::format("Admob native {} request", firstOpen ? "first open" : "age"));
    if (!service || retry < 0 || static_cast<std::size_t>(retry) >= ids.size()) {
        adCount += 1; // nothing to wait for
        return;
    }
    const std::string id = ids[static_cast<std::size_t>(retry)];
    FirebaseLogger::NativeCall(id);
    service->Load(
        {tf::AdFormat::Native, "admob", TrimmedId(id)},
        [this, firstOpen, what, id](tf::AdHandle advert, const std::optional<tf::AdError>& error) {
            if (error) {
                Debug(fmt::format("[AdsController] Native ad {} load failed: {}", what, error->message));
                FirebaseLogger::NativeCallFail(id);
                // Counter and list are chosen again from firstOpen, which the callback holds by
                // value. With two ids and the counter at 0, 1 < 2 requests the second; if that
                // fails too, 2 < 2 is false and adCount goes up.
                int& retry = firstOpen ? nativeOpenRetry : nativeAgeRetry;
                const std::size_t count = (firstOpen ? native_open_android : native_age_android).size();
                if (static_cast<std::size_t>(retry) + 1 < count) {
                    ++retry;
                    LoadGateNative(firstOpen, false);
                } else {
                    adCount += 1;
                }
                return;
            }
            service->SetViewEvents(
                advert, {[this](const tf::AdValue& value) { OnAdPaid(value); },
                         [this, what, id] {
                             ExecuteInUpdate([this, what, id] {
                                 Debug(fmt::format("[AdsController] Native ad {} impression!!", what));
                                 if (auto panel = nativeFirstOpen.lock(); panel && *panel)
                                     (*panel)->Message(fmt::format("Native ad {} impression!", what));
                                 FirebaseLogger::NativeImpression(id);
                             });
                         },
                         [this] { OnNativeClick.Raise(); }});
            ExecuteInUpdate([this, advert, what, id] {
                Debug(fmt::format("[AdsController] Native ad {} load success", what));
                FirebaseLogger::NativeReady(id);
                // Stored before adCount rises, so code that acts on the new count finds the advert
                // in place.
                ReplaceNative(nativeAdOpen, advert);
                adCount += 1;
                // A gate that opened before its advert was in shows it now, as the rectangle does.
                if (auto panel = nativeFirstOpen.lock(); panel && *panel) SetNativeAds(nativeAdOpen, *panel);
            });
        });
}

void AdsController::SetNativeOpen(AdNativeViews* adNativePanel) {
    // Noted even when no advert is in yet: SetNativeAds then returns on the empty handle, and the
    // gate load binds through this token later. A null panel clears the token, so later loads bind
    // nothing.
    nativeFirstOpen = adNativePanel ? adNativePanel->Token() : std::weak_ptr<AdNativeViews*>{};
    SetNativeAds(nativeAdOpen, adNativePanel);
}

// --- the full-screen panel -----------------------------------------------------------------------

void AdsController::LoadNativeInter(Callback OnSuccess) {
    // NativeInter supplies the panel; a missing supplier and a null result are treated alike.
    AdNativeViews* panel = NativeInter ? NativeInter() : nullptr;
    if (!panel) {
        // No panel to stand in for the interstitial: the caller goes on.
        if (OnSuccess) OnSuccess();
        return;
    }
    // Assigned before the request, so it is in place whenever the panel finishes. It brings back
    // the volume lowered below before it runs the caller's follow-up, which may be empty.
    panel->OnInterSuccess = [this, OnSuccess = std::move(OnSuccess)] {
        SetVolumeFade(1, 1);
        if (OnSuccess) OnSuccess();
    };
    HideMrecDefault();
    SetVolumeFade(0, 0.25f);
    RequestNativeAd(native_inter_android, panel, true);
}

// --- binding -------------------------------------------------------------------------------------

void AdsController::SetNativeAds(tf::AdHandle advert, AdNativeViews* panel) {
    // An empty advert handle is a normal case, since SetNativeOpen can run before the load is
    // done; the panel then stays as it was.
    if (!service || !advert || !panel) return;
    const tf::NativeAdAssets* assets = service->NativeAssets(advert);
    // Checked before the previous advert is destroyed, so a panel without new assets keeps its old
    // contents.
    if (!assets) return;
    // The panel's previous advert goes, unless the controller keeps it for another panel.
    if (panel->boundAd && panel->boundAd != advert && panel->boundAd != nativeAdDefault &&
        panel->boundAd != nativeAdOpen && panel->boundService == service)
        service->Destroy(panel->boundAd);
    // Advert and service are noted together, because the next bind destroys this advert only if it
    // belongs to the service then in use.
    panel->boundAd = advert;
    panel->boundService = service;

    if (panel->adIcon) {
        if (assets->icon) {
            const glm::ivec2 size =
                NativeIcon::SizeFor({assets->icon->width, assets->icon->height}, iconSizeW);
            // The icon is resampled only when SizeFor gives another size; otherwise its image is
            // used as it is.
            const bool resize = size != glm::ivec2(assets->icon->width, assets->icon->height);
            panel->adIcon->sprite = resize ? SpriteOf(std::make_shared<const tf::ImageData>(
                                                 NativeIcon::Resize(*assets->icon, size.x, size.y)))
                                           : SpriteOf(assets->icon);
            Debug("Register icon: true");
        } else {
            // A missing icon falls back to adIconSprite, whereas a missing main picture leaves its
            // view empty.
            panel->adIcon->sprite = adIconSprite;
        }
        panel->adIcon->preserveAspect = true;
    }
    if (panel->adImage) {
        // Only the first picture is used, and front() must not be called on an empty list.
        panel->adImage->sprite = assets->images.empty() ? nullptr : SpriteOf(assets->images.front());
        panel->adImage->preserveAspect = true;
    }
    if (panel->adChoices) {
        panel->adChoices->sprite = SpriteOf(assets->adChoices);
        panel->adChoices->preserveAspect = true;
        if (assets->adChoices) Debug("Register adchoices: true");
    }
    SetText(panel->adHeadline, assets->headline);
    if (panel->adHeadline && !assets->headline.empty()) {
        // Stays 0 in the log for a panel that is no banner or has no headlineTouch.
        float height = 0;
        if (panel->NativeBanner && panel->headlineTouch) {
            // The height is scaled only while firstClickNative is set: with bannerSizeH at 50 and
            // a scale of 1.5 it is 75, otherwise 50.
            height = firstClickNative ? bannerSizeH * BannerSizeScale() : bannerSizeH;
            panel->headlineTouch->SetSizeDelta({bannerSizeW, height});
            panel->headlineTouch->gameObject().SetActive(true);
        }
        Debug(fmt::format("Register Headline: true, height: {}", height));
    }
    if (panel->adLabel) Debug("Register ad label: true");
    SetText(panel->adAdvertiser, assets->advertiser);
    SetText(panel->adCallToAction, assets->callToAction);
    if (panel->adCTA) Debug("Register CTA: true");
    SetText(panel->adBody, assets->body);
    if (panel->adBody && !assets->body.empty()) Debug("Register ad body: true");
    // fillAmount gets a share of five stars: 4.5 gives 0.9. The clamp keeps ratings outside 0 to 5
    // from giving a share below 0 or above 1.
    if (panel->adRating)
        panel->adRating->fillAmount = static_cast<float>(std::clamp(assets->starRating, 0.0, 5.0) / 5);
    SetText(panel->adPrice, assets->price);
    SetText(panel->adStore, assets->store);
    // Called once the views hold the new advert and before the panel is switched on, so the old
    // contents do not show.
    panel->AssetsBound();
    panel->ViewObject().SetActive(true);
    // The service is told last, when the panel that holds the advert has been activated.
    service->NativeShown(advert);
}

} // namespace Pellam
