// The banner views: the small banner and the menu, result and gate medium rectangles.
#include "ads/AdsController.h"
#include "analytics/FirebaseLogger.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "services/AdService.h"
#include "ui/RectTransform.h"

#include <cmath>
#include <fmt/format.h>

namespace Pellam {
namespace {

// These names serve as log text, as the analytics slot name and as the keys `BannerOf`,
// `MrecVisible` and `MrecFrame` compare against, so a changed spelling here also changes what
// callers must pass to those three.
constexpr std::string_view kSmallBanner = "small_banner";
constexpr std::string_view kMrecDefault = "mrec_default";
constexpr std::string_view kMrecEndLevel = "mrec_end_level";
constexpr std::string_view kMrecOpen = "mrec_open";
// Used by `CustomBannerPoint` when the device gives no usable scale or safe width. They match the
// initial values of `ScreenScale` and `ScreenWidth`.
constexpr float kDefaultScale = 2.8125f;
constexpr float kDefaultSafeWidth = 384;

// Maps to the network's own anchors. `None`, `Left` and `Right` have no counterpart and give an
// empty result, which the loaders replace with `BottomLeft` and `SetBannerPos` handles separately.
std::optional<tf::BannerPosition> FixedOf(RectanglePosition position) {
    switch (position) {
    case RectanglePosition::Center:
        return tf::BannerPosition::Center;
    case RectanglePosition::Top:
        return tf::BannerPosition::Top;
    case RectanglePosition::Bottom:
        return tf::BannerPosition::Bottom;
    case RectanglePosition::TopLeft:
        return tf::BannerPosition::TopLeft;
    case RectanglePosition::TopRight:
        return tf::BannerPosition::TopRight;
    case RectanglePosition::BottomLeft:
        return tf::BannerPosition::BottomLeft;
    case RectanglePosition::BottomRight:
        return tf::BannerPosition::BottomRight;
    default:
        return std::nullopt;
    }
}

} // namespace

// Indexes by the enum's value, so the table must keep the order 0 to 9 of `RectanglePosition`. A
// negative value turns into a huge unsigned index and, like one above 9, yields "None". The
// returned view points at a string literal and stays valid.
std::string_view NameOf(RectanglePosition position) {
    constexpr std::string_view names[] = {"None",   "Center",  "Left",     "Right",      "Top",
                                          "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight"};
    const auto index = static_cast<std::size_t>(position);
    return index < std::size(names) ? names[index] : "None";
}

// Falls back to 0.75 until the player data exists.
float AdsController::BannerSizeScale() const {
    return DataManager::Instance ? DataManager::Instance->player().remoteConfig.BannerSizeScale : 0.75f;
}

// Width over height in pixels, so above 1 in landscape: 2000 x 1000 gives 2. An unset height gives
// 1 instead of a division by zero.
float AdsController::ScreenRatio() const {
    const tf::AppInfo& app = engine().app();
    return app.screenHeight > 0 ? static_cast<float>(app.screenWidth) / static_cast<float>(app.screenHeight)
                                : 1;
}

// Full screen width over the safe height only. A safe area without a height falls back to the
// screen height, which makes the result equal to `ScreenRatio`; 1000 x 2000 with a safe height of
// 1600 gives 0.625 against 0.5.
float AdsController::ScreenSafeRatio() const {
    const tf::AppInfo& app = engine().app();
    const float safeHeight =
        app.safeArea.height > 0 ? app.safeArea.height : static_cast<float>(app.screenHeight);
    return safeHeight > 0 ? static_cast<float>(app.screenWidth) / safeHeight : 1;
}

// --- loads ---------------------------------------------------------------------------------------

void AdsController::LoadBannerView(AdSlot& slot, bool reset, const std::vector<std::string>& ids,
                                   std::string_view name, const std::function<void()>& onLoaded,
                                   const std::function<void()>& onGaveUp) {
    // A reset takes the id list afresh from the settings, so ids changed since the last load are
    // picked up; a retry keeps the list the slot already has.
    if (reset) slot.ids = ids;
    // The callbacks hold their own string, so they do not depend on the caller's view still being
    // valid when they run. The slot itself is captured by reference, which works because the
    // callers pass members of this controller.
    const std::string slotName(name);
    slot.Load(service, reset,
              {[slotName] { FirebaseLogger::BannerCall(slotName); },
               [this, &slot, slotName, onLoaded] {
                   FirebaseLogger::BannerReady(slotName);
                   Debug(slotName + " load success");
                   // The view events are attached before `onLoaded` places or shows the banner, so
                   // revenue is already routed to `OnAdPaid` by the time it can appear.
                   service->SetViewEvents(slot.ad, {[this](const tf::AdValue& value) { OnAdPaid(value); },
                                                    {},
                                                    [this, slotName] { Debug(slotName + " clicked"); }});
                   if (onLoaded) onLoaded();
               },
               [this, slotName](const tf::AdError& error) {
                   FirebaseLogger::BannerCallFail(slotName, error.code);
                   Debug(slotName + " load fail, message: " + error.message);
               },
               onGaveUp});
}

void AdsController::LoadSmallBanner(bool reset) {
    Debug(fmt::format("Admob {} request", kSmallBanner));
    // Size and position are written to the slot before the load begins, so a setting changed later
    // applies from the next load.
    bannerSmall.size = adaptiveBanner ? tf::kAdaptiveBanner : tf::kStandardBanner;
    bannerSmall.position = small_banner_pos;
    // The callback reads `showSmallBanner` when the view arrives, not when it was requested. A
    // show or hide made during the load therefore decides whether the banner appears.
    LoadBannerView(bannerSmall, reset, small_banner_android, kSmallBanner,
                   [this] { service->SetBannerVisible(bannerSmall.ad, showSmallBanner); }, {});
}

void AdsController::LoadMrecDefault(bool reset) {
    mrecDefault.Clear(); // the menu and result rectangles go before the id check
    Debug(fmt::format("[AdsController] Admob {} request", kMrecDefault));
    mrecDefault.size = tf::kMediumRectangle;
    // `Left` and `Right` have no fixed anchor, so the view is created at `BottomLeft` and moved to
    // its worked-out point once its pixel size can be asked for in the load callback.
    mrecDefault.position = FixedOf(mrec_default_pos).value_or(tf::BannerPosition::BottomLeft);
    LoadBannerView(mrecDefault, reset, mrec_default_android, kMrecDefault,
                   [this] {
                       // Placement comes before visibility, so the rectangle does not show at its
                       // creation anchor first.
                       SetBannerPos(mrecDefault.ad, mrec_default_pos, mrec_default_offset);
                       service->SetBannerVisible(mrecDefault.ad, showMrecDefault);
                   },
                   {});
}

// Works like `LoadMrecDefault` on the result screen's slot: the old view is cleared first, and the
// new one is placed and then shown according to `showMrecEndLevel`. `LoadAdmobAds` does not
// preload it; `ShowMrecEndLevel` requests it when no view is there.
void AdsController::LoadMrecEndLevel(bool reset) {
    mrecEndLevel.Clear();
    Debug("Admob banner request");
    mrecEndLevel.size = tf::kMediumRectangle;
    mrecEndLevel.position = FixedOf(mrec_end_level_pos).value_or(tf::BannerPosition::BottomLeft);
    LoadBannerView(mrecEndLevel, reset, mrec_end_level_android, kMrecEndLevel,
                   [this] {
                       SetBannerPos(mrecEndLevel.ad, mrec_end_level_pos, mrec_end_level_offset);
                       service->SetBannerVisible(mrecEndLevel.ad, showMrecEndLevel);
                   },
                   {});
}

// Each outcome adds one to `adCount`: nothing to request, loaded, or every id given up. A new exit
// path must count as well, or the boot would be left waiting for the gate advert. A single failed
// id does not count, since only `onGaveUp` reports the end of the list.
void AdsController::LoadMrecOpen(bool reset) {
    Debug(fmt::format("Admob {} request", kMrecOpen));
    mrecOpen.size = tf::kMediumRectangle;
    mrecOpen.position = FixedOf(mrec_open_pos).value_or(tf::BannerPosition::BottomLeft);
    // Assigned here although `LoadBannerView` does it too, because the emptiness check below must
    // see the new list and not the one from the previous load.
    if (reset) mrecOpen.ids = mrec_open_android;
    // The boot counts the gate advert in, loaded or not; with nothing to request it is in at once.
    if (!service || (reset ? mrecOpen.ids.empty() : mrecOpen.retry >= mrecOpen.ids.size())) {
        adCount += 1;
        return;
    }
    LoadBannerView(
        mrecOpen, reset, mrec_open_android, kMrecOpen,
        [this] {
            // Counted before placing and showing, since the boot waits for the load and not for
            // the rectangle to be on screen.
            adCount += 1;
            SetBannerPos(mrecOpen.ad, mrec_open_pos, mrec_open_offset);
            service->SetBannerVisible(mrecOpen.ad, showMrecOpen);
        },
        [this] { adCount += 1; });
}

// --- show and hide -------------------------------------------------------------------------------

bool AdsController::MrecAllowed() const {
    // `UseAdmobMrec` is false while there is no player data, so no medium rectangle is shown
    // before that data exists.
    return !RemoveAds() && !DisabledAds() && UseAdmobMrec();
}

// When the switches forbid it, a view already loaded is hidden as well, so a purchase or remote
// change takes effect at the next show call. Otherwise the flag is set even with no view loaded,
// and the callback in `LoadSmallBanner` shows it on arrival. No load is started from here.
void AdsController::ShowSmallBanner() {
    if (RemoveAds() || DisabledAds() || !UseAdmobBanner()) {
        if (service && bannerSmall.ad) service->SetBannerVisible(bannerSmall.ad, false);
        Debug(fmt::format("Admob {} off by the remote switches", kSmallBanner));
        return;
    }
    showSmallBanner = true;
    Debug(fmt::format("Admob {} show", kSmallBanner));
    if (service && bannerSmall.ad) service->SetBannerVisible(bannerSmall.ad, true);
}

void AdsController::HideSmallBanner() {
    showSmallBanner = false;
    Debug(fmt::format("Admob {} hide", kSmallBanner));
    if (service && bannerSmall.ad) service->SetBannerVisible(bannerSmall.ad, false);
}

void AdsController::DisplayBanner(bool active) {
    if (DisabledAds() || RemoveAds()) {
        Debug("Remote config dont show add ads");
        return;
    }
    // Passes for `ADMOB`, and for `IRON` only when the remote switch gives the banner to AdMob.
    // `MAX` and `NONE` leave the small banner untouched.
    if (Mediation != AD_MEDIATION::ADMOB && !(Mediation == AD_MEDIATION::IRON && UseAdmobBanner())) return;
    if (active)
        ShowSmallBanner();
    else
        HideSmallBanner();
}

// Shared by the three rectangles. The flag records that the screen wants the advert, separately
// from whether a view exists, so a view arriving later can show itself. The gate rectangle passes
// false for `loadWhenMissing`, as its load belongs to the boot and changes `adCount`.
void AdsController::ShowMrec(AdSlot& slot, bool& flag, std::string_view name, RectanglePosition pos,
                             glm::ivec2 offset, bool loadWhenMissing) {
    if (!MrecAllowed()) {
        if (service && slot.ad) service->SetBannerVisible(slot.ad, false);
        Debug(fmt::format("Admob {} off by the remote switches", name));
        return;
    }
    flag = true;
    Debug(fmt::format("Admob {} show: {}", name, NameOf(pos)));
    if (service && slot.ad) {
        // Moved on each show, because the caller may ask for a different position than the last
        // one.
        SetBannerPos(slot.ad, pos, offset);
        service->SetBannerVisible(slot.ad, true);
    } else if (loadWhenMissing) {
        // The slot is told apart by address, and anything other than `mrecDefault` loads the
        // result rectangle. Another slot that passes `loadWhenMissing` needs its own branch here.
        if (&slot == &mrecDefault)
            LoadMrecDefault(true);
        else
            LoadMrecEndLevel(true);
    }
}

void AdsController::ShowMrecDefault(RectanglePosition showPos) {
    // `None` stands for the slot's configured position, so `None` reaches `SetBannerPos` only if
    // the setting itself is `None`, and then the view is not moved.
    const RectanglePosition pos = showPos == RectanglePosition::None ? mrec_default_pos : showPos;
    ShowMrec(mrecDefault, showMrecDefault, kMrecDefault, pos, mrec_default_offset, true);
}

void AdsController::ShowMrecEndLevel(RectanglePosition showPos) {
    const RectanglePosition pos = showPos == RectanglePosition::None ? mrec_end_level_pos : showPos;
    ShowMrec(mrecEndLevel, showMrecEndLevel, kMrecEndLevel, pos, mrec_end_level_offset, true);
}

void AdsController::ShowMrecOpen(RectanglePosition showPos) {
    const RectanglePosition pos = showPos == RectanglePosition::None ? mrec_open_pos : showPos;
    ShowMrec(mrecOpen, showMrecOpen, kMrecOpen, pos, mrec_open_offset, false);
}

// The flag is cleared even without a view, so a load still under way comes in hidden. The view is
// kept, which lets the next show reuse it without a request.
void AdsController::HideBannerView(AdSlot& slot, bool& flag, std::string_view name) {
    flag = false;
    Debug(fmt::format("{} hide", name));
    if (service && slot.ad) service->SetBannerVisible(slot.ad, false);
}

void AdsController::HideMrecDefault() {
    HideBannerView(mrecDefault, showMrecDefault, kMrecDefault);
}
void AdsController::HideMrecEndLevel() {
    HideBannerView(mrecEndLevel, showMrecEndLevel, kMrecEndLevel);
}
void AdsController::HideMrecOpen() {
    HideBannerView(mrecOpen, showMrecOpen, kMrecOpen);
}

// Wanted and loaded, judged from the controller's own state; a handle of 0 means no view.
bool AdsController::SmallBannerVisible() const {
    return showSmallBanner && bannerSmall.ad != 0;
}

// The small banner takes precedence: when it is visible but anchored elsewhere the result is 0,
// and the native panel is not consulted.
int AdsController::BottomBannerPixels() const {
    const bool bottom = small_banner_pos == tf::BannerPosition::Bottom ||
                        small_banner_pos == tf::BannerPosition::BottomLeft ||
                        small_banner_pos == tf::BannerPosition::BottomRight;
    if (SmallBannerVisible() && service) return bottom ? service->BannerPixels(bannerSmall.ad).height : 0;
    // Two levels can be empty: the weak pointer once its owner is gone, and the panel pointer it
    // holds. Both are checked before the panel's active state is read.
    const auto panel = nativeBanner.lock();
    if (!panel || !*panel || !(*panel)->footprint || !(*panel)->ViewObject().activeInHierarchy()) return 0;
    // The strip's top above the safe area's bottom (the panel keeps to the safe area itself).
    const tf::Rect strip = (*panel)->footprint->WorldRect();
    // A strip at y 40 with height 120.5 over a safe area starting at 30 reaches 130.5 above it,
    // rounded up to 131 so that content clears the last partial pixel. A strip wholly below the
    // safe edge gives 0.
    const float safeBottom = std::max(0.0f, engine().app().safeArea.y);
    return std::max(0, static_cast<int>(std::ceil(strip.y + strip.height - safeBottom)));
}

// Flips the vertical axis: a frame 10 from the top and 50 high on a 1080 screen has its bottom
// edge at 1080 - 10 - 50 = 1020 on the canvas.
tf::Rect AdFrameOnCanvas(const tf::AdFrame& frame, int screenHeight) {
    return tf::Rect{static_cast<float>(frame.x), static_cast<float>(screenHeight - frame.y - frame.height),
                    static_cast<float>(frame.width), static_cast<float>(frame.height)};
}

// Uses the same precedence as `BottomBannerPixels` but ignores the anchor, so a small banner at
// the top is returned too. If the service has no frame for it, the result is empty and the native
// panel is not tried.
std::optional<tf::Rect> AdsController::BottomAdvertRect() const {
    if (SmallBannerVisible() && service) {
        const std::optional<tf::AdFrame> frame = service->BannerFrame(bannerSmall.ad);
        if (!frame) return std::nullopt;
        return AdFrameOnCanvas(*frame, engine().app().screenHeight);
    }
    const auto panel = nativeBanner.lock();
    if (!panel || !*panel || !(*panel)->footprint || !(*panel)->ViewObject().activeInHierarchy())
        return std::nullopt;
    return (*panel)->footprint->WorldRect();
}

tf::AdHandle AdsController::BannerOf(std::string_view slot) const {
    if (slot == kSmallBanner) return bannerSmall.ad;
    if (slot == kMrecDefault) return mrecDefault.ad;
    if (slot == kMrecEndLevel) return mrecEndLevel.ad;
    if (slot == kMrecOpen) return mrecOpen.ad;
    return 0;
}

bool AdsController::MrecVisible(std::string_view slot) const {
    if (slot == kMrecDefault) return showMrecDefault && mrecDefault.ad;
    if (slot == kMrecEndLevel) return showMrecEndLevel && mrecEndLevel.ad;
    if (slot == kMrecOpen) return showMrecOpen && mrecOpen.ad;
    return false;
}

// The visibility check also rejects unknown slot names and "small_banner", so `BannerOf` is asked
// only for a loaded rectangle.
std::optional<tf::AdFrame> AdsController::MrecFrame(std::string_view slot) const {
    if (!service || !MrecVisible(slot)) return std::nullopt;
    return service->BannerFrame(BannerOf(slot));
}

// --- placement -----------------------------------------------------------------------------------

glm::ivec2 AdsController::CustomBannerPoint(float scale, float a, glm::ivec2 screen, tf::AdSize pixels,
                                            RectanglePosition showPos, glm::ivec2 offset) {
    // Written as a negated comparison so that NaN falls back as well as zero and negative values.
    if (!(scale > 0)) scale = kDefaultScale;
    if (!(a > 0)) a = kDefaultSafeWidth;
    // a / ratio (or a x ratio upright), worked out without the rounding of the ratio.
    const float w = static_cast<float>(std::max(1, screen.x)),
                tall = static_cast<float>(std::max(1, screen.y));
    // For landscape 1920 x 1080 with `a` 768, `h` is 768 x 1080 / 1920 = 432. At scale 2.5 a 750 x
    // 625 pixel view is 300 x 250 points, so `y` is (432 - 250) / 2 = 91. `Right` then gives x =
    // 768 - 300 = 468, and an offset of (10, 5) makes it (478, 86), since the vertical offset is
    // subtracted.
    const float h = screen.x > screen.y ? a * tall / w : a * w / tall;
    const int bw = static_cast<int>(static_cast<float>(pixels.width) / scale);
    const int bh = static_cast<int>(static_cast<float>(pixels.height) / scale);
    const int y = static_cast<int>(static_cast<float>(static_cast<int>(h - static_cast<float>(bh))) * 0.5f);
    if (showPos == RectanglePosition::Right)
        return {static_cast<int>(a - static_cast<float>(bw)) + offset.x, y - offset.y};
    return {offset.x, y - offset.y};
}

// The banner must already be loaded, because `Left` and `Right` depend on its real pixel size.
// Scale and safe width are asked from the service on each call, not taken from the values stored
// in `Start`.
void AdsController::SetBannerPos(tf::AdHandle banner, RectanglePosition showPos, glm::ivec2 offset) {
    if (!service || !banner) return;
    if (showPos == RectanglePosition::Left || showPos == RectanglePosition::Right) {
        const tf::AppInfo& app = engine().app();
        const glm::ivec2 at = CustomBannerPoint(service->DeviceScale(), service->SafeWidth(),
                                                {app.screenWidth, app.screenHeight},
                                                service->BannerPixels(banner), showPos, offset);
        service->MoveBanner(banner, at.x, at.y);
        return;
    }
    if (auto fixed = FixedOf(showPos)) service->MoveBanner(banner, *fixed);
}

void AdsController::SetSmallBannerPos(tf::AdHandle banner) {
    if (!service || !banner) return;
    const tf::AppInfo& app = engine().app();
    const float safeHeight =
        app.safeArea.height > 0 ? app.safeArea.height : static_cast<float>(app.screenHeight);
    // With a safe height equal to the full height there is nothing to avoid, and the banner keeps
    // its anchor.
    if (safeHeight == static_cast<float>(app.screenHeight)) return;
    const tf::AdSize pixels = service->BannerPixels(banner);
    const int x = static_cast<int>(
        static_cast<float>(static_cast<int>(
            ScreenWidth - static_cast<float>(static_cast<int>(pixels.width / ScreenScale)))) *
        0.5f);
    const float safeWidth = app.safeArea.width > 0 ? app.safeArea.width : static_cast<float>(app.screenWidth);
    // `e` starts as the full screen height in points. With 2000 x 1000, a full safe width,
    // `ScreenWidth` 800 and `ScreenScale` 2.5 it is 800 / 2 = 400; an 800 x 125 pixel banner is
    // 320 x 50 points, so it goes to (240, 350).
    float e = static_cast<float>(app.screenWidth) / safeWidth * ScreenWidth / ScreenRatio();
    // Upright, `e` moves halfway towards the safe height in points: 1000 x 2000 with a safe height
    // of 1600 and `ScreenWidth` 400 gives 800 and 640, hence 720.
    if (app.screenHeight > app.screenWidth) e += (ScreenWidth / ScreenSafeRatio() - e) * 0.5f;
    e -= static_cast<float>(static_cast<int>(static_cast<float>(pixels.height) / ScreenScale));
    service->MoveBanner(banner, x, static_cast<int>(e));
}

} // namespace Pellam
