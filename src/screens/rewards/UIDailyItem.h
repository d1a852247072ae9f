#pragma once
/// UIDailyItem: one day tile of the daily-reward calendar. SetData shows a reward as seen on the
/// player's current day: a past day carries the tick and the normal background, today's unclaimed
/// tile the active one, a later day (or today once claimed) the locked one. Gold reads "+N Coins",
/// a bike its name over its picture at 0.35; another type shows its day only. Every element is
/// optional.

#include "data/catalogue/RewardModel.h"
#include "engine/Component.h"

#include <glm/vec4.hpp>
#include <memory>

namespace tf {
class Image;
class SceneObject;
class Text;
struct Sprite;
} // namespace tf

namespace Pellam {

struct PlayerModel;

/// A tile background: a sprite and its tint.
struct TileLook {
    std::shared_ptr<const tf::Sprite> sprite;
    glm::vec4 colour{1.0f};
};

class UIDailyItem : public tf::Component {
public:
    tf::Image* imgBg = nullptr;
    tf::Image* imgThumb = nullptr;
    tf::SceneObject* imgTick = nullptr;
    tf::Text* txtDay = nullptr;
    tf::Text* txtNumber = nullptr;
    TileLook bgNormal;
    TileLook bgActive;
    TileLook bgLock;
    RewardModel currentReward;

    void SetData(const RewardModel& daily, const PlayerModel& player);
    /// Today's tile once claimed: the tick and the normal background.
    void OnClaim(const PlayerModel& player);

private:
    void SetCommon(const PlayerModel& player);
    void SetBackground(const TileLook& look);
};

} // namespace Pellam
