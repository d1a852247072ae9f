#pragma once
/// LevelItem: one button of the level select grid. It shows a level's number and, when unlocked,
/// its stars (lit for the stars won) and the current-level marker, or else a lock; only unlocked
/// levels take taps. Choosing it makes the level current and asks the router to start the race;
/// tapping a locked one says which level unlocks it (a toast). Its object is renamed
/// "LevelItem_<level>".

#include "engine/Component.h"
#include "ui/EventInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tf {
class Button;
class Text;
struct Sprite;
} // namespace tf

namespace Pellam {

struct LevelModel;
struct PlayerModel;

class LevelItem : public tf::Component, public tf::IPointerClickHandler {
public:
    static constexpr float kHintSeconds = 2.0f;

    std::shared_ptr<const tf::Sprite> starOn, starOff;
    tf::Text* txtLevel = nullptr;
    tf::SceneObject* Current = nullptr; ///< the current-level marker
    tf::SceneObject* Stars = nullptr;   ///< its children are the star images
    tf::SceneObject* Lock = nullptr;
    tf::SceneObject* LockIcon = nullptr;
    std::int32_t currentId = 0;
    LevelModel* CurrentLevel = nullptr;
    PlayerModel* _player = nullptr;

    /// Shows level `levelId` of the data service (a level it does not know shows locked).
    void SetLevelData(std::int32_t levelId);
    void OnSelectLevel();
    /// The button ignores taps on a locked level; this answers them.
    void OnPointerClick(tf::PointerEventData& eventData) override;
    /// "Finish level 4 to unlock level 5".
    static std::string LockedHint(std::int32_t levelId);

private:
    tf::Button* Clickable();
    void ShowStars(int lit);
};

} // namespace Pellam
