// Banner views and natives against the local network: where the small banner and the medium
// rectangles sit on each screen shape, what the remote switches say, unit-id fall-through, and the
// native panels laid out around long and missing assets. Every wait is frame time.
#include "AdsWorld.h"
#include "ads/HouseAdArt.h"
#include "screens/adverts/AdNativePanel.h"
#include "screens/adverts/AdvertLayouts.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "ui/Text.h"

#include <gtest/gtest.h>
#include <map>

namespace Pellam::test {
namespace {

/// Records where the network wants its banner views and hands out the natives a test sets.
struct RecordingViews final : tf::IHouseAdViews {
    std::map<tf::AdHandle, tf::HouseBannerView> placed;
    std::map<tf::AdHandle, Click> clicks;
    tf::NativeAdAssets native;
    // Each call overwrites the entry, so the map holds the newest state of a banner: a hide
    // arrives as a view with visible false, and only RemoveBanner takes the entry out.
    void PlaceBanner(tf::AdHandle ad, const tf::HouseBannerView& view, Click clicked) override {
        placed[ad] = view;
        clicks[ad] = std::move(clicked);
    }
    void RemoveBanner(tf::AdHandle ad) override { placed.erase(ad); }
    // The same assets go out whatever the unit id, so a test must set native before the load it
    // wants to see them in.
    tf::NativeAdAssets NativeCreative(std::string_view, int) override { return native; }
    // Null means never placed, or removed since. The pointer leads into a std::map node, so it
    // survives other insertions and shows later placements of the same handle until RemoveBanner
    // erases it.
    const tf::HouseBannerView* Of(tf::AdHandle ad) const {
        auto found = placed.find(ad);
        return found == placed.end() ? nullptr : &found->second;
    }
};

// Pixels from the top-left corner with y growing downwards: on 1280 x 720 a banner at y 628 and 92
// high ends exactly at 720.
struct Rect {
    int x, y, w, h;
};

// A null view is a fatal failure, but ASSERT_NE returns from this helper alone, so the calling
// test carries on with its next line.
void ExpectAt(const tf::HouseBannerView* view, Rect want, bool visible) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->x, want.x);
    EXPECT_EQ(view->y, want.y);
    EXPECT_EQ(view->width, want.w);
    EXPECT_EQ(view->height, want.h);
    EXPECT_EQ(view->visible, visible);
}

TEST(AdsLayoutTest, BannerAndRectanglesSitPerScreenShape) {
    struct Case {
        const char* name;
        glm::ivec2 screen;
        tf::SafeArea safe; // bottom-left origin; zero: all safe
        // At 16:9 the scale is 720 / 392 = 1.837, so the banner is 588 x 92 and centred at (1280 -
        // 588) / 2 = 346. The rectangle is 551 x 459, which puts the corner ones at y 720 - 459 =
        // 261 and the right-hand one at x 1280 - 551 = 729. With a notch the same sums run inside
        // the safe area: 88 + (2164 - 882) / 2 = 729.
        Rect banner, menuBottomLeft, gateBottomRight, resultRight;
    };
    // Scale = screen height / 392 points; banner 320 x 50, rectangle 300 x 250 points.
    const std::vector<Case> cases = {
        {"16:9",
         {1280, 720},
         {},
         {346, 628, 588, 92},
         {0, 261, 551, 459},
         {729, 261, 551, 459},
         {729, 130, 551, 459}},
        {"19.5:9 notch",
         {2340, 1080},
         {88, 0, 2164, 1080},
         {729, 942, 882, 138},
         {88, 391, 827, 689},
         {1425, 391, 827, 689},
         {1424, 154, 827, 689}}, // h from the safe width: above the middle
        {"4:3",
         {1024, 768},
         {},
         {199, 670, 627, 98},
         {0, 278, 588, 490},
         {436, 278, 588, 490},
         {435, 139, 588, 490}}, // custom places are whole points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingViews views; // outlives the network that draws into it
        AdsWorld world({}, true, c.screen, c.safe);
        world.service->SetViews(&views);
        world.ads->LoadSmallBanner();
        world.ads->LoadMrecDefault();
        world.ads->LoadMrecOpen();
        world.ads->LoadMrecEndLevel();
        // Loads finish only as frames are stepped. All four requests run side by side, so one wait
        // covers them.
        world.Seconds(1.2f);
        const tf::AdHandle banner = world.ads->BannerOf("small_banner");
        ExpectAt(views.Of(banner), c.banner, false); // loaded hidden
        world.ads->ShowSmallBanner();
        ExpectAt(views.Of(banner), c.banner, true);
        world.ads->ShowMrecDefault();
        ExpectAt(views.Of(world.ads->BannerOf("mrec_default")), c.menuBottomLeft, true);
        world.ads->ShowMrecOpen();
        ExpectAt(views.Of(world.ads->BannerOf("mrec_open")), c.gateBottomRight, true);
        // The only one of the four placed by custom point instead of by corner, so its pixels can
        // differ by one from the gate's: at 4:3 it starts at 222 whole points, and 222 x 768 / 392
        // gives 435 where the corner gives 436.
        world.ads->ShowMrecEndLevel(RectanglePosition::Right);
        ExpectAt(views.Of(world.ads->BannerOf("mrec_end_level")), c.resultRight, true);
        world.ads->HideMrecDefault();
        EXPECT_FALSE(views.Of(world.ads->BannerOf("mrec_default"))->visible);
    }
}

TEST(AdsLayoutTest, CustomPlacementWorksInPoints) {
    // 2400 x 1080 pixels at 2.75 pixels a point, 800 points of safe width: h = 360.
    const tf::AdSize pixels{825, 688};
    // The size in points is 825 / 2.75 = 300 by about 250. From the right edge x is 800 - 300 - 10
    // = 490. The centred y is (360 - 250) / 2 = 55, and the offset of 20 is subtracted, so a
    // positive y offset moves the rectangle up: 35.
    EXPECT_EQ(AdsController::CustomBannerPoint(2.75f, 800, {2400, 1080}, pixels, RectanglePosition::Right,
                                               {-10, 20}),
              glm::ivec2(490, 35));
    // From the left edge x is just the offset, 12. The offset of -5 moves the rectangle down: 55 +
    // 5 = 60.
    EXPECT_EQ(
        AdsController::CustomBannerPoint(2.75f, 800, {2400, 1080}, pixels, RectanglePosition::Left, {12, -5}),
        glm::ivec2(12, 60));
}

TEST(AdsLayoutTest, AMenuScreenOpenedBeforeItsRectangleLoadedGetsItWhenItLoads) {
    // The controller has to remember the last wish while the load is under way: a show must take
    // effect when the advert arrives, and a hide made in the meantime must cancel it.
    for (const bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst ? "closed before the load" : "still open");
        RecordingViews views;
        AdsWorld world;
        world.service->SetViews(&views);
        world.ads->ShowMrecDefault(); // not loaded: the show loads it
        if (closedFirst) world.ads->HideMrecDefault();
        world.Seconds(1.2f);
        // The view has to exist in both runs, because closing early hides the rectangle but does
        // not stop its load.
        const auto* view = views.Of(world.ads->BannerOf("mrec_default"));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->visible, !closedFirst);
    }
}

TEST(AdsLayoutTest, RemoteSwitchesOffHideWhatExistsAndSaySo) {
    struct Case {
        const char* name;
        // Changes the live player record, which the controller must read again at the next show
        // call.
        std::function<void(PlayerModel&)> set;
        const char* bannerLine; // what the small banner says
        const char* mrecLine;   // what the menu rectangle says
        bool bannerOff, mrecOff;
    };
    // The first two rows turn off both kinds of advert. The last two turn off one kind each and
    // check that the other still shows.
    const std::vector<Case> cases = {
        {"removed ads", [](PlayerModel& p) { p.removeAds = true; },
         "Admob small_banner off by the remote switches", "Admob mrec_default off by the remote switches",
         true, true},
        {"remote ShowInter off", [](PlayerModel& p) { p.remoteConfig.ShowInter = false; },
         "Admob small_banner off by the remote switches", "Admob mrec_default off by the remote switches",
         true, true},
        {"UseAdmobBanner off", [](PlayerModel& p) { p.remoteConfig.UseAdmobBanner = false; },
         "Admob small_banner off by the remote switches", "Admob mrec_default show: BottomLeft", true, false},
        {"UseAdmobMrec off", [](PlayerModel& p) { p.remoteConfig.UseAdmobMrec = false; },
         "Admob small_banner show", "Admob mrec_default off by the remote switches", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingViews views;
        AdsWorld world;
        world.service->SetViews(&views);
        world.ads->LoadSmallBanner();
        world.ads->LoadMrecDefault();
        world.Seconds(1.2f);
        // Both adverts are made visible before the switch flips, so the second pair of shows has
        // to hide something already on screen and not merely decline to show it.
        world.ads->ShowSmallBanner();
        world.ads->ShowMrecDefault();
        c.set(world.player());
        world.ads->ShowSmallBanner();
        world.ads->ShowMrecDefault();
        // At least one, not exactly one: where an advert stays on, the first show has already
        // written the same line as the second.
        EXPECT_GE(world.LinesWith(std::string("[AdsController] ") + c.bannerLine), 1);
        EXPECT_GE(world.LinesWith(std::string("[AdsController] ") + c.mrecLine), 1);
        // The view is still there to be read, since switching off hides a loaded banner without
        // removing it.
        EXPECT_EQ(views.Of(world.ads->BannerOf("small_banner"))->visible, !c.bannerOff);
        EXPECT_EQ(views.Of(world.ads->BannerOf("mrec_default"))->visible, !c.mrecOff);
        // Only the row that clears ShowInter gets in here. DisplayBanner has a log line of its own
        // for that switch, written once per call.
        if (c.bannerOff && !world.player().remoteConfig.ShowInter) {
            world.ads->DisplayBanner(true);
            EXPECT_EQ(world.LinesWith("[AdsController] Remote config dont show add ads"), 1);
        }
    }
}

TEST(AdsLayoutTest, ThreeUnitIdsWhereTwoFailForBannerRectangleAndNative) {
    tf::AdsStandInConfig config;
    // Maps a unit id to the error its load reports. The third id of each list is absent, so it
    // fills.
    config.fail = {{"a1", "no-fill"}, {"a2", "network-error"}, {"r1", "no-fill"},
                   {"r2", "timeout"}, {"n1", "no-fill"},       {"n2", "internal-error"}};
    RecordingViews views; // outlives the network that draws into it
    AdsWorld world(config);
    views.native.headline = "Third time lucky";
    world.service->SetViews(&views);
    // The stray spaces are deliberate: ids must be trimmed before use, or \" a2\" would not match
    // the failure set for \"a2\" and the winner would not read \"a3\".
    world.ads->small_banner_android = {"a1", " a2", "a3 "};
    world.ads->mrec_default_android = {"r1", "r2", "r3"};
    world.ads->native_default_android = {"n1", "n2", "n3"};
    int nativesLoaded = 0;
    world.ads->OnNativeLoaded.Add([&] { ++nativesLoaded; });
    world.ads->LoadSmallBanner();
    world.ads->LoadMrecDefault();
    world.ads->RequestNativeDefault();
    // Ids are tried one after another, so each slot needs time for two failures and then a fill.
    world.Seconds(3.5f);
    const tf::HouseBannerView* banner = views.Of(world.ads->BannerOf("small_banner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->unitId, "a3");
    ASSERT_NE(views.Of(world.ads->BannerOf("mrec_default")), nullptr);
    EXPECT_EQ(views.Of(world.ads->BannerOf("mrec_default"))->unitId, "r3");
    // One line per failed id, so three ids with two failures give exactly two.
    EXPECT_EQ(world.LinesWith("small_banner load fail, message: "), 2);
    EXPECT_EQ(world.LinesWith("mrec_default load fail, message: "), 2);
    EXPECT_EQ(world.LinesWith("Native ads HandleAdFailedToLoad: "), 2);
    // The event fires for the fill alone and not for the two failures before it.
    EXPECT_EQ(nativesLoaded, 1);
    ASSERT_NE(world.ads->nativeAdDefault, 0u);
    ASSERT_NE(world.service->NativeAssets(world.ads->nativeAdDefault), nullptr);
    EXPECT_EQ(world.service->NativeAssets(world.ads->nativeAdDefault)->headline, "Third time lucky");
}

TEST(AdsLayoutTest, EveryBannerIdFailingLeavesTheSlotEmptyAndTheGateCounted) {
    tf::AdsStandInConfig config;
    config.fail = {{"banner", "no-fill"}, {"mrec", "no-fill"}};
    AdsWorld world(config);
    // Both slots fail, yet adCount ends at 1: the gate rectangle counts as finished even without
    // an advert, while the small banner adds nothing.
    world.ads->LoadMrecOpen();
    world.ads->LoadSmallBanner();
    world.Seconds(2.5f);
    EXPECT_EQ(world.ads->BannerOf("small_banner"), 0u);
    EXPECT_EQ(world.ads->adCount, 1) << "the gate advert counts once, even failed";
    // With the handle at 0 there is nothing to reveal, so the show must not leave the banner
    // marked visible.
    world.ads->ShowSmallBanner();
    EXPECT_FALSE(world.ads->SmallBannerVisible());
}

// --- native panels -------------------------------------------------------------------------------

struct ViewsFirst {
    RecordingViews views; // outlives the network that draws into it
};

// Bases are built in order and destroyed in reverse, so ViewsFirst must stay ahead of AdsWorld. As
// a plain member, views would be destroyed before the AdsWorld base whose service still points at
// it.
struct NativeWorld : ViewsFirst, AdsWorld {
    tf::SceneObject* canvas = nullptr;
    NativeWorld() {
        service->SetViews(&views);
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<tf::Canvas>();
        canvas->AddComponent<tf::RectTransform>();
    }
};

// A uniform picture with four bytes per pixel. The cast comes first so that the product is worked
// out in size_t and not in int.
std::shared_ptr<const tf::ImageData> Image(int w, int h) {
    auto image = std::make_shared<tf::ImageData>();
    image->width = w;
    image->height = h;
    image->rgba.assign(static_cast<std::size_t>(w) * h * 4, 200);
    return image;
}

TEST(AdsLayoutTest, NativePanelLaysOutLongAndMissingAssets) {
    struct Case {
        const char* name;
        tf::NativeAdAssets assets;
        // The size of the icon's texture after fitting. A large icon shrinks to 280 on its longer
        // side with its shape kept, 512 x 256 becoming 280 x 140, while 120 x 100 is under the
        // limit and is not enlarged.
        glm::ivec2 iconShown; // {0, 0}: the game's own icon
        bool bodyShown, pictureShown, ratingShown;
        // An advert without a call to action falls back to OPEN.
        std::string cta;
    };
    tf::NativeAdAssets full;
    full.headline = "Ride the Mountain Goat";
    full.body = "Flip it, land it, take the gold.";
    full.callToAction = "PLAY";
    full.starRating = 4;
    full.store = "Google Play";
    full.icon = Image(512, 256);
    full.images = {Image(640, 330)};
    tf::NativeAdAssets bare;
    bare.headline = std::string(300, 'W'); // far too long for its box
    tf::NativeAdAssets smallIcon = full;
    smallIcon.icon = Image(120, 100);
    const std::vector<Case> cases = {
        {"everything", full, {280, 140}, true, true, true, "PLAY"},
        {"small icon", smallIcon, {120, 100}, true, true, true, "PLAY"},
        {"only a long headline", bare, {0, 0}, false, false, false, "OPEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NativeWorld world;
        world.views.native = c.assets;
        world.ads->adIconSprite = tf::Sprite::FromImage(Image(64, 64));
        AdNativePanel& panel = BuildNativeInter(*world.canvas);
        panel.Show();
        world.Frame();
        // Measured after Show and one frame but before the advert arrives, as the baseline for the
        // headline check below.
        const glm::vec2 headlineBefore =
            panel.adHeadline->gameObject().GetComponent<tf::RectTransform>()->sizeDelta();
        world.ads->RequestNativeAd({"native_inter"}, &panel);
        world.Seconds(1.2f);
        ASSERT_NE(panel.boundAd, 0u);
        EXPECT_EQ(panel.adHeadline->text, c.assets.headline);
        ASSERT_NE(panel.adIcon->sprite, nullptr);
        if (c.iconShown == glm::ivec2(0))
            EXPECT_EQ(panel.adIcon->sprite, world.ads->adIconSprite);
        else
            EXPECT_EQ(glm::ivec2(panel.adIcon->sprite->texture->width, panel.adIcon->sprite->texture->height),
                      c.iconShown);
        EXPECT_EQ(panel.adBody->gameObject().activeSelf(), c.bodyShown);
        EXPECT_EQ(panel.adImage->gameObject().activeSelf(), c.pictureShown);
        EXPECT_EQ(panel.adRating->gameObject().activeSelf(), c.ratingShown);
        EXPECT_EQ(panel.adCallToAction->text, c.cta);
        EXPECT_TRUE(panel.adHeadline->resizeTextForBestFit) << "a long headline shrinks to its box";
        const glm::vec2 headline =
            panel.adHeadline->gameObject().GetComponent<tf::RectTransform>()->sizeDelta();
        if (c.bodyShown)
            EXPECT_EQ(headline, headlineBefore);
        else
            EXPECT_GT(headline.y, headlineBefore.y) << "without a body the headline takes its room";
        EXPECT_FALSE(panel.adLoading->activeSelf()) << "the spinner goes once the advert is in";
        EXPECT_EQ(world.LinesWith("Native ads impression!!"), 1);
    }
}

TEST(AdsLayoutTest, NativeFullScreenPanelCountsDownThenClosesAndRunsTheFollowUp) {
    NativeWorld world;
    world.views.native.headline = "Level 3 is waiting";
    world.ads->UseNativeInter = true;
    AdNativePanel* panel = nullptr;
    // Called by ShowInter when it needs a panel, so panel stays null until then and the ASSERT_NE
    // below proves that the native route was taken.
    world.ads->NativeInter = [&]() -> AdNativeViews* {
        panel = &BuildNativeInter(*world.canvas);
        panel->Show();
        return panel;
    };
    int followUps = 0;
    world.Seconds(1.5f);                                          // past the first pacing check
    world.ads->ShowInter("Level_Complete", [&] { ++followUps; }); // nothing loaded: the native panel
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> seen;
    // Seven seconds of frames outlast the five-second count. Only changes of text are stored, so a
    // skipped, repeated or out-of-order number would show in the list.
    for (int i = 0; i < 7 * 60; ++i) {
        world.Frame();
        if (seen.empty() || seen.back() != panel->txtClose->text) seen.push_back(panel->txtClose->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "X"}));
    // Reaching X only allows closing. The follow-up waits for the close itself.
    EXPECT_EQ(followUps, 0);
    // Closing destroys the panel's object, so panel must not be used after the frames that follow.
    panel->OnNativeClose();
    world.Seconds(0.5f);
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(world.engine.Find("NativeInter"), nullptr) << "the panel is gone";
}

TEST(AdsLayoutTest, NativeBannerTouchAreaShrinksAfterTheFirstTap) {
    NativeWorld world;
    world.views.native.headline = "Ride the Red Devil";
    AdNativePanel& banner = BuildNativeBanner(*world.canvas);
    banner.Show();
    world.Frame();
    world.ads->RequestNativeDefault(&banner);
    world.Seconds(1.2f);
    EXPECT_EQ(banner.headlineTouch->sizeDelta(), glm::vec2(2500, 240));
    EXPECT_TRUE(banner.ButtonClick->activeSelf());
    // The tap is made by calling the handler directly. It sets firstClickNative, and the smaller
    // area is seen once the replacement advert has been laid out.
    banner.ClickAdvert();
    world.Seconds(1.2f); // the click, then the fresh advert
    EXPECT_TRUE(world.ads->firstClickNative);
    EXPECT_FALSE(banner.ButtonClick->activeSelf());
    EXPECT_EQ(banner.headlineTouch->sizeDelta(), glm::vec2(2500, 168)) << "240 x the remote 0.7";
    EXPECT_EQ(world.LinesWith("[AdsController] Native ads clicked!!"), 1);
}

TEST(AdsLayoutTest, NativeBannerOffByTheSwitchesIsDeactivated) {
    NativeWorld world;
    AdNativePanel& banner = BuildNativeBanner(*world.canvas);
    banner.Show();
    world.Frame();
    // The switch goes off after the panel is already up, so the request itself must take the panel
    // down. That happens within the call, with no frame stepped before the checks.
    world.player().remoteConfig.UseAdmobBanner = false;
    world.ads->RequestNativeDefault(&banner);
    EXPECT_FALSE(banner.gameObject().activeSelf());
    EXPECT_EQ(world.LinesWith("[AdsController] Native banner off by the remote switches"), 1);
}

} // namespace
} // namespace Pellam::test
