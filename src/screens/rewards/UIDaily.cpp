/*
 * Fills the calendar from dailyData at each showing and turns a tap on today's tile into a saved
 * claim. A tile's click goes through OnClaim, which refuses a claimed day, to ClaimDaily, which
 * marks the player record, grants, saves, refreshes the tiles and queues the garage. The tiles
 * read that same record, so it has to be updated before they are refreshed.
 */
#include "screens/rewards/UIDaily.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "garage/GarageController.h"
#include "l10n/Localization.h"
#include "screens/garage/UIGarage.h"
#include "screens/rewards/UIDailyItem.h"
#include "screens/widgets/UIToast.h"
#include "ui/Button.h"
#include "ui_kit/UIManager.h"

#include <fmt/format.h>

namespace Pellam {

UIDaily::UIDaily() {
    Answers<UIDaily>();
    onShowStart.Add([this] { InitDaily(); });
}

void UIDaily::InitDaily() {
    if (!DailyContent || !_player) return;
    // Tiles are matched to entries by index. With seven entries and no children the first pass
    // makes seven tiles; the next finds all seven and only refreshes them, which avoids binding a
    // second click handler.
    for (std::size_t i = 0; i < dailyData.listItems.size(); ++i) {
        const bool made = i >= DailyContent->childCount();
        tf::SceneObject& tile = made ? engine().Instantiate(DailyItem, &DailyContent->gameObject())
                                     : DailyContent->GetChild(i).gameObject();
        auto* item = tile.GetComponent<UIDailyItem>();
        if (!item) continue;
        item->SetData(dailyData.listItems[i], *_player);
        tile.SetName(fmt::format("Day{}", dailyData.listItems[i].ID));
        // One handler per tile, bound when it is made; it answers only while the tile is today's.
        auto* button = tile.GetComponent<tf::Button>();
        if (made && button)
            button->onClick.Add([this, item] {
                if (_player && item->currentReward.ID == _player->dayLogin) OnClaim();
            });
    }
}

void UIDaily::OnClaim() {
    if (!_player || _player->dailyReward) return;
    ClaimDaily(1);
}

// Does not look at dailyReward itself, so a direct caller must check it first, as OnClaim does.
void UIDaily::ClaimDaily(int multiple) {
    DataManager* data = DataManager::Instance;
    if (!data || !_player) return;
    PlayerModel& player = *_player;
    player.dailyReward = true;
    player.dailyRewardShow = true;
    player.lastClaim = data->UtcNow();

    // Stays null when no entry has today's ID, which leads to the branch that only logs.
    const RewardModel* today = nullptr;
    for (const RewardModel& entry : dailyData.listItems)
        if (entry.ID == player.dayLogin) today = &entry;
    if (today && today->Type == REWARD_TYPE::CAR) {
        // Equipping and the toast depend on the grant succeeding; the day stays marked as claimed
        // either way.
        if (data->wallet().Grant(*today)) {
            player.currentCar = today->Value;
            if (UIToast::Instance) UIToast::Instance->Toast(tf::Tr("You got a new bikes"), kToastSeconds);
            CarModel* car = data->cars ? data->cars->Find(today->Value) : nullptr;
            if (car && GarageController::Instance) GarageController::Instance->LoadCar(*car);
        }
    } else if (today && today->Type == REWARD_TYPE::GOLD) {
        // Widened before multiplying so that a large multiple cannot overflow 32 bits: 3 times
        // 1000 gives 3000. The toast then shows what the wallet reports as added, not this
        // request.
        const std::int64_t amount = static_cast<std::int64_t>(multiple) * today->Value;
        const std::int32_t added = data->wallet().GrantGold(amount, true);
        if (UIToast::Instance)
            UIToast::Instance->Toast(fmt::format(fmt::runtime(tf::Tr("You got {0} golds")), added),
                                     kToastSeconds);
    } else {
        tf::Log::Info(
            fmt::format("[Daily] day {} has no gold or bike reward: marked claimed", player.dayLogin));
    }
    // One save after the grant writes the claim marks and the prize together.
    data->Save();
    for (std::size_t i = 0; DailyContent && i < DailyContent->childCount(); ++i)
        if (auto* item = DailyContent->GetChild(i).gameObject().GetComponent<UIDailyItem>())
            item->OnClaim(player);
    StartRoutine(OpenGarageAfter(kGarageDelay));
}

tf::Routine UIDaily::OpenGarageAfter(float seconds) {
    co_await tf::WaitSeconds{seconds};
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UIGarage>(-1.0f);
}

} // namespace Pellam
