/*
 * Changes the player's gold, blueprint counts and unlocked things in the records that DataManager
 * owns, then has it save. Grant sorts a prize by its type and hands it to GrantGold, GrantCards or
 * Unlock, which check their input before they touch a record. Input they refuse changes nothing
 * and saves nothing. Gold listeners run after the save, so they find the new balance already in
 * place.
 */
#include "data/Wallet.h"

#include "data/DataManager.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Pellam {

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

} // namespace

std::int64_t Wallet::WholeGold(double amount) {
    // NaN would pass through trunc and clamp unchanged, and casting it to an integer is undefined.
    if (std::isnan(amount)) return 0;
    // The clamp has to come before the cast, because casting a double outside the target's range
    // is undefined. So 12.9 gives 12, -3.7 gives -3 and 1e12 gives 2147483647.
    return static_cast<std::int64_t>(
        std::clamp(std::trunc(amount), static_cast<double>(kMin), static_cast<double>(kMax)));
}

std::int32_t Wallet::Gold() const {
    return data._player.currentGold;
}

std::int32_t Wallet::GrantGold(std::int64_t amount, bool countUp) {
    if (amount <= 0) return 0;
    std::int32_t& gold = data._player.currentGold;
    const std::int32_t before = gold;
    gold = SaturatingAdd(gold, amount);
    // Measured from the balance, not from the request: with 2147483600 held and 100 asked for, the
    // sum stops at 2147483647 and 47 is reported, counted up and returned.
    const std::int32_t added = gold - before;
    if (countUp) goldWinLevel += static_cast<float>(added);
    data.Save();
    if (added > 0) OnGold.Raise(added, true);
    return added;
}

bool Wallet::TrySpendGold(std::int32_t amount) {
    std::int32_t& gold = data._player.currentGold;
    // A negative amount is refused because subtracting it would raise the balance. A price of 0
    // succeeds on a balance of 0 or more, but raises no event.
    if (amount < 0 || gold < amount) return false;
    gold -= amount;
    data.Save();
    if (amount > 0) OnGold.Raise(amount, false);
    return true;
}

bool Wallet::Grant(const RewardModel& reward, bool countUp) {
    switch (reward.Type) {
    case REWARD_TYPE::GOLD:
        return GrantGold(reward.Value, countUp) > 0;
    case REWARD_TYPE::CARD:
        return GrantCards(reward.TargetType, reward.TargetID, reward.Value);
    case REWARD_TYPE::CAR:
    case REWARD_TYPE::CHARACTER:
    case REWARD_TYPE::HELMET:
    case REWARD_TYPE::WHEEL:
        // A bike prize carries its ID in Value; the other three carry it in TargetID.
        return Unlock(reward.Type, reward.Type == REWARD_TYPE::CAR ? reward.Value : reward.TargetID);
    default:
        tf::Log::Warning(fmt::format("[Wallet] prize {} of type {} is not a thing to grant", reward.ID,
                                     static_cast<int>(reward.Type)));
        return false;
    }
}

std::int32_t Wallet::CountAdvert(std::int32_t& watched) {
    watched = SaturatingAdd(watched, 1);
    data.Save();
    return watched;
}

void Wallet::SpendCards(std::int32_t& cards) {
    // The whole count goes, whatever the price was: 12 cards held against a price of 10 leave 0.
    // The price is not checked here, so the caller must do that first.
    cards = 0;
    data.Save();
}

bool Wallet::GrantCards(REWARD_TYPE target, std::int32_t id, std::int32_t cards) {
    // Points at the counter inside the catalogue record once the target is found. It stays null
    // for an unknown ID, a missing bike list or any other target type, and one check below handles
    // all of these.
    std::int32_t* count = nullptr;
    if (target == REWARD_TYPE::CAR) {
        if (CarModel* car = data.cars ? data.cars->Find(id) : nullptr) count = &car->CurrentCard;
    } else if (target == REWARD_TYPE::CHARACTER) {
        if (CustomModel* item = data.GetChar(id)) count = &item->CurrentCard;
    } else if (target == REWARD_TYPE::HELMET) {
        if (CustomModel* item = data.GetHelmet(id)) count = &item->CurrentCard;
    }
    if (!count || cards <= 0) {
        tf::Log::Warning(fmt::format("[Wallet] {} blueprints for unknown target {} of type {}: not granted",
                                     cards, id, static_cast<int>(target)));
        return false;
    }
    *count = SaturatingAdd(*count, cards);
    data.Save();
    return true;
}

bool Wallet::Unlock(REWARD_TYPE type, std::int32_t id) {
    // The last branch takes any remaining type for a wheel, which holds because Grant passes only
    // the four types it lists. Only existence is tested, so a thing that is already unlocked still
    // returns true.
    const bool known = type == REWARD_TYPE::CAR         ? data.cars && data.cars->Find(id)
                       : type == REWARD_TYPE::CHARACTER ? data.GetChar(id) != nullptr
                       : type == REWARD_TYPE::HELMET    ? data.GetHelmet(id) != nullptr
                                                        : data.GetWheel(id) != nullptr;
    if (!known) {
        tf::Log::Warning(
            fmt::format("[Wallet] no thing {} of type {} to unlock", id, static_cast<int>(type)));
        return false;
    }
    if (type == REWARD_TYPE::CAR) data.UnlockCar(id);
    if (type == REWARD_TYPE::CHARACTER) data.UnlockChar(id);
    if (type == REWARD_TYPE::HELMET) data.UnlockHelmet(id);
    if (type == REWARD_TYPE::WHEEL) data.UnlockWheel(id);
    data.Save();
    return true;
}

} // namespace Pellam
