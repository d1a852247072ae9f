/*
 * Lays prize tiles in a ring and runs a highlight round them to a winner picked before anything
 * moves. InitGacha comes first, since StartSpin does nothing without tiles; StartSpin passes the
 * chosen index to the Spin routine, which walks the list from Steps at the pace of StepDelay. Tile
 * k and prize k share an index, and `running` bars a second spin until the first ends or the board
 * is disabled.
 */
#include "screens/rewards/UILuckyBoard.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "screens/rewards/RewardArt.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <algorithm>
#include <fmt/format.h>

namespace Pellam {

// With 4 across, size 100 and space 10, step is 110 and h is 2: tiles 0 to 3 stand at x -165 to
// 165 on top, tile 4 at (165, 0), tiles 5 to 8 run back from 165 to -165 below, tile 9 at (-165,
// 0).
glm::vec2 UILuckyBoard::TilePosition(int index, int numInRow, glm::vec2 size, float space) {
    const float step = size.x + space;
    const float h = static_cast<float>(numInRow / 2);
    const float row = size.y + space;
    if (index < numInRow) return {(static_cast<float>(index) + 0.5f - h) * step, row};
    if (index == numInRow) return {(h - 0.5f) * step, 0};
    if (index <= 2 * numInRow) return {(h - 0.5f - static_cast<float>(index - numInRow - 1)) * step, -row};
    return {(0.5f - h) * step, 0};
}

std::vector<int> UILuckyBoard::Steps(int tiles, int result) {
    std::vector<int> steps;
    if (tiles <= 0) return steps;
    int position = 0, laps = 0;
    // Each visit to tile 0 counts a lap, the first included, so the fourth comes after three
    // rounds. The list stops just short of `result`, which Spin lights itself: 10 tiles and result
    // 1 give 31 steps, the last on tile 0. `result` must lie on the ring, or the loop never ends.
    while (laps < kLaps || position != result) {
        if (position == 0) ++laps;
        steps.push_back(position);
        position = (position + 1) % tiles;
    }
    return steps;
}

float UILuckyBoard::StepDelay(int step, int total) {
    // Zero until the last eight steps, then rising by eighths: of 31 steps, step 23 still takes
    // 0.05 s, while step 30 has slow = 7/8 and takes about 0.24 s.
    const float slow = std::clamp(static_cast<float>(step - (total - kSlowSteps)) / kSlowSteps, 0.0f, 1.0f);
    return kStepSeconds * (1 + kSlowFactor * slow * slow);
}

int UILuckyBoard::FixedReward() {
    tf::Log::Warning("[LuckyBoard] the lucky board has no fixed slots");
    return 0;
}

void UILuckyBoard::InitGacha() {
    lstReward = rewards.listItems;
    if (!BoardContent) return;
    for (tf::SceneObject* tile : items)
        engine().Destroy(*tile);
    items.clear();
    lit = -1;
    const int count = 2 * NumInRow + 2;
    for (int k = 0; k < count; ++k) {
        tf::SceneObject& tile = engine().Instantiate(BoardItem, &BoardContent->gameObject());
        tile.SetName(fmt::format("Tile{}", k));
        auto* rect = tile.GetComponent<tf::RectTransform>();
        if (rect && k == 0) {
            itemWidth = rect->sizeDelta().x;
            itemHeight = rect->sizeDelta().y;
        }
        if (rect) rect->SetAnchoredPosition(TilePosition(k, NumInRow, {itemWidth, itemHeight}, ItemSpace));
        if (static_cast<std::size_t>(k) < lstReward.size())
            SetBoardItem(lstReward[static_cast<std::size_t>(k)], tile);
        SetFocus(false, tile);
        items.push_back(&tile);
    }
}

void UILuckyBoard::SetBoardItem(const RewardModel& reward, tf::SceneObject& tile) {
    tf::Transform& at = tile.transform();
    if (at.childCount() < 3) return;
    if (auto* image = at.GetChild(1).gameObject().GetComponent<tf::Image>())
        image->sprite = PictureOf(reward);
    if (auto* text = at.GetChild(2).gameObject().GetComponent<tf::Text>())
        text->text = reward.Type == REWARD_TYPE::CARD ? fmt::format("X{}", reward.Value)
                                                      : std::to_string(reward.Value);
}

void UILuckyBoard::SetFocus(bool isFocus, tf::SceneObject& tile) {
    if (auto* image = tile.GetComponent<tf::Image>()) image->color = isFocus ? focusColor : normalColor;
}

void UILuckyBoard::StartSpin() {
    if (running || items.empty()) return;
    const int tiles = static_cast<int>(items.size());
    // The minimum keeps the fixed choice on the ring when there is a single tile.
    const int result = randomReward ? RandomIndex(items.size()) : std::min(1, tiles - 1);
    gachaAward = result;
    running = true;
    OnSpinStart.Raise();
    StartRoutine(Spin(result));
}

tf::Routine UILuckyBoard::Spin(int result) {
    const std::vector<int> steps = Steps(static_cast<int>(items.size()), result);
    const int total = static_cast<int>(steps.size());
    for (int i = 0; i < total; ++i) {
        Light(steps[static_cast<std::size_t>(i)]);
        co_await tf::WaitRealSeconds{StepDelay(i, total)};
    }
    Light(result);
    // Cleared before the event, so a listener may start the next spin at once.
    running = false;
    if (static_cast<std::size_t>(result) < lstReward.size())
        OnSpinComplete.Raise(lstReward[static_cast<std::size_t>(result)]);
    else
        tf::Log::Warning(fmt::format("[LuckyBoard] tile {} has no prize", result));
}

void UILuckyBoard::Light(int index) {
    lit = index;
    for (std::size_t k = 0; k < items.size(); ++k)
        SetFocus(static_cast<int>(k) == index, *items[k]);
}

void UILuckyBoard::OnDisable() {
    // The routine stops with the object: the next spin must be allowed.
    running = false;
    IGacha::OnDisable();
}

} // namespace Pellam
