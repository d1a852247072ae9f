/*
 * Ties a grid tile to one level's record and lets its Unlock flag decide how the tile looks and
 * what a tap does. SetLevelData has to run first, as it stores the level and player pointers that
 * the tap handlers read.
 */
#include "screens/menu/LevelItem.h"

#include "data/DataManager.h"
#include "data/catalogue/LevelModel.h"
#include "engine/SceneObject.h"
#include "l10n/Localization.h"
#include "screens/widgets/UIToast.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui_kit/UIManager.h"

#include <fmt/format.h>
#include <string>

namespace Pellam {

tf::Button* LevelItem::Clickable() {
    return gameObject().GetComponent<tf::Button>();
}

void LevelItem::SetLevelData(std::int32_t levelId) {
    currentId = levelId;
    gameObject().SetName("LevelItem_" + std::to_string(levelId));
    DataManager* data = DataManager::Instance;
    CurrentLevel = data ? data->GetLevel(levelId) : nullptr;
    _player = data ? &data->_player : nullptr;
    if (txtLevel) txtLevel->text = std::to_string(levelId);

    // A level that was not found counts as locked, which also keeps the Star read below from a
    // null pointer.
    const bool unlocked = CurrentLevel && CurrentLevel->Unlock;
    if (tf::Button* button = Clickable()) button->interactable = unlocked;
    if (Current) Current->SetActive(unlocked && _player && levelId == _player->currentLevel);
    if (Stars) Stars->SetActive(unlocked);
    if (Lock) Lock->SetActive(!unlocked);
    if (LockIcon) LockIcon->SetActive(!unlocked);
    if (unlocked) ShowStars(CurrentLevel->Star);
}

void LevelItem::ShowStars(int lit) {
    if (!Stars) return;
    const tf::Transform& holder = Stars->transform();
    // The child's index decides: with lit = 2, children 0 and 1 get starOn and child 2 starOff. A
    // child without an image is passed over but still uses up its index.
    for (std::size_t i = 0; i < holder.childCount(); ++i)
        if (auto* image = holder.GetChild(i).gameObject().GetComponent<tf::Image>())
            image->sprite = static_cast<int>(i) < lit ? starOn : starOff;
}

void LevelItem::OnSelectLevel() {
    if (!_player) return;
    // Set before the request is built, since RaceRequest::Current is given the player and not the
    // level's id.
    _player->currentLevel = currentId;
    Navigator* navigator = UIManager::Navigation();
    if (navigator && _player) navigator->StartLevel(RaceRequest::Current(*_player));
}

} // namespace Pellam

namespace Pellam {

std::string LevelItem::LockedHint(std::int32_t levelId) {
    // Level 5 yields 4 and 5. fmt::runtime is needed because a translated format string is not
    // known at compile time.
    return fmt::format(fmt::runtime(tf::Tr("Finish level {0} to unlock level {1}")), levelId - 1, levelId);
}

void LevelItem::OnPointerClick(tf::PointerEventData&) {
    if (CurrentLevel && CurrentLevel->Unlock) return; // the button's tap
    if (UIToast::Instance) UIToast::Instance->Toast(LockedHint(currentId), kHintSeconds);
}

} // namespace Pellam
