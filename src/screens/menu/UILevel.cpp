/*
 * Runs the paged level grid. OnEnable finds the page of the player's level and LoadData fills it,
 * making buttons for missing slots and reusing the rest. NextPage and PrevPage, also reached by
 * dragging, raise isMoved and then either Turn or Bounce, whose tween sequence moves levelContent
 * and lowers the flag at its end.
 */
#include "screens/menu/UILevel.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "screens/menu/LevelItem.h"
#include "ui_kit/UIManager.h"
#include "tween/Sequence.h"
#include "tween/TweenManager.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace Pellam {

class UIGarage;

UILevel::UILevel() {
    Answers<UILevel>();
}

UILevel::~UILevel() {
    // The tweens' callbacks hold `this`, so they have to go before the screen does.
    engine().tweens().KillTarget(levelContent);
}

void UILevel::OnEnable() {
    PopupBase::OnEnable();
    DataManager* data = DataManager::Instance;
    if (!data || !data->dataLoaded) return;
    // Levels and pages count from 1: level 6 gives page 1 and level 7 page 2. The same sum below
    // makes 13 levels three pages, and no levels still one.
    currentPage = (data->_player.currentLevel - 1) / kPerPage + 1;
    maxPage = (data->TotalLevel() - 1) / kPerPage + 1;
    LoadData();
    // The default medium rectangle shows here once the advert controller exists.
}

void UILevel::OnDisable() {
    PopupBase::OnDisable();
    // A turn cut short by closing must not leave the grid off to one side next time.
    engine().tweens().KillTarget(levelContent);
    SetContentX(0);
    isMoved = false;
}

void UILevel::LoadData() {
    DataManager* data = DataManager::Instance;
    if (!data || !levelContent) return;
    const std::int32_t total = data->TotalLevel();
    tf::Transform& content = levelContent->transform();
    for (int k = 0; k < kPerPage; ++k) {
        // On page 2 the first slot is level 7 and the last is level 12.
        const std::int32_t id = (currentPage - 1) * kPerPage + k + 1;
        const auto slot = static_cast<std::size_t>(k);
        if (slot < content.childCount()) {
            tf::SceneObject& item = content.GetChild(slot).gameObject();
            item.SetActive(id <= total);
            if (id <= total)
                if (auto* level = item.GetComponent<LevelItem>()) level->SetLevelData(id);
            continue;
        }
        // A short last page opened first makes just the buttons it needs. An earlier page adds the
        // others later in order, so a child's index stays equal to its slot.
        if (id > total) continue;
        tf::SceneObject& item = engine().Instantiate(LevelPrefab, &levelContent->gameObject());
        // Slot 4 is column 1 of row 1, which puts it at x 400 and y -356. Reused buttons keep
        // their place.
        if (auto* rect = item.GetComponent<tf::RectTransform>())
            rect->SetAnchoredPosition(
                {startX + sizeX * static_cast<float>(k % 3), startY - sizeY * static_cast<float>(k / 3)});
        if (auto* level = item.GetComponent<LevelItem>()) level->SetLevelData(id);
    }
}

// --- paging ----------------------------------------------------------------------------------------

void UILevel::SetContentX(float x) {
    if (levelContent) levelContent->SetAnchoredPosition({x, levelContent->anchoredPosition().y});
}

void UILevel::NextPage(bool /*sound*/) {
    if (isMoved) return;
    isMoved = true;
    // The bounce leans the way a real turn would slide: left for next, right for previous.
    if (currentPage >= maxPage) return Bounce(-100);
    Turn(1);
}

void UILevel::PrevPage(bool /*sound*/) {
    if (isMoved) return;
    isMoved = true;
    if (currentPage <= 1) return Bounce(100);
    Turn(-1);
}

void UILevel::Turn(int direction) {
    tf::TweenManager& tweens = engine().tweens();
    // A turn still sliding (a new drag may start one) ends first, page and all.
    tweens.KillTarget(levelContent, true);
    // For the next page the grid slides to -1100, jumps to 1100, takes the new levels there and
    // slides back to 0. The previous page mirrors this.
    const float out = -deltaMoveX * static_cast<float>(direction);
    auto setX = [this](float x) { SetContentX(x); };
    const float from = levelContent ? levelContent->anchoredPosition().x : 0.0f;
    tf::Sequence turn = tweens.CreateSequence();
    turn.Append(tweens.FromTo<float>(setX, from, out, timeMove));
    turn.AppendCallback([this, direction, out] {
        SetContentX(-out);
        currentPage += direction;
        LoadData();
    });
    turn.Append(tweens.FromTo<float>(setX, -out, 0.0f, timeMove));
    turn.AppendCallback([this] { isMoved = false; });
    // The target is what lets KillTarget find the sequence when the popup closes or another turn
    // begins.
    turn.SetTarget(levelContent).SetUpdate(true);
}

void UILevel::Bounce(float x) {
    tf::TweenManager& tweens = engine().tweens();
    tweens.KillTarget(levelContent, true);
    auto setX = [this](float v) { SetContentX(v); };
    tf::Sequence bounce = tweens.CreateSequence();
    bounce.Append(tweens.FromTo<float>(setX, 0.0f, x, timeMoveStop));
    bounce.Append(tweens.FromTo<float>(setX, x, 0.0f, timeMoveStop).SetEase(tf::Ease::OutBack));
    bounce.AppendCallback([this] { isMoved = false; });
    bounce.SetTarget(levelContent).SetUpdate(true);
}

// --- swipe -----------------------------------------------------------------------------------------

float UILevel::CanvasX(const tf::PointerEventData& eventData) const {
    const auto* canvas = gameObject().GetComponentInParent<tf::Canvas>();
    // Dividing by the scale makes the swipe length the same on all screens: 30 pixels at scale 2
    // are 15 units, not yet over kSwipe.
    const float scale = canvas && canvas->appliedScale() > 0 ? canvas->appliedScale() : 1.0f;
    return eventData.position.x / scale;
}

void UILevel::OnBeginDrag(tf::PointerEventData& eventData) {
    clickPosX = CanvasX(eventData);
}

void UILevel::OnDrag(tf::PointerEventData& eventData) {
    if (isMoved) return;
    // Measured from the start of the drag and not from the last event, so slow movement adds up.
    // Moving right brings the previous page.
    const float moved = CanvasX(eventData) - clickPosX;
    if (moved > kSwipe)
        PrevPage(true);
    else if (moved < -kSwipe)
        NextPage(true);
}

void UILevel::OnEndDrag(tf::PointerEventData& /*eventData*/) {
    isMoved = false;
}

// --- choices ---------------------------------------------------------------------------------------

void UILevel::OnSelectLevel() {
    Navigator* navigator = UIManager::Navigation();
    if (navigator && _player) navigator->StartLevel(RaceRequest::Current(*_player));
}

void UILevel::OnClose() {
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UIGarage>();
}

} // namespace Pellam
