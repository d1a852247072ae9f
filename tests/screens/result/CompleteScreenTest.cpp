// The complete screen on the main canvas: the reward it shows and records, the star and gold
// animations in order, the reward offers, and where Next leads (lucky box, rating prompt, garage).
#include "ScreenHarness.h"
#include "data/catalogue/LevelModel.h"
#include "screens/result/UIComplete.h"
#include "screens/widgets/ScoreText.h"
#include "boot/RouteController.h"
#include "data/DataManager.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace Pellam {
class UIGarage;
class UILuckyBox;
class UIRate;
} // namespace Pellam

namespace Pellam::test {
namespace {

// The stars take three slots even when fewer are lit, then four counters run one after another for
// 0.8 s each, 3.2 s in total.
constexpr float kStarsAndGold = UIComplete::timeWaitStar + 3 * UIComplete::timeAnim + 4 * 0.8f;

class CompleteScreenTest : public ScreenHarness {
protected:
    // Can be bound here because the base constructor has already built the canvas with its popups.
    UIComplete& screen = *UIManager::Instance->GetUI<UIComplete>();
    RouteController* router = nullptr;

    /// The router without its boot: it only adds gold won and switches scenes on request.
    void MakeRouter() {
        router = &engine.CreateObject("Router").AddComponent<RouteController>();
        router->SetEnabled(false);
        UIManager::Instance->navigator = router;
    }
    /// Level `level` finished with `stars` and `coinFlip` flip gold after `done` earlier completions.
    void Finish(int level, int stars, int coinFlip, int done) {
        for (int id = 1; id <= level; ++id)
            data->GetLevel(id)->Unlock = true;
        data->GetLevel(level)->Star = stars;
        player().currentLevel = level;
        player().CoinFlip = coinFlip;
        player().completeCount = done;
        UIManager::Instance->ShowPopup<UIComplete>();
        Seconds(0.3f);
    }
    // Children 0 to 3 are flip gold, base gold, time bonus and total. The text is read as drawn,
    // so separators count: a total of 1800 reads "1,800".
    std::string Counter(int i) const {
        return screen.Golds->GetChild(static_cast<std::size_t>(i))
            .gameObject()
            .GetComponent<ScoreText>()
            ->txtValue->text;
    }
    bool Lit(int i) const {
        return screen.Stars->GetChild(static_cast<std::size_t>(i)).GetChild(0).gameObject().activeSelf();
    }
};

TEST_F(CompleteScreenTest, RecordsTheWinThenPopsStarsAndCountsGoldInOrder) {
    // Two stars on level 4 give 100 flip + 400 base + 100 bonus = 600, and the offer triples that
    // to 1800.
    Finish(4, 2, 100, 3);
    EXPECT_EQ(player().currentLevel, 5) << "the completion is recorded as the screen shows";
    EXPECT_EQ(player().completeCount, 4);
    EXPECT_TRUE(analytics.Sent("Level_all_win"));
    EXPECT_EQ(screen.txtRewardTitle->text, "X3 REWARD");
    EXPECT_EQ(screen.txtRewardAds->text, "1800");
    EXPECT_EQ(Find("BtnNext"), nullptr);

    // The 0.3 s spent in Finish and this 0.1 s carry over into the later waits, so each check
    // falls shortly after its step and not on its edge.
    Seconds(UIComplete::timeWaitStar + 0.1f);
    EXPECT_TRUE(Lit(0));
    EXPECT_FALSE(Lit(1));
    Seconds(UIComplete::timeAnim);
    EXPECT_TRUE(Lit(1));
    // Passes the empty slot of the third star and then the first counter's 0.8 s.
    Seconds(UIComplete::timeAnim + 0.8f);
    EXPECT_FALSE(Lit(2)) << "a third star is never lit for two";
    EXPECT_EQ(Counter(0), "100") << "flip gold counts first";
    EXPECT_EQ(Counter(3), "0");

    Seconds(3 * 0.8f);
    EXPECT_EQ(Counter(1), "400");
    EXPECT_EQ(Counter(2), "100");
    EXPECT_EQ(Counter(3), "600");
    EXPECT_EQ(Find("BtnNext"), nullptr);
    Seconds(UIComplete::kNextAfter);
    EXPECT_NE(Find("BtnNext"), nullptr);
    EXPECT_NE(Find("BtnX3"), nullptr);
    EXPECT_EQ(Find("BtnClaim"), nullptr) << "only the first completion is free";
}

TEST_F(CompleteScreenTest, TheFirstCompletionOffersTheTripleRewardFreeOnce) {
    // Three stars without flip gold: 400 + 200 = 600, tripled to 1800.
    Finish(1, 3, 0, 0);
    EXPECT_EQ(Find("BtnX3"), nullptr);
    EXPECT_EQ(screen.txtRewardAdsFree->text, "1800");
    Seconds(kStarsAndGold + 0.1f);
    const int gold = player().currentGold;
    Tap("BtnClaim");
    EXPECT_EQ(player().currentGold, gold + 1800);
    // Tap fails when its button is not shown, so the claim button must also still be on screen
    // after the first grant.
    Tap("BtnClaim");
    EXPECT_EQ(player().currentGold, gold + 1800) << "one grant per race";
    Seconds(0.9f);
    EXPECT_EQ(Counter(3), "1,800");
    ASSERT_TRUE(store->stored.has_value());
    EXPECT_EQ(store->stored->currentGold, gold + 1800) << "saved";
}

TEST_F(CompleteScreenTest, EveryFifthCompletionOffersFiveTimesForAVideo) {
    // Its constructor installs it as the advert service, so it must exist before the offer is
    // tapped. It grants nothing until Watched raises the reward.
    FakeAdverts adverts;
    // 100 + 400 + 200 = 700, which is 3500 at five times for the video and 2100 at three times on
    // the free text.
    Finish(3, 3, 100, 5);
    EXPECT_EQ(screen.txtRewardTitle->text, "X5 REWARD");
    EXPECT_EQ(screen.txtRewardAds->text, "3500");
    EXPECT_EQ(screen.txtRewardAdsFree->text, "2100");
    Seconds(kStarsAndGold + 0.1f);
    const int gold = player().currentGold;
    Tap("BtnX3");
    EXPECT_EQ(adverts.asked, std::vector<ADTYPE>{ADTYPE::COMPLETE_X3});
    adverts.Watched(ADTYPE::TIME_UP);
    EXPECT_EQ(player().currentGold, gold) << "another kind of reward";
    adverts.Watched(ADTYPE::COMPLETE_X3);
    EXPECT_EQ(player().currentGold, gold + 3500);
    EXPECT_FALSE(screen.AdsButton->interactable);
}

struct NextCase {
    const char* name;
    int level;
    bool luckyBox, rate, askedBefore;
    // A std::string, so the loop over the popup names compares text and not pointers.
    std::string shows;
    // Whether Next itself credits the reward; the lucky box case leaves the balance as it was.
    bool credited;
};

// GoogleTest finds this by argument lookup and prints the case name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const NextCase& c, std::ostream* out) {
    *out << c.name;
}

class CompleteNextTest : public CompleteScreenTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(CompleteNextTest, NextLeadsToTheLuckyBoxTheRatingPromptOrTheGarage) {
    const NextCase& c = GetParam();
    MakeRouter();
    // Where Next leads, not the draw (tested with the card draw): a stand-in, or a build without it.
    engine.Destroy(UIManager::Instance->GetPopup<UILuckyBox>()->gameObject());
    Frame();
    if (c.luckyBox) AddStandIn<UILuckyBox>("LuckyBox");
    if (!c.rate) { // a build without the rating prompt
        engine.Destroy(UIManager::Instance->GetPopup<UIRate>()->gameObject());
        Frame();
    }
    AddStandIn<UIGarage>("Garage");
    player().showRate = c.askedBefore;
    // With 5 here, finishing level 5 leads to level 6, one past the setting, which is where the
    // prompt comes up.
    player().remoteConfig.LevelRate = 5;
    Finish(c.level, 3, 0, 3);
    Seconds(kStarsAndGold + UIComplete::kNextAfter + 0.1f);
    const int gold = player().currentGold;
    Tap("BtnNext");
    Seconds(0.5f);
    EXPECT_NE(Find(c.shows), nullptr);
    for (const char* other : {"LuckyBox", "UIRate", "Garage"})
        if (other != c.shows) {
            EXPECT_EQ(Find(other), nullptr) << other;
        }
    EXPECT_EQ(player().currentGold, gold + (c.credited ? 600 : 0));
    EXPECT_EQ(player().showRate, c.askedBefore || c.shows == "UIRate");
    EXPECT_EQ(analytics.Sent("ClickButton"), c.credited);
}

// The level after the finished one decides: 4 leads to 5, odd, so the lucky box; 7 leads to 8,
// even, so the garage.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompleteNextTest,
    ::testing::Values(NextCase{"OddNextLevelLuckyBox", 4, true, true, false, "LuckyBox", false},
                      NextCase{"OddWithoutLuckyBoxYetGarage", 4, false, true, false, "Garage", true},
                      NextCase{"EvenNextLevelGarage", 7, true, true, false, "Garage", true},
                      NextCase{"NextLevelRatePlusOneRating", 5, true, true, false, "UIRate", true},
                      NextCase{"RatedBeforeGarage", 5, true, true, true, "Garage", true},
                      NextCase{"NoRatingScreenYetGarage", 5, true, false, false, "Garage", true}),
    [](const ::testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

TEST_F(CompleteScreenTest, GoldWonIsAddedOnShowAndOnNext) {
    MakeRouter();
    Finish(3, 3, 50, 3); // the next level is even: straight to the garage
    // A reference to the wallet's own field, so both checks see the live value and the zero below
    // is written into the wallet.
    float& won = data->wallet().goldWinLevel;
    EXPECT_FLOAT_EQ(won, 650) << "cleared again by the counts that follow";
    won = 0; // what the router's listener of finished counts does
    Seconds(kStarsAndGold + UIComplete::kNextAfter + 0.1f);
    Tap("BtnNext");
    EXPECT_FLOAT_EQ(won, 650) << "what the garage counts up";
}

TEST_F(CompleteScreenTest, WhatTheOfferShowsIsWhatTheRaceCredits) {
    FakeAdverts adverts;
    MakeRouter();
    AddStandIn<UIGarage>("Garage");
    data->GetLevel(3)->BaseGold = 125; // half of it as the time bonus: a total of 187.5
    Finish(3, 3, 0, 3);                // the next level is even: straight to the garage
    const int start = player().currentGold;
    // Three times 187.5 is 562.5. The shown text is kept and the credit compared with it, so both
    // must be rounded the same way.
    const std::string offered = screen.txtRewardAds->text;
    EXPECT_EQ(offered.find('.'), std::string::npos) << "whole coins only: " << offered;
    Seconds(kStarsAndGold + 0.1f);
    Tap("BtnX3");
    adverts.Watched(ADTYPE::COMPLETE_X3);
    Seconds(UIComplete::kNextAfter + 1.0f);
    EXPECT_EQ(std::to_string(player().currentGold - start), offered);
    // Zeroed so that the last check sees only what leaving the screen puts there.
    data->wallet().goldWinLevel = 0;
    Tap("BtnNext");
    Seconds(0.5f);
    EXPECT_EQ(std::to_string(player().currentGold - start), offered) << "leaving credits nothing more";
    EXPECT_EQ(std::to_string(static_cast<int>(data->wallet().goldWinLevel)), offered)
        << "the garage counts it";
}

TEST_F(CompleteScreenTest, TheRatingPromptComesOnceAfterAWonLevelAndPaysItsBonusOnce) {
    MakeRouter();
    AddStandIn<UIGarage>("Garage");
    player().remoteConfig.LevelRate = 5;
    player().remoteConfig.BonusRate = 5000;
    // Finish sets the level back to 5 for the second win, so it is the showRate left by the first
    // that holds the prompt back.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "win " << round);
        Finish(5, 3, 0, 3);
        Seconds(kStarsAndGold + UIComplete::kNextAfter + 0.1f);
        Tap("BtnNext");
        Seconds(0.5f);
        EXPECT_EQ(Find("UIRate") != nullptr, round == 1) << "asked once per player";
        if (round == 1) {
            const int gold = player().currentGold;
            Tap("BtnRate");
            Tap("BtnRate");
            EXPECT_EQ(player().currentGold, gold + 5000);
            Seconds(1);
            EXPECT_EQ(Find("UIRate"), nullptr);
        }
        EXPECT_TRUE(player().showRate);
    }
}

TEST_F(CompleteScreenTest, TheBestTimeLineSaysWhetherThisRunBeatItAndKeepsIt) {
    // A stored 0 stands for no best time yet. 21.5 s reads 00:21:50, that is minutes, seconds and
    // hundredths.
    const struct {
        const char* name;
        float stored, run;
        std::string line;
        float kept;
    } cases[] = {{"FirstFinish", 0, 21.5f, "New best time: 00:21:50", 21.5f},
                 {"Slower", 20, 22.25f, "Best time: 00:20:00. This run: 00:22:25", 20},
                 {"Faster", 20, 19.75f, "New best time: 00:19:75", 19.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data->GetLevel(3)->BestTime = c.stored;
        data->GetLevel(3)->Time = c.run;
        Finish(3, 3, 0, 3);
        EXPECT_EQ(screen.txtBestTime->text, c.line);
        EXPECT_EQ(screen.txtBestTime->color,
                  c.line.starts_with("New") ? screen.bestColour : screen.bestKeptColour);
        // The store keeps its last save between cases. The kept times 21.5, 20 and 19.75 differ,
        // so a save left over from the case before would fail below.
        ASSERT_TRUE(store->stored.has_value());
        const auto& saved = store->stored->levelData.items;
        const auto entry = std::find_if(saved.begin(), saved.end(), [](const auto& l) { return l.ID == 3; });
        ASSERT_NE(entry, saved.end());
        EXPECT_FLOAT_EQ(entry->BestTime, c.kept) << "saved with the completion";
        screen.Hide();
        Seconds(0.3f);
    }
}

} // namespace
} // namespace Pellam::test
