// The wallet: sums that stop at the int32 range (also under UBSan), whole coins of float rewards,
// one save and one gold event per change, and prizes for targets that exist only.
#include "data/Wallet.h"

#include "DataTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace Pellam::test {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Two tables check the arithmetic on its own, without a DataService, so a clamping or rounding
// fault shows up here before it can blur the balance checks in the next test.
TEST(WalletTest, SumsAndWholeCoinsStayInRange) {
    // Each row is start value, signed 64-bit amount and expected sum. kMax - 3 plus 10 would land
    // 7 past the top and so gives kMax, while kMax plus -1 is an ordinary sum and must not be
    // clamped.
    const struct {
        std::int32_t value;
        std::int64_t amount;
        std::int32_t sum;
    } sums[] = {{5, 7, 12},
                {kMax - 3, 10, kMax},
                {kMin + 3, -10, kMin},
                {0, std::numeric_limits<std::int64_t>::max(), kMax},
                {kMax, std::numeric_limits<std::int64_t>::min(), kMin},
                {kMax, -1, kMax - 1}};
    for (const auto& c : sums)
        EXPECT_EQ(SaturatingAdd(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
    // Fractions are cut toward zero, so 187.5 gives 187 and -2.5 gives -2, not -3. NaN has no
    // whole part and gives 0. Converting a double that does not fit the integer type is undefined
    // in C++, so huge and infinite amounts must be limited before the cast.
    const struct {
        double amount;
        std::int64_t whole;
    } coins[] = {{187.5, 187},   {-2.5, -2},        {1e300, kMax},
                 {-1e300, kMin}, {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), kMax}};
    for (const auto& c : coins)
        EXPECT_EQ(Wallet::WholeGold(c.amount), c.whole) << c.amount;
}

TEST(WalletTest, GoldStopsAtTheTopAndEachChangeSavesAndReportsOnce) {
    DataService service;
    service.Load();
    Wallet& wallet = service.data->wallet();
    std::vector<std::pair<std::int64_t, bool>> reported;
    wallet.OnGold.Add([&](std::int64_t amount, bool earned) { reported.emplace_back(amount, earned); });
    // The balance starts 100 below the top, so the grant of 1000 can credit only 100.
    service.player().currentGold = kMax - 100;
    // Counted after Load, so only the saves made by the calls below enter the difference.
    const int saves = service.store->saveCount;

    EXPECT_EQ(wallet.GrantGold(1000, true), 100) << "only what fits";
    EXPECT_EQ(wallet.Gold(), kMax);
    // The level's winnings grow by the 100 credited, not by the 1000 asked for.
    EXPECT_FLOAT_EQ(wallet.goldWinLevel, 100.0f);
    EXPECT_EQ(wallet.GrantGold(1000), 0);
    EXPECT_EQ(wallet.GrantGold(-5), 0) << "a grant never takes";
    EXPECT_TRUE(wallet.TrySpendGold(kMax));
    EXPECT_FALSE(wallet.TrySpendGold(1)) << "not enough";
    EXPECT_FALSE(wallet.TrySpendGold(-1));
    EXPECT_EQ(wallet.Gold(), 0);
    EXPECT_EQ(service.store->saveCount - saves, 3) << "the first grant, the empty grant and the spend";
    // Reports carry a positive amount and a flag: true for the earned grant, false for the spend.
    // The second grant credited nothing, so it saves but sends no report.
    EXPECT_EQ(reported, (std::vector<std::pair<std::int64_t, bool>>{{100, true}, {kMax, false}}));
    ASSERT_TRUE(service.store->stored);
    EXPECT_EQ(service.store->stored->currentGold, 0);
}

TEST(WalletTest, PrizesGoToTargetsThatExist) {
    DataService service;
    service.Load();
    Wallet& wallet = service.data->wallet();
    RewardModel cards;
    cards.Type = REWARD_TYPE::CARD;
    cards.TargetType = REWARD_TYPE::CAR;
    cards.TargetID = 2;
    cards.Value = 3;
    EXPECT_TRUE(wallet.Grant(cards));
    EXPECT_EQ(service.data->cars->Find(2)->CurrentCard, 3);
    cards.TargetID = 99;
    EXPECT_FALSE(wallet.Grant(cards)) << "no such bike";
    RewardModel bike;
    bike.Type = REWARD_TYPE::CAR;
    // For a bike prize Value holds the ID of the bike to unlock, whereas for cards it holds how
    // many to add.
    bike.Value = 4;
    EXPECT_TRUE(wallet.Grant(bike));
    EXPECT_TRUE(service.data->cars->Find(4)->Unlock);
    RewardModel gold;
    gold.Value = 250;
    EXPECT_TRUE(wallet.Grant(gold, true));
    EXPECT_EQ(wallet.Gold(), 250);
    std::int32_t watched = kMax;
    EXPECT_EQ(wallet.CountAdvert(watched), kMax) << "a counter stops at the top";
}

} // namespace
} // namespace Pellam::test
