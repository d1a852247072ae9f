#pragma once
/// UILevel: the level select popup. A grid of six LevelItem buttons per page (three columns, two
/// rows), opened on the page of the player's current level; the buttons are made from LevelPrefab
/// as the pages need them and reused. Pages turn with the arrows or a horizontal swipe of more than
/// 15 canvas units (one page per drag): the grid slides out, refills and slides in; at either end it
/// only bounces. Close returns to the garage screen.

#include "engine/Resources.h"
#include "ui_kit/PopupBase.h"
#include "ui/EventInterfaces.h"

#include <cstdint>

namespace tf {
class RectTransform;
}

namespace Pellam {

class UILevel : public PopupBase,
                public tf::IBeginDragHandler,
                public tf::IDragHandler,
                public tf::IEndDragHandler {
public:
    static constexpr int kPerPage = 6;
    static constexpr float kSwipe = 15; ///< canvas units a drag must exceed to turn a page

    tf::Template LevelPrefab;                  ///< carries a LevelItem and a button
    tf::RectTransform* levelContent = nullptr; ///< the page holder; its children are the buttons
    static constexpr float startX = 180;
    static constexpr float startY = -100;
    static constexpr float sizeX = 220;
    static constexpr float sizeY = 256;
    int currentPage = 1;
    int maxPage = 1;
    float clickPosX = 0;
    static constexpr float deltaMoveX = 1100;
    static constexpr float timeMove = 0.35f;
    static constexpr float timeMoveStop = 0.15f;
    bool isMoved = false;

    UILevel();
    ~UILevel() override;

    void NextPage(bool sound);
    void PrevPage(bool sound);
    void OnBeginDrag(tf::PointerEventData& eventData) override;
    void OnDrag(tf::PointerEventData& eventData) override;
    void OnEndDrag(tf::PointerEventData& eventData) override;
    /// Starts the current level.
    void OnSelectLevel();
    /// Shows the garage screen, hiding the others.
    void OnClose();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadData();
    void Turn(int direction);
    void Bounce(float x);
    float CanvasX(const tf::PointerEventData& eventData) const;
    void SetContentX(float x);
};

} // namespace Pellam
