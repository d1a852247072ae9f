/*
 * Builds the lucky spin popup: the wheel on the left, a side window with the spin and close
 * buttons on the right, and a prize card over both. BuildGacha adds the UIGacha component first,
 * and the three builders fill in its pointers as they create the parts. The wheel gets recipes for
 * its sectors rather than finished sectors, plus its reward tables. Button clicks and the SPIN
 * reward lead back into UIGacha. The advert rectangle is told which parts to keep clear of.
 */
#include "ads/ButtonReward.h"
#include "ads/MrecOnScreen.h"
#include "engine/SceneObject.h"
#include "l10n/Localization.h"
#include "screens/result/ScreenKit.h"
#include "screens/rewards/RewardLayouts.h"
#include "screens/rewards/RewardTables.h"
#include "screens/rewards/UIGacha.h"
#include "screens/rewards/UILuckyWheel.h"
#include "screens/widgets/ScoreText.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "ui/Text.h"
#include "ui_kit/UiBuild.h"
#include "ui_kit/audio/SoundFx.h"

namespace Pellam {

namespace {

// Diameter of the turning disc. The rim, the bulbs and the sector offsets derive from it, but the
// side window's position and the pointer's offsets do not.
constexpr float kWheel = 700;
constexpr glm::vec2 kWheelAt{-320, -20};
constexpr glm::vec4 kRim{0.98f, 0.80f, 0.30f, 1};
constexpr glm::vec4 kRimDark{0.55f, 0.32f, 0.08f, 1};
constexpr glm::vec4 kPointer{0.90f, 0.16f, 0.20f, 1};

// A corner radius of 128 on a side of 256 gives a full circle. The sprite is made on the first
// call and shared by every disc, rim, bulb and sector back.
const std::shared_ptr<const tf::Sprite>& Disc() {
    static const std::shared_ptr<const tf::Sprite> disc = tf::MakeRoundedRectSprite(256, 128);
    return disc;
}

// Adds a tinted circle that ignores taps; size is its diameter and position is measured from the
// parent's centre.
tf::Image& Round(tf::SceneObject& parent, const char* name, glm::vec2 position, float size,
                 glm::vec4 colour) {
    tf::RectTransform& rect =
        UiBuild::Place(parent, name, {0.5f, 0.5f}, position, glm::vec2(size), {0.5f, 0.5f});
    auto& image = rect.gameObject().AddComponent<tf::Image>();
    image.sprite = Disc();
    image.color = colour;
    image.raycastTarget = false;
    return image;
}

// The recipe for one coloured wedge. It is a whole disc shown through a radial fill; the fill
// amount, the colour and the turn are not set here, since they depend on the sector.
void BuildSectorBack(tf::SceneObject& root) {
    auto& rect = root.AddComponent<tf::RectTransform>();
    rect.Stretch();
    auto& wedge = root.AddComponent<tf::Image>();
    wedge.sprite = Disc();
    wedge.type = tf::ImageType::Filled;
    wedge.fillMethod = tf::FillMethod::Radial360;
    wedge.fillOrigin = 2;
    wedge.fillClockwise = true;
    wedge.raycastTarget = false;
}

// The recipe for one sector's content. The card sits 700 * 0.32 = 224 above the wheel's centre and
// the amount 252 above it, so turning the full-size root swings both round to their sector.
void BuildSector(tf::SceneObject& root) {
    auto& rect = root.AddComponent<tf::RectTransform>();
    rect.Stretch();
    // A blueprint card: the card face with the thing it builds drawn on it.
    tf::RectTransform& icon =
        UiBuild::Place(root, "Icon", {0.5f, 0.5f}, {0, kWheel * 0.32f}, {180, 180}, {0.5f, 0.5f});
    UiBuild::Skinned(icon, UiSprite::Card).raycastTarget = false;
    tf::RectTransform& art =
        UiBuild::Place(icon.gameObject(), "Art", {0.5f, 0.5f}, {0, 0}, {140, 140}, {0.5f, 0.5f});
    // The picture gets no sprite here, as it depends on the prize; preserveAspect keeps
    // differently shaped pictures from being stretched.
    auto& image = art.gameObject().AddComponent<tf::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    // Overlaps the card, whose top edge is at 224 + 90 = 314, and is created after it so that the
    // amount lies in front.
    tf::RectTransform& value =
        UiBuild::Place(root, "Value", {0.5f, 0.5f}, {0, kWheel * 0.36f}, {180, 80}, {0.5f, 0.5f});
    UiBuild::Label(value, "0", {52, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
}

UILuckyWheel& BuildWheel(tf::SceneObject& root, UIGacha& screen) {
    tf::RectTransform& frame =
        UiBuild::Place(root, "Wheel", {0.5f, 0.5f}, kWheelAt, glm::vec2(kWheel), {0.5f, 0.5f});
    tf::SceneObject& holder = frame.gameObject();
    // The circles are created from back to front. The dark edge is 764 across and the rim 744,
    // which leaves a 10 wide outline, and the 700 disc then leaves 22 of the rim visible.
    Round(holder, "Shadow", {10, -14}, kWheel + 70, {0, 0, 0, 0.45f});
    Round(holder, "RimEdge", {0, 0}, kWheel + 64, kRimDark);
    Round(holder, "Rim", {0, 0}, kWheel + 44, kRim);
    auto& wheel = holder.AddComponent<UILuckyWheel>();
    // Only what hangs under Circle turns with it; the rim, bulbs, hub and pointer are children of
    // the holder.
    tf::RectTransform& circle =
        UiBuild::Place(holder, "Circle", {0.5f, 0.5f}, {0, 0}, glm::vec2(kWheel), {0.5f, 0.5f});
    wheel.Circle = &circle.transform();
    // The backs have a parent of their own, created first, so every wedge lies behind every prize.
    wheel.SectorBacks = &UiBuild::Stretch(circle.gameObject(), "SectorBacks").transform();
    wheel.GachaContent = &UiBuild::Stretch(circle.gameObject(), "GachaContent").transform();
    wheel.SectorBack = {"UI/GachaSectorBack", BuildSectorBack};
    wheel.GachaItem = {"UI/GachaItem", BuildSector};
    // Bulbs around the rim, on the frame: they stay put while the wheel turns.
    for (int i = 0; i < 22; ++i) {
        // Bulb 0 is at the top, and sine for x with cosine for y runs the others clockwise in
        // steps of about 16.4 degrees. The count is even, so the two alternating colours also meet
        // correctly between bulb 21 and bulb 0.
        const float a = glm::radians(360.0f * static_cast<float>(i) / 22.0f);
        // 350 + 11 = 361 is the middle of the visible rim, which runs from 350 to 372, so a bulb
        // 18 across fits inside it.
        const float r = kWheel / 2 + 11;
        Round(holder, "Bulb", {r * std::sin(a), r * std::cos(a)}, 18,
              i % 2 ? glm::vec4(1) : glm::vec4(1, 0.95f, 0.7f, 1));
    }
    // Created after the sectors, so the hub covers the point where the wedges meet.
    Round(holder, "HubEdge", {0, 0}, 150, kRimDark);
    Round(holder, "Hub", {0, 0}, 130, kRim);
    ScreenKit::Icon(holder, "HubStar", UiSprite::StarFilled, {0.5f, 0.5f}, {0, 0}, 90);

    // The pointer: a red diamond hanging over the rim at the top.
    tf::RectTransform& arrow = UiBuild::Place(holder, "Arrow", {0.5f, 1}, {0, 40}, {10, 10}, {0.5f, 0.5f});
    tf::RectTransform& diamond =
        UiBuild::Place(arrow.gameObject(), "Diamond", {0.5f, 0.5f}, {0, -40}, {86, 86}, {0.5f, 0.5f});
    UiBuild::Panel(diamond, kPointer, 14).raycastTarget = false;
    // The arrow's own point is 40 above the wheel's top edge and the diamond is 40 below that
    // point, centred on the edge. Turning the arrow therefore swings the diamond from above
    // instead of spinning it in place.
    diamond.transform().SetLocalEulerAngles({0, 0, 45});
    Round(arrow.gameObject(), "Pin", {0, -30}, 30, glm::vec4(1));
    wheel.Arrow = &arrow.transform();
    wheel.tickSound = &ScreenKit::Sound(holder, "audio/click");
    // IGacha::Awake copies both tables, so they have to be filled before the wheel wakes; later
    // changes do not reach the copies.
    wheel.gachaData = RewardTables::Gacha();
    wheel.gachaCustomData = RewardTables::GachaCustom();
    // Both members point to the same wheel and have to be changed together.
    screen.luckyGacha = &wheel;
    screen._uiLuckyWheel = &wheel;
    return wheel;
}

tf::RectTransform& BuildSide(tf::SceneObject& root, UIGacha& screen) {
    // Centred on x 385 and 610 wide, the window starts at 80. The wheel's shadow ends at -320 + 10
    // + 385 = 75, so widening either one makes them touch.
    tf::RectTransform& window = ScreenKit::Window(root, {385, -20}, {610, 780}, tf::Tr("LUCKY SPIN"));
    tf::SceneObject& side = window.gameObject();
    tf::RectTransform& note = UiBuild::Place(side, "Note", {0.5f, 0.5f}, {0, 215}, {570, 120});
    tf::Text& hint = UiBuild::Label(note, std::string(UIGacha::kDailyNote),
                                    {36, glm::vec4(0.92f), tf::TextAnchor::MiddleCenter, false});
    hint.resizeTextForBestFit = true;
    screen.txtNote = &hint;
    tf::RectTransform& won = UiBuild::Place(side, "GoldWon", {0.5f, 0.5f}, {0, 70}, {500, 110});
    UiBuild::Panel(won, {0, 0, 0, 0.35f}, 40).raycastTarget = false;
    tf::Image& coin = ScreenKit::Icon(won.gameObject(), "Icon", UiSprite::Coin, {0, 0.5f}, {70, 0}, 84);
    // Anchored and aligned to the right, so the digits grow leftwards; the box ends 130 from the
    // panel's left edge, which leaves that space to the coin.
    tf::RectTransform& value =
        UiBuild::Place(won.gameObject(), "Value", {1, 0.5f}, {-40, 0}, {330, 100}, {1, 0.5f});
    auto& counter = won.gameObject().AddComponent<ScoreText>();
    counter.txtValue = &UiBuild::Label(value, "0", {64, ScreenKit::kGold, tf::TextAnchor::MiddleRight, true});
    counter.Icon = &coin.transform();
    screen.scoreText = &counter;

    tf::Button& spin = ScreenKit::BigButton(
        side, {"BtnSpin", {0.5f, 0.5f}, {0, -110}, {440, 150}, tf::Tr("SPIN"), ScreenKit::kGreen, 64});
    screen.iconVideo =
        &ScreenKit::Icon(spin.gameObject(), "Video", UiSprite::Video, {0, 0.5f}, {75, 0}, 90).gameObject();
    // The button has two ways into the screen: a click calls OnSpin, and a granted SPIN reward
    // calls OnStartSpinAds. Both lambdas hold the screen by reference, which works because screen
    // and button belong to the same popup tree.
    spin.onClick.Add([&screen] { screen.OnSpin(); });
    screen.TurnButton = &spin;
    screen.spinReward = &ButtonReward::AddTo(
        spin.gameObject(), ADTYPE::SPIN, [&screen] { screen.OnStartSpinAds(); }, false, false);
    tf::Button& close = ScreenKit::BigButton(
        side, {"BtnClose", {0.5f, 0.5f}, {0, -275}, {340, 115}, tf::Tr("CLOSE"), glm::vec4(1), 52});
    close.onClick.Add([&screen] { screen.OnClose(); });
    screen.CloseButton = &close;
    return window;
}

tf::RectTransform& BuildPrize(tf::SceneObject& root, UIGacha& screen) {
    tf::RectTransform& panel = UiBuild::Stretch(root, "RewardPanel");
    // This backdrop fills the root and, unlike the card on it, does not have its raycast target
    // switched off.
    UiBuild::Panel(panel, {0, 0, 0, 0.55f}, 0);
    screen.RewardPanel = &panel.gameObject();
    tf::RectTransform& card =
        UiBuild::Place(panel.gameObject(), "Reward", {0.5f, 0.5f}, {0, 0}, {460, 560}, {0.5f, 0.5f});
    UiBuild::Skinned(card, UiSprite::Panel).raycastTarget = false;
    screen.Reward = &card.transform();
    tf::RectTransform& title =
        UiBuild::Place(card.gameObject(), "Title", {0.5f, 1}, {0, -70}, {420, 90}, {0.5f, 0.5f});
    UiBuild::Label(title, tf::Tr("YOU WON"), {52, ScreenKit::kGold, tf::TextAnchor::MiddleCenter, true});
    tf::RectTransform& thumb =
        UiBuild::Place(card.gameObject(), "Thumb", {0.5f, 0.5f}, {0, 10}, {150, 150}, {0.5f, 0.5f});
    screen.imgThumb = &UiBuild::Skinned(thumb, UiSprite::Coin);
    // The coin is a starting picture; other prizes have other proportions, and these must survive
    // the square box.
    screen.imgThumb->preserveAspect = true;
    screen.imgThumb->raycastTarget = false;
    screen.imgIcon = &ScreenKit::Icon(card.gameObject(), "Icon", UiSprite::Coin, {0.5f, 0}, {-110, 90}, 70);
    tf::RectTransform& amount =
        UiBuild::Place(card.gameObject(), "Value", {0.5f, 0}, {30, 90}, {300, 110}, {0.5f, 0.5f});
    screen.txtValue = &UiBuild::Label(amount, "0", {72, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    // Returns the card and not the panel: the panel covers the whole root, so keeping clear of it
    // would leave the advert rectangle no room.
    return card;
}

} // namespace

UIGacha& BuildGacha(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UIGacha");
    auto& screen = root.AddComponent<UIGacha>();
    auto& mrec = root.AddComponent<MrecOnScreen>();
    mrec.slot = MrecOnScreen::Slot::Menu;
    ScreenKit::Dim(root);
    // The wheel comes first, then the side window and the prize card: a braced list is evaluated
    // from left to right. The prize panel is thus created last and lies over the other two.
    UILuckyWheel& wheel = BuildWheel(root, screen);
    // The wheel, the side window and the prize card are what the player watches: the rectangle
    // keeps off them (and stays away where the screen has no room beside them).
    mrec.keepClear = {wheel.gameObject().GetComponent<tf::RectTransform>(), &BuildSide(root, screen),
                      &BuildPrize(root, screen)};
    return screen;
}

} // namespace Pellam
