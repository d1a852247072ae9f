// The house-advert stage without a window: countdown on unscaled time, the close button by touch,
// the back key and Return, the reward only after the countdown, app-open adverts left at once, and
// the local network's show going through the stage.
#include "ads/HouseAdStage.h"

#include "services/LocalAdService.h"
#include "support/GameUiWorld.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

struct StageWorld : GameUiWorld {
    HouseAdStage& stage = engine.CreateObject("HouseAdverts").AddComponent<HouseAdStage>();
    // Empty until the stage calls back, then whether the reward was earned. EXPECT_FALSE on it
    // therefore means no callback yet, while comparing with false means closed without a reward.
    std::optional<bool> result;

    StageWorld() { Frame(); }
    void Present(tf::AdFormat format, float countdown) {
        result.reset();
        stage.Present({format, "unit", countdown}, [this](bool earned) { result = earned; });
    }
    // Down and up each get a frame of their own, so the stage sees a full key press.
    void Press(SDL_Scancode key) {
        input.InjectKey(key, true);
        Frame();
        input.InjectKey(key, false);
        Frame();
    }
    void TapClose() {
        tf::SceneObject* close = engine.Find("BtnClose");
        ASSERT_NE(close, nullptr);
        const auto corners = close->GetComponent<tf::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their average is the middle of the button.
        const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        input.InjectTouch(0, tf::TouchPhase::Began, centre);
        Frame();
        input.InjectTouch(0, tf::TouchPhase::Ended, centre);
        Frame();
    }
};

TEST(HouseAdStageTest, CloseAppearsAfterTheCountdownEvenWhileTimeStands) {
    StageWorld world;
    // Game time stands still for the whole test, so a countdown on scaled time would never finish.
    world.engine.SetTimeScale(0);
    world.Present(tf::AdFormat::Interstitial, 2);
    world.Press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(world.result) << "back does nothing during the countdown";
    world.Seconds(2.0f);
    ASSERT_TRUE(world.stage.CloseVisible());
    world.TapClose();
    EXPECT_EQ(world.result, false);
    EXPECT_FALSE(world.stage.Showing());
}

TEST(HouseAdStageTest, KeysCloseAsAFingerWould) {
    // Each key gets a fresh world, so no result carries over from the key before.
    for (const SDL_Scancode key :
         {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK, SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE}) {
        SCOPED_TRACE(SDL_GetScancodeName(key));
        StageWorld world;
        world.Present(tf::AdFormat::Rewarded, 1);
        world.Seconds(1.1f);
        world.Press(key);
        EXPECT_EQ(world.result, true) << "watched to the end: rewarded";
    }
}

TEST(HouseAdStageTest, AppOpenAdvertsCanBeLeftAtOnceAndDismissCallsNothing) {
    StageWorld world;
    world.Present(tf::AdFormat::AppOpen, 5);
    EXPECT_TRUE(world.stage.CloseVisible());
    world.Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(world.result, false);

    // Present clears the earlier result. The wait then runs past the one-second countdown, to show
    // that a dismissed advert does not report late.
    world.Present(tf::AdFormat::Interstitial, 1);
    world.stage.Dismiss();
    world.Seconds(1.5f);
    EXPECT_FALSE(world.result);
    EXPECT_FALSE(world.stage.Showing());
}

TEST(HouseAdStageTest, TheLocalNetworkShowsThroughTheStage) {
    StageWorld world;
    tf::LocalAdService service(world.engine.mainThread(), {});
    world.engine.AddSystem(service);
    // Hands the stage to the service as its presenter; without it the show would not pass through
    // the stage.
    world.stage.SetAttach([&](tf::IHouseAdPresenter* stage) { service.SetPresenter(stage); });
    tf::AdHandle ad = 0;
    service.Load({tf::AdFormat::Rewarded, "admob", "reward"}, [&](tf::AdHandle h, const auto&) { ad = h; });
    world.Seconds(1.1f);
    ASSERT_NE(ad, 0u);
    std::vector<std::string> events;
    // Only three callbacks record anything. Their order is the point: the reward comes when the
    // countdown ends, before the player closes the advert.
    service.Show(ad, {[&] { events.push_back("opened"); },
                      [&] { events.push_back("closed"); },
                      {},
                      [&] { events.push_back("reward"); },
                      {}});
    world.Frame(2);
    EXPECT_TRUE(world.stage.Showing());
    // Long enough for the rewarded countdown, without which TapClose would have no button to
    // press.
    world.Seconds(10.1f);
    world.TapClose();
    world.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward", "closed"}));
    // The service is a local declared after world, so it is destroyed first and the engine must
    // let go of it here.
    world.engine.RemoveSystem(service);
    world.stage.SetAttach({}); // detaches before the service goes
}

} // namespace
} // namespace Pellam::test
