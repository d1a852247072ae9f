/*
 * Builds the level complete popup in code and hands UIComplete pointers to the parts it works with
 * later. BuildComplete makes the root and window, then the helpers add the stars, best time, gold
 * rows and buttons from top to bottom. Showing drives the rest: SetLevelData runs when the show
 * starts and StarAnimation when it has completed.
 */
#include "ads/ButtonReward.h"
#include "ads/MrecOnScreen.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/result/ResultLayouts.h"
#include "screens/result/ScreenKit.h"
#include "screens/result/UIComplete.h"
#include "screens/widgets/ScoreText.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/UiBuild.h"
#include "ui_kit/audio/SoundFx.h"

namespace Pellam {

namespace {

using UiBuild::LabelStyle;

void BuildStars(UIComplete& screen, tf::SceneObject& panel) {
    tf::RectTransform& stars = UiBuild::Place(panel, "Stars", {0.5f, 0.5f}, {0, 250}, {700, 200});
    screen.Stars = &stars.transform();
    // Read by column, one per star: the middle star is 180 wide and sits at 15, the outer two are
    // 150 wide and sit at -10.
    const float xs[] = {-220, 0, 220}, ys[] = {-10, 15, -10}, sizes[] = {150, 180, 150};
    for (int i = 0; i < 3; ++i) {
        tf::RectTransform& slot =
            UiBuild::Place(stars.gameObject(), "Star" + std::to_string(i + 1), {0.5f, 0.5f}, {xs[i], ys[i]},
                           glm::vec2(sizes[i]), {0.5f, 0.5f});
        UiBuild::Skinned(slot, UiSprite::StarEmpty).raycastTarget = false;
        tf::RectTransform& lit =
            UiBuild::Place(slot.gameObject(), "Lit", {0.5f, 0.5f}, {0, 0}, glm::vec2(sizes[i]), {0.5f, 0.5f});
        UiBuild::Skinned(lit, UiSprite::StarFilled).raycastTarget = false;
        // The filled star lies over the empty one at the same size and starts hidden, so a star
        // reads as not earned until its "Lit" child is made active.
        lit.gameObject().SetActive(false);
    }
}

/// One gold row: its name on the left, a coin and the counted amount on the right.
tf::Text& GoldRow(tf::SceneObject& golds, const char* name, const char* caption, float y, bool total,
                  SoundFx& tick) {
    tf::RectTransform& row =
        UiBuild::Place(golds, name, {0.5f, 0.5f}, {0, y}, {1100, total ? 100.0f : 76.0f});
    const int font = total ? 64 : 48;
    const glm::vec4 colour = total ? ScreenKit::kGold : glm::vec4(0.92f);
    tf::RectTransform& text = UiBuild::Place(row.gameObject(), "Name", {0, 0.5f}, {40, 0}, {600, 90});
    UiBuild::Label(text, caption, {font, colour, tf::TextAnchor::MiddleLeft, total});
    tf::Image& coin =
        ScreenKit::Icon(row.gameObject(), "Icon", UiSprite::Coin, {1, 0.5f}, {-70, 0}, total ? 84 : 64);
    tf::RectTransform& value = UiBuild::Place(row.gameObject(), "Value", {1, 0.5f}, {-130, 0}, {420, 90});
    tf::Text& amount = UiBuild::Label(value, "0", {font, colour, tf::TextAnchor::MiddleRight, true});
    // The counter sits on the row and works on the same text that is returned, so the screen can
    // reach it from the amount's parent. All rows share one tick sound.
    auto& counter = row.gameObject().AddComponent<ScoreText>();
    counter.txtValue = &amount;
    counter.Icon = &coin.transform();
    counter.soundFx = &tick;
    return amount;
}

void BuildBestTime(UIComplete& screen, tf::SceneObject& panel) {
    tf::RectTransform& line = UiBuild::Place(panel, "BestTime", {0.5f, 0.5f}, {0, 134}, {1100, 54});
    // The starting colour is read from the screen, so the colour for a kept best is set in one
    // place.
    screen.txtBestTime =
        &UiBuild::Label(line, "", {36, screen.bestKeptColour, tf::TextAnchor::MiddleCenter, true});
}

void BuildGolds(UIComplete& screen, tf::SceneObject& panel, SoundFx& tick) {
    tf::RectTransform& golds = UiBuild::Place(panel, "Golds", {0.5f, 0.5f}, {0, -72}, {1100, 380});
    screen.Golds = &golds.transform();
    tf::SceneObject& holder = golds.gameObject();
    screen.txtTotalCoinFlip = &GoldRow(holder, "FlipGold", tf::TrNoop("Flip bonus"), 140, false, tick);
    screen.txtLevel = &GoldRow(holder, "LevelReward", tf::TrNoop("Level reward"), 60, false, tick);
    screen.txtTime = &GoldRow(holder, "TimeBonus", tf::TrNoop("Time bonus"), -20, false, tick);
    screen.txtTotal = &GoldRow(holder, "Total", tf::TrNoop("Total"), -125, true, tick);
    // The line is placed on the panel, not in the rows' holder. With the holder at -72, the time
    // bonus ends at -130 and the total begins at -147, so -139 falls in the gap. Moving the holder
    // means moving the line too.
    tf::RectTransform& line = UiBuild::Place(panel, "Line", {0.5f, 0.5f}, {0, -139}, {1000, 4});
    UiBuild::Panel(line, {1, 1, 1, 0.25f}, 0).raycastTarget = false;
}

/// A reward button: a title over the amount, a video icon for the advert one.
tf::Button& RewardButton(tf::SceneObject& panel, const char* name, const char* title, bool advert,
                         tf::Text*& titleText, tf::Text*& amountText) {
    // The button gets no caption of its own, because the title and the amount are added below as
    // separate texts.
    tf::Button& button = ScreenKit::BigButton(
        panel,
        {name, {0.5f, 0.5f}, {-300, -345}, {600, 170}, "", advert ? ScreenKit::kGreen : glm::vec4(1.0f)});
    tf::SceneObject& face = button.gameObject();
    if (advert) ScreenKit::Icon(face, "Video", UiSprite::Video, {0, 0.5f}, {85, 0}, 100);
    // With the video icon on the left, the title moves 50 to the right to stay clear of it. The
    // coin and amount move by 50 as well.
    tf::RectTransform& head =
        UiBuild::Place(face, "Title", {0.5f, 1}, {advert ? 50.0f : 0.0f, -14}, {440, 80});
    titleText = &UiBuild::Label(head, title, {52, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    ScreenKit::Icon(face, "Coin", UiSprite::Coin, {0.5f, 0}, {advert ? -60.0f : -110.0f, 48}, 56);
    tf::RectTransform& amount =
        UiBuild::Place(face, "Amount", {0.5f, 0}, {advert ? 100.0f : 50.0f, 48}, {220, 72}, {0.5f, 0.5f});
    amountText = &UiBuild::Label(amount, "0", {48, ScreenKit::kGold, tf::TextAnchor::MiddleLeft, true});
    ScreenKit::Pulse(face);
    return button;
}

void BuildButtons(UIComplete& screen, tf::SceneObject& panel) {
    // BtnX3 and BtnClaim are built at the same place and size, so they are alternatives: with both
    // active, one would cover the other.
    screen.AdsButton =
        &RewardButton(panel, "BtnX3", "X3 REWARD", true, screen.txtRewardTitle, screen.txtRewardAds);
    screen.AdsButton->onClick.Add([&screen] { screen.OnAdsReward(); });
    // A tap on the advert button calls OnAdsReward, while OnX3Reward is left to ButtonReward as
    // its reward callback. The free button below goes straight to OnX3Reward.
    screen.x3Reward = &ButtonReward::AddTo(
        screen.AdsButton->gameObject(), ADTYPE::COMPLETE_X3, [&screen] { screen.OnX3Reward(); }, true, false);
    // RewardButton needs somewhere to put the title's pointer. The free title is not kept, unlike
    // the advert one, which the screen holds.
    tf::Text* freeTitle = nullptr;
    screen.AdsFree =
        &RewardButton(panel, "BtnClaim", tf::TrNoop("CLAIM X3"), false, freeTitle, screen.txtRewardAdsFree);
    screen.AdsFree->onClick.Add([&screen] { screen.OnX3Reward(); });
    tf::Button& next = ScreenKit::BigButton(
        panel, {"BtnNext", {0.5f, 0.5f}, {330, -345}, {440, 170}, tf::Tr("NEXT"), glm::vec4(1), 64});
    next.onClick.Add([&screen] { screen.OnNext(); });
    screen.btnNext = &next.gameObject();
}

} // namespace

UIComplete& BuildComplete(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UIComplete");
    auto& screen = root.AddComponent<UIComplete>();
    root.AddComponent<MrecOnScreen>().slot = MrecOnScreen::Slot::Result;
    ScreenKit::Dim(root);
    tf::SceneObject& panel =
        ScreenKit::Window(root, {0, 0}, {1400, 1000}, tf::Tr("LEVEL COMPLETE")).gameObject();
    BuildStars(screen, panel);
    BuildBestTime(screen, panel);
    // The tick sound is made on the root before the rows, as they store its address.
    BuildGolds(screen, panel, ScreenKit::Sound(root, "audio/click"));
    BuildButtons(screen, panel);
    screen.completeSound = &ScreenKit::Sound(panel, "audio/claim");
    // This has to come after BuildStars, which sets the pointer used here.
    screen.starSound = &ScreenKit::Sound(screen.Stars->gameObject(), "audio/coin");
    screen.onShowStart.Add([&screen] { screen.SetLevelData(); });
    screen.onShowCompleted.Add([&screen] { screen.StarAnimation(); });
    return screen;
}

} // namespace Pellam
