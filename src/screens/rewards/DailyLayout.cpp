/*
 * Builds the daily reward popup in code: a dimmed root, a titled window, a note and an empty row
 * for the day tiles. BuildDaily does not create tiles itself; it gives the screen a named recipe,
 * BuildTile, together with the row to fill and the reward table. Each tile carries its own
 * UIDailyItem, whose pointers BuildTile sets to the parts it has just made.
 */
#include "engine/SceneObject.h"
#include "l10n/Localization.h"
#include "screens/result/ScreenKit.h"
#include "screens/rewards/RewardLayouts.h"
#include "screens/rewards/RewardTables.h"
#include "screens/rewards/UIDaily.h"
#include "screens/rewards/UIDailyItem.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/LayoutGroup.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {

namespace {

// The row in BuildDaily is 1360 wide: seven tiles would take 7 * 180 + 6 * 12 = 1332, while an
// eighth would spill over.
constexpr glm::vec2 kTileSize{180, 320};
constexpr float kTileGap = 12;
// Backgrounds for the three states of a tile; BuildTile pairs them with bgNormal, bgActive and
// bgLock in this order.
constexpr glm::vec4 kPast{0.30f, 0.62f, 0.36f, 1};
constexpr glm::vec4 kToday{0.98f, 0.70f, 0.18f, 1};
constexpr glm::vec4 kLater{0.30f, 0.33f, 0.42f, 1};
constexpr glm::vec4 kTickGreen{0.22f, 0.78f, 0.34f, 1};

/// A round green badge with a white check made of two bars.
tf::SceneObject& Tick(tf::SceneObject& tile) {
    // The badge is centred 10 units in from the tile's top right corner, so with a half size of 42
    // it overhangs both edges by 32. A corner radius of 42 on a side of 84 makes it a circle.
    tf::RectTransform& badge = UiBuild::Place(tile, "Tick", {1, 1}, {-10, -10}, {84, 84}, {0.5f, 0.5f});
    UiBuild::Panel(badge, kTickGreen, 42).raycastTarget = false;
    tf::RectTransform& shortBar =
        UiBuild::Place(badge.gameObject(), "Short", {0.5f, 0.5f}, {-13, -4}, {14, 30}, {0.5f, 0.5f});
    UiBuild::Panel(shortBar, glm::vec4(1), 7).raycastTarget = false;
    // The bars lean opposite ways, 45 and -40 degrees, so that their lower ends meet and form the
    // check.
    shortBar.transform().SetLocalEulerAngles({0, 0, 45});
    tf::RectTransform& longBar =
        UiBuild::Place(badge.gameObject(), "Long", {0.5f, 0.5f}, {7, 3}, {14, 50}, {0.5f, 0.5f});
    UiBuild::Panel(longBar, glm::vec4(1), 7).raycastTarget = false;
    longBar.transform().SetLocalEulerAngles({0, 0, -40});
    return badge.gameObject();
}

void BuildTile(tf::SceneObject& root) {
    auto& rect = root.AddComponent<tf::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(kTileSize);
    auto& item = root.AddComponent<UIDailyItem>();
    // Must come before the three state backgrounds, which reuse this panel's sprite; the states
    // therefore differ in colour only.
    item.imgBg = &UiBuild::Panel(rect, kLater, 26);
    item.bgNormal = {item.imgBg->sprite, kPast};
    item.bgActive = {item.imgBg->sprite, kToday};
    item.bgLock = {item.imgBg->sprite, kLater};

    tf::RectTransform& day = UiBuild::Place(root, "Day", {0.5f, 1}, {0, -44}, {170, 60}, {0.5f, 0.5f});
    item.txtDay = &UiBuild::Label(day, "Day 1", {40, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    tf::RectTransform& thumb = UiBuild::Place(root, "Thumb", {0.5f, 0.5f}, {0, 6}, {120, 120}, {0.5f, 0.5f});
    item.imgThumb = &UiBuild::Skinned(thumb, UiSprite::Coin);
    item.imgThumb->raycastTarget = false;
    item.imgThumb->preserveAspect = true;
    tf::RectTransform& number = UiBuild::Place(root, "Number", {0.5f, 0}, {0, 48}, {170, 60}, {0.5f, 0.5f});
    tf::Text& label = UiBuild::Label(number, "", {34, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    // Reward texts vary in length, so the label may shrink to stay inside its 170 by 60 box.
    label.resizeTextForBestFit = true;
    item.txtNumber = &label;
    item.imgTick = &Tick(root);
    // A tile starts without its tick; the item keeps the pointer to switch it on.
    item.imgTick->SetActive(false);

    auto& button = root.AddComponent<tf::Button>();
    // The whole tile is the button, so the background serves as its target graphic.
    button.targetGraphic = item.imgBg;
    root.AddComponent<ButtonClick>();
}

} // namespace

UIDaily& BuildDaily(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UIDaily");
    auto& screen = root.AddComponent<UIDaily>();
    ScreenKit::Dim(root);
    tf::SceneObject& panel =
        ScreenKit::Window(root, {0, 0}, {1420, 760}, tf::Tr("DAILY REWARD")).gameObject();
    tf::RectTransform& note = UiBuild::Place(panel, "Note", {0.5f, 0.5f}, {0, 190}, {1300, 70});
    UiBuild::Label(note, tf::Tr("Come back every day for a bigger reward"),
                   {44, glm::vec4(0.92f), tf::TextAnchor::MiddleCenter, false});
    tf::RectTransform& content = UiBuild::Place(panel, "DailyContent", {0.5f, 0.5f}, {0, -70}, {1360, 360});
    auto& row = content.gameObject().AddComponent<tf::LayoutGroup>();
    row.spacing = kTileGap;
    row.childAlignment = tf::TextAnchor::MiddleCenter;
    screen.DailyContent = &content.transform();
    // Only the recipe is stored here, so a change to BuildTile reaches every tile made from it.
    screen.DailyItem = {"UI/DailyItem", BuildTile};
    screen.dailyData = RewardTables::Daily();
    return screen;
}

} // namespace Pellam
