#pragma once
/// UILuckyBoard: a ring of prize tiles around which a highlight runs. InitGacha lays out
/// 2 x NumInRow + 2 tiles from the template (child 1 the picture, child 2 the amount; its own image
/// takes the highlight tint): the top row left to right, one tile on the right, the bottom row right
/// to left, one tile on the left, tile k showing prize k of the table. StartSpin picks the winning
/// tile (tile 1, or any tile with randomReward, from the game's generator) and runs the highlight
/// from tile 0 through three full laps and on to the winner, one tile per step on unscaled time,
/// the steps slowing over the last lap; then only the winner stays lit and OnSpinComplete is raised
/// with its prize. A spin while one runs is ignored.

#include "engine/Resources.h"
#include "screens/rewards/IGacha.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace tf {
class SceneObject;
class Transform;
} // namespace tf

namespace Pellam {

class UILuckyBoard : public IGacha {
public:
    static constexpr int kLaps = 4;
    static constexpr float kStepSeconds = 0.05f;
    static constexpr int kSlowSteps = 8;    ///< the last steps slow down
    static constexpr float kSlowFactor = 5; ///< the last step lasts this much longer than the first

    tf::Template BoardItem;
    int NumInRow = 4;
    float ItemSpace = 10;
    tf::Transform* BoardContent = nullptr;
    float itemWidth = 0, itemHeight = 0; ///< taken from the template
    bool randomReward = false;
    int gachaAward = 0;
    glm::vec4 focusColor{255 / 255.0f, 198 / 255.0f, 0, 200 / 255.0f};
    glm::vec4 normalColor{0, 0, 0, 100 / 255.0f};

    void InitGacha() override;
    void StartSpin() override;
    /// Not a game of fixed slots: logs and answers 0.
    int FixedReward() override;
    void SetFocus(bool isFocus, tf::SceneObject& tile);
    void SetBoardItem(const RewardModel& reward, tf::SceneObject& tile);

    /// Local position of ring tile `index` for tiles `size` big, `space` apart, `numInRow` across.
    static glm::vec2 TilePosition(int index, int numInRow, glm::vec2 size, float space);
    /// The tiles the highlight visits, in order, on a ring of `tiles` ending on `result`.
    static std::vector<int> Steps(int tiles, int result);
    /// Seconds the highlight rests on step `step` of `total`.
    static float StepDelay(int step, int total);

    const std::vector<tf::SceneObject*>& tiles() const { return items; }
    bool spinning() const { return running; }
    int focused() const { return lit; } ///< the lit tile, -1 for none

protected:
    void OnDisable() override;

private:
    tf::Routine Spin(int result);
    void Light(int index);

    std::vector<tf::SceneObject*> items;
    bool running = false;
    int lit = -1;
};

} // namespace Pellam
