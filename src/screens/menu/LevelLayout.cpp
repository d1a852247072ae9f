/*
 * Builds the level select window from scene objects and connects its buttons. BuildLevel makes the
 * frame, the clipped grid and the holder for the tiles, and gives the screen BuildItem as the
 * recipe for one tile instead of making tiles itself. BuildItem fills in the pointers that
 * LevelItem works with, so a tile shows placeholder content until SetLevelData is called on it.
 * The handlers capture components by reference and sit on buttons within the same object tree.
 */
#include "ads/ButtonInter.h"
#include "ads/MrecOnScreen.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/menu/LevelItem.h"
#include "screens/menu/MenuLayouts.h"
#include "screens/menu/UILevel.h"
#include "screens/result/ScreenKit.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectMask2D.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {

namespace {

constexpr glm::vec2 kItemSize{200, 236};
constexpr glm::vec4 kTile{0.22f, 0.46f, 0.90f, 1.0f};
constexpr glm::vec2 kGridSize{1000, 560};
/// Where the first column and row sit in the grid: the grid's centre minus half the pages' extent.
constexpr glm::vec2 kContentOrigin{-(UILevel::startX + UILevel::sizeX), UILevel::sizeY / 2 - UILevel::startY};

void BuildStars(LevelItem& item, tf::SceneObject& root) {
    tf::RectTransform& stars = UiBuild::Place(root, "Stars", {0.5f, 0}, {0, 48}, {180, 56}, {0.5f, 0.5f});
    for (int i = 0; i < 3; ++i) {
        // The x offsets come out as -56, 0 and 56, so stars 54 wide stand 2 apart, with the middle
        // one shifted by 6. Creation order matters, because ShowStars lights the children by
        // index.
        tf::RectTransform& star = UiBuild::Place(
            stars.gameObject(), "Star" + std::to_string(i + 1), {0.5f, 0.5f},
            {-56.0f + 56.0f * static_cast<float>(i), i == 1 ? 6.0f : 0.0f}, glm::vec2(54), {0.5f, 0.5f});
        // Kept out of raycasts so that a tap on a star reaches the tile's root, where the button
        // is.
        UiBuild::Skinned(star, UiSprite::StarEmpty).raycastTarget = false;
    }
    item.Stars = &stars.gameObject();
    item.starOn = UiBuild::Skin().Sprite(UiSprite::StarFilled);
    item.starOff = UiBuild::Skin().Sprite(UiSprite::StarEmpty);
}

void BuildItem(tf::SceneObject& root) {
    auto& rect = root.AddComponent<tf::RectTransform>();
    // Anchored to the parent's top left corner with a central pivot, so a tile's position is that
    // of its centre measured from that corner.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(kItemSize);
    auto& item = root.AddComponent<LevelItem>();
    // 26 larger than the tile both ways, 226 by 262 against 200 by 236, so a gold rim 13 wide
    // shows around the face.
    tf::RectTransform& marker = UiBuild::Place(root, "Current", {0.5f, 0.5f}, {0, 0}, kItemSize + 26.0f);
    UiBuild::Panel(marker, ScreenKit::kGold, 34).raycastTarget = false;
    item.Current = &marker.gameObject();
    tf::RectTransform& face = UiBuild::Stretch(root, "Face");
    tf::Image& tile = UiBuild::Panel(face, kTile, 26);
    tile.raycastTarget = false;
    tf::RectTransform& number =
        UiBuild::Place(root, "Number", {0.5f, 0.5f}, {0, 28}, {190, 150}, {0.5f, 0.5f});
    item.txtLevel = &UiBuild::Label(number, "1", {96, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    BuildStars(item, root);
    tf::RectTransform& lock = UiBuild::Stretch(root, "Lock");
    UiBuild::Panel(lock, {0.05f, 0.06f, 0.10f, 0.6f}, 26).raycastTarget = false;
    item.Lock = &lock.gameObject();
    item.LockIcon = &ScreenKit::Icon(root, "LockIcon", UiSprite::Lock, {0.5f, 0}, {0, 50}, 76).gameObject();
    // The whole tile takes the tap; the face shows the pressed and locked states.
    UiBuild::Panel(rect, glm::vec4(0.0f), 0);
    auto& button = root.AddComponent<tf::Button>();
    // The button's states are shown on the face because the root's own panel is fully transparent
    // and a tint there would not be seen.
    button.targetGraphic = &tile;
    root.AddComponent<ButtonClick>();
    // Choosing a level starts it: the remote level-start rule may put an interstitial first.
    auto& inter = root.AddComponent<ButtonInter>();
    inter.startLevel = true;
    // The race start hangs on this event and not on the button's onClick, so it waits for
    // ButtonInter to report. The item sits on the same object as inter, which is what makes the
    // captured reference hold.
    inter.OnInterSuccess.Add([&item] { item.OnSelectLevel(); });
}

// Returns the button without an action; the caller adds what a tap does.
tf::Button& Arrow(tf::SceneObject& panel, const char* name, UiSprite look, float x) {
    tf::RectTransform& rect = UiBuild::Place(panel, name, {0.5f, 0.5f}, {x, -10}, {150, 150}, {0.5f, 0.5f});
    UiBuild::Skinned(rect, look);
    auto& button = rect.gameObject().AddComponent<tf::Button>();
    rect.gameObject().AddComponent<ButtonClick>();
    return button;
}

} // namespace

UILevel& BuildLevel(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UILevel");
    auto& screen = root.AddComponent<UILevel>();
    root.AddComponent<MrecOnScreen>().slot = MrecOnScreen::Slot::Menu;
    ScreenKit::Dim(root, 0.5f);
    tf::SceneObject& panel =
        ScreenKit::Window(root, {0, 0}, {1400, 980}, tf::Tr("SELECT LEVEL")).gameObject();

    tf::RectTransform& grid = UiBuild::Place(panel, "Grid", {0.5f, 0.5f}, {0, -10}, kGridSize);
    // Clips whatever part of the content lies outside the 1000 by 560 grid.
    grid.gameObject().AddComponent<tf::RectMask2D>();
    tf::RectTransform& content =
        UiBuild::Place(grid.gameObject(), "LevelContent", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Dividing by the grid's size turns an offset in units into a share of the grid: 100 units in
    // a width of 1000 is 0.1, which moves the anchor from 0.5 to 0.6. Both anchors are equal and
    // the size is zero, so the content is a single point from which the tiles are laid out.
    content.SetAnchors(glm::vec2(0.5f) + kContentOrigin / kGridSize,
                       glm::vec2(0.5f) + kContentOrigin / kGridSize);
    content.SetPivot({0, 1});
    screen.levelContent = &content;
    screen.LevelPrefab = {"UI/LevelItem", BuildItem};

    // At 600 from the centre an arrow 150 wide spans 525 to 675, clear of the grid, which ends at
    // 500, and inside the window, which ends at 700.
    Arrow(panel, "BtnPrevPage", UiSprite::ArrowLeft, -600).onClick.Add([&screen] { screen.PrevPage(true); });
    Arrow(panel, "BtnNextPage", UiSprite::ArrowRight, 600).onClick.Add([&screen] { screen.NextPage(true); });
    tf::Button& close =
        ScreenKit::BigButton(panel, {"BtnClose", {0.5f, 0}, {0, 100}, {420, 140}, tf::Tr("BACK")});
    close.onClick.Add([&screen] { screen.OnClose(); });
    return screen;
}

} // namespace Pellam
