/*
 * Builds the garage screen from code: the top bar, the bike arrows, the customize tabs with their
 * lists, and the purchase panel. Each builder creates its objects, stores the pointers that the
 * screen components need later, and connects clicks to methods of UIGarage, UIGarageButton or
 * UIGarageCustomize. BuildGarage runs them in turn under an inactive root, after making the
 * picture maker and the drag surface as earlier siblings. Tiles are not made here: BuildCustomize
 * only hands the lists a recipe for making one.
 */
#include "ads/ButtonReward.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/garage/GarageLayouts.h"
#include "screens/garage/GarageThumbs.h"
#include "screens/garage/LayoutParts.h"
#include "screens/garage/UIDragGarage.h"
#include "screens/garage/UIGarage.h"
#include "screens/garage/UIGarageButton.h"
#include "screens/garage/UIGarageCustomize.h"
#include "screens/garage/UIListItem.h"
#include "screens/widgets/ScoreText.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/LayoutGroup.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Text.h"
#include "ui_kit/ButtonClick.h"

#include <array>

namespace Pellam {

namespace {

using GarageLayout::kGold;
using GarageLayout::kShade;

constexpr float kMargin = 40;
constexpr float kBarHeight = 132; ///< the top bar's controls: a thumb's 44 dp
// Comes to -40 - 132 - 16 = -188, so the second row begins 16 below the first.
constexpr float kBarRow2 = -kMargin - kBarHeight - 16;
constexpr glm::vec2 kTileSize{230, 220};
constexpr glm::vec3 kTileBlue{0.16f, 0.24f, 0.42f};
constexpr glm::vec3 kTileShown{0.10f, 0.62f, 0.95f};

void BuildName(UIGarage& screen, tf::SceneObject& root) {
    tf::RectTransform& rect =
        UiBuild::Place(root, "InputName", {0, 1}, {kMargin, -kMargin}, {560, kBarHeight});
    UiBuild::Panel(rect, kShade, 28);
    tf::RectTransform& textRect = UiBuild::Stretch(rect.gameObject(), "Text");
    // The text and the hint share the same left inset, so the first typed letter appears where the
    // hint began.
    textRect.SetOffsetMin({30, 0});
    textRect.SetOffsetMax({-30, 0});
    tf::Text& text = UiBuild::Label(textRect, "", {52, glm::vec4(1), tf::TextAnchor::MiddleLeft, true});
    tf::RectTransform& hintRect = UiBuild::Stretch(rect.gameObject(), "Placeholder");
    hintRect.SetOffsetMin({30, 0});
    tf::Text& hint = UiBuild::Label(hintRect, tf::Tr("Your name"),
                                    {48, glm::vec4(1, 1, 1, 0.4f), tf::TextAnchor::MiddleLeft});
    auto& field = rect.gameObject().AddComponent<tf::InputField>();
    field.textComponent = &text;
    field.placeholder = &hint;
    // The limit comes from the screen class, so the field and the screen cannot disagree on it.
    field.characterLimit = UIGarage::kNameLimit;
    field.onEndEdit.Add([&screen](const std::string&) { screen.OnChangeName(); });
    screen.inputField = &field;
    screen.txtName = &text;
}

void BuildTopBar(UIGarage& screen, tf::SceneObject& root) {
    BuildName(screen, root);
    GarageLayout::Button(root, "BtnSpin", {0, 1}, {kMargin, kBarRow2}, {400, kBarHeight},
                         {tf::Tr("LUCKY SPIN"), 44, UiSprite::StarFilled}, [&screen] { screen.OnSpin(); });
    GarageLayout::Button(root, "BtnSetting", {1, 1}, {-kMargin, -kMargin}, {250, kBarHeight},
                         {tf::Tr("SETTINGS"), 38}, [&screen] { screen.OnSetting(); });

    // The 270 is the settings button's width of 250 and a gap of 20. Changing that width means
    // changing this offset and the one of BtnFreeCoins below.
    tf::RectTransform& gold =
        UiBuild::Place(root, "Gold", {1, 1}, {-kMargin - 270, -kMargin}, {440, kBarHeight});
    UiBuild::Panel(gold, kShade, 28).raycastTarget = false;
    tf::RectTransform& coin =
        UiBuild::Place(gold.gameObject(), "Icon", {0, 0.5f}, {65, 0}, {80, 80}, {0.5f, 0.5f});
    UiBuild::Skinned(coin, UiSprite::Coin).raycastTarget = false;
    tf::RectTransform& value = UiBuild::Stretch(gold.gameObject(), "Value");
    // The left inset of 120 keeps long amounts clear of the coin, which is centred at 65 and 80
    // wide, so it ends at 105.
    value.SetOffsetMin({120, 0});
    value.SetOffsetMax({-25, 0});
    auto& counter = gold.gameObject().AddComponent<ScoreText>();
    counter.txtValue = &UiBuild::Label(value, "0", {56, kGold, tf::TextAnchor::MiddleRight, true});
    // One coin object serves as the icon, the default start and the effect position, so moving it
    // moves all three.
    counter.Icon = &coin.transform();
    counter.soundFx = &GarageLayout::Sound(gold.gameObject(), "audio/coin");
    counter.startDefault = &coin.transform();
    counter.hardFXPos = &coin.gameObject();
    screen.playerGold = &counter;

    // The starting text matches the first amount of GarageRules::FreeCoinAmount; change both
    // together.
    auto free =
        GarageLayout::Button(root, "BtnFreeCoins", {1, 1}, {-kMargin - 270, kBarRow2}, {440, kBarHeight},
                             {"+2,000", 50, UiSprite::Video}, [&screen] { screen.OnFreeCoinButton(); });
    screen.txtFree = &free.label;
    // Two callbacks belong to this button: the click itself calls OnFreeCoinButton, while
    // OnFreeCoin is handed to ButtonReward for the FREE_COIN reason.
    screen.freeCoinReward = &ButtonReward::AddTo(
        free.button.gameObject(), ADTYPE::FREE_COIN, [&screen] { screen.OnFreeCoin(); }, true, false);
}

void BuildArrows(UIGarage& screen, tf::SceneObject& root) {
    // The return type is spelled out because plain deduction would drop the reference and try to
    // return a copy of the button, and the click handlers have to go on the real one.
    const auto arrow = [&root](const char* name, glm::vec2 anchor, float x, UiSprite sprite) -> tf::Button& {
        tf::RectTransform& rect = UiBuild::Place(root, name, anchor, {x, 60}, {150, 150});
        UiBuild::Skinned(rect, sprite);
        rect.gameObject().AddComponent<ButtonClick>();
        return rect.gameObject().AddComponent<tf::Button>();
    };
    arrow("BtnPrev", {0, 0.5f}, kMargin, UiSprite::ArrowLeft).onClick.Add([&screen] { screen.OnPreCar(); });
    arrow("BtnNext", {1, 0.5f}, -kMargin, UiSprite::ArrowRight).onClick.Add([&screen] {
        screen.OnNextCar();
    });
}

// The four buttons share one place at the bottom of the area. That works because
// GarageRules::ControlsFor never asks for play together with a buy control: play needs an unlocked
// price, and an unlocked price turns all three buy controls off.
void BuildPurchase(UIGarage& screen, tf::SceneObject& root) {
    tf::RectTransform& area = UiBuild::Place(root, "Purchase", {1, 0}, {-kMargin, kMargin}, {560, 250});
    auto& panel = area.gameObject().AddComponent<UIGarageButton>();
    panel.uiGarage = &screen;
    tf::SceneObject& at = area.gameObject();
    const glm::vec2 size{560, 170};
    panel.btnPlay =
        &GarageLayout::Button(at, "BtnDrive", {0.5f, 0}, {0, 0}, size, {tf::Tr("DRIVE"), 80}, [&screen] {
             screen.OnDrive();
         }).rect.gameObject();
    auto gold = GarageLayout::Button(at, "BtnBuy", {0.5f, 0}, {0, 0}, size, {"0", 64, UiSprite::Coin},
                                     [&panel] { panel.OnBuyGold(); });
    auto ads = GarageLayout::Button(at, "BtnBuyAds", {0.5f, 0}, {0, 0}, size, {"0/0", 64, UiSprite::Video},
                                    [&panel] { panel.OnBuyAds(); });
    auto card = GarageLayout::Button(at, "BtnBuyCard", {0.5f, 0}, {0, 0}, size, {"0/0", 64, UiSprite::Card},
                                     [&panel] { panel.OnBuyCard(); });
    // The panel keeps the objects to show and hide the buttons, and the labels to write prices and
    // counts into.
    panel.btnBuy = &gold.rect.gameObject();
    panel.btnBuyAds = &ads.rect.gameObject();
    panel.btnBuyCard = &card.rect.gameObject();
    panel.txtPrice = &gold.label;
    panel.txtAds = &ads.label;
    panel.txtCard = &card.label;
    // Only the drive button is left on, so the panel does not start with four buttons on top of
    // each other.
    for (tf::SceneObject* button : {panel.btnBuy, panel.btnBuyAds, panel.btnBuyCard})
        button->SetActive(false);
    panel.unlockSound = &GarageLayout::Sound(at, "audio/claim");
    panel.unlockAdsSound = &GarageLayout::Sound(at, "audio/coin");
}

// Fills an empty object with one tile, and runs once for each tile made from the recipe in
// BuildCustomize. The tile holds both backgrounds so that it can switch between them later without
// building a sprite.
void BuildTile(tf::SceneObject& root, const std::shared_ptr<const tf::Sprite>& blue,
               const std::shared_ptr<const tf::Sprite>& shown) {
    auto& rect = root.AddComponent<tf::RectTransform>();
    rect.SetSizeDelta(kTileSize);
    rect.SetPivot({0.5f, 0.5f});
    auto& tile = root.AddComponent<UIListItem>();
    // The image sits on the root, where the button is added too, so the whole tile takes the
    // touch. The thumbnail, lock and badge images are closed to touches for the same reason.
    tile.BG = &root.AddComponent<tf::Image>();
    tile.BG->sprite = blue;
    // Slicing keeps the corners undistorted when the sprite is stretched to the tile's size.
    tile.BG->type = tf::ImageType::Sliced;
    tile.BgBlue = blue;
    tile.BgCoban = shown;
    // Raised a little: the price badge takes the bottom of the tile.
    tf::RectTransform& thumb = UiBuild::Place(root, "Thumb", {0.5f, 0.5f}, {0, 22}, {200, 200}, {0.5f, 0.5f});
    tile.Thumb = &thumb.gameObject().AddComponent<tf::Image>();
    tile.Thumb->raycastTarget = false;
    tile.Thumb->preserveAspect = true;
    tf::RectTransform& lock = UiBuild::Place(root, "Lock", {1, 1}, {-10, -10}, {64, 64});
    tile.Lock = &UiBuild::Skinned(lock, UiSprite::Lock);
    tile.Lock->raycastTarget = false;
    // The badge: what the count counts on top, the icon and the count under it.
    tf::RectTransform& card = UiBuild::Place(root, "Card", {0.5f, 0}, {0, 8}, {210, 78});
    UiBuild::Panel(card, {0, 0, 0, 0.6f}, 20).raycastTarget = false;
    tf::RectTransform& icon = UiBuild::Place(card.gameObject(), "Icon", {0, 0}, {6, 4}, {44, 44}, {0, 0});
    tile.BadgeIcon = &UiBuild::Skinned(icon, UiSprite::Card);
    tile.BadgeIcon->raycastTarget = false;
    // The icon covers 6 to 50 of the badge's 210 and the count 54 to 206, so 4 stays free between
    // them. Widening either one makes them overlap.
    tf::RectTransform& count =
        UiBuild::Place(card.gameObject(), "NumCard", {1, 0}, {-4, 0}, {152, 52}, {1, 0});
    tile.NumCard = &UiBuild::Label(count, "0/0", {34, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    tf::RectTransform& caption = UiBuild::Place(card.gameObject(), "Caption", {0.5f, 1}, {0, 0}, {210, 32});
    tile.BadgeCaption =
        &UiBuild::Label(caption, "", {20, GarageLayout::kGold, tf::TextAnchor::MiddleCenter, true});
    tile.Card = &card.gameObject();
    // No click handler is added, since the recipe does not know which item the tile will show.
    root.AddComponent<tf::Button>();
    root.AddComponent<ButtonClick>();
}

void BuildTabs(UIGarageCustomize& lists, tf::SceneObject& area) {
    tf::RectTransform& tabs = UiBuild::Place(area, "Tabs", {0, 1}, {0, 0}, {1240, kBarHeight});
    lists.Buttons = &tabs.transform();
    const std::array<std::pair<const char*, const char*>, 4> names{{{"TabBike", tf::TrNoop("BIKES")},
                                                                    {"TabRider", tf::TrNoop("RIDERS")},
                                                                    {"TabHelmet", tf::TrNoop("HELMETS")},
                                                                    {"TabWheel", tf::TrNoop("WHEELS")}}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Tabs are 300 wide and 312 apart, so the fourth ends at 3 * 312 + 300 = 1236, just inside
        // the strip's 1240. A fifth would not fit.
        tf::RectTransform& tab = UiBuild::Place(tabs.gameObject(), names[i].first, {0, 0.5f}, {i * 312.0f, 0},
                                                {300, kBarHeight}, {0, 0.5f});
        UiBuild::Panel(tab, {0.05f, 0.06f, 0.10f, 0.85f}, 22);
        // Made after the tab's own panel and before its text, so that the highlight covers the
        // first and leaves the second readable.
        tf::RectTransform& marker = UiBuild::Stretch(tab.gameObject(), "Selected");
        UiBuild::Panel(marker, {0.95f, 0.62f, 0.12f, 1}, 22).raycastTarget = false;
        marker.gameObject().SetActive(false);
        UiBuild::Label(UiBuild::Stretch(tab.gameObject(), "Text"), names[i].second,
                       {40, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
        // The tab's position gives its state: tab 0 becomes value 1, tab 3 becomes value 4. The
        // order of the names must therefore follow the order of the enum, or a tab opens the wrong
        // list.
        const auto state = static_cast<CUSTOMIZE_SELECT>(i + 1);
        tab.gameObject().AddComponent<tf::Button>().onClick.Add(
            [&lists, state] { lists.ChangeGarageState(state); });
        tab.gameObject().AddComponent<ButtonClick>();
    }
}

// Fills two parallel vectors, where the same index means the same list in both, in the order of
// the tabs. All four views take the same place, so each starts hidden.
void BuildLists(UIGarageCustomize& lists, tf::SceneObject& area) {
    const char* names[] = {"ListBike", "ListRider", "ListHelmet", "ListWheel"};
    for (const char* name : names) {
        tf::RectTransform& view = UiBuild::Place(area, name, {0, 0}, {0, 0}, {1240, 250});
        UiBuild::Panel(view, kShade, 28);
        tf::RectTransform& viewport = UiBuild::Stretch(view.gameObject(), "Viewport");
        // Anchor and pivot are both at the left edge, so the row grows to the right and its first
        // tile stays put.
        tf::RectTransform& content =
            UiBuild::Place(viewport.gameObject(), "Content", {0, 0.5f}, {0, 0}, {1240, 250}, {0, 0.5f});
        auto& layout = content.gameObject().AddComponent<tf::LayoutGroup>();
        layout.spacing = 16;
        // The 15 above and below leave 220 of the 250 height, exactly the height of a tile.
        // Changing kTileSize means changing this or the view's height.
        layout.padding = {16, 16, 15, 15};
        layout.childAlignment = tf::TextAnchor::MiddleLeft;
        // Lets the content take its width from its tiles, which gives the scroll its range.
        layout.fitContent = true;
        auto& scroll = view.gameObject().AddComponent<tf::ScrollRect>();
        scroll.content = &content;
        scroll.viewport = &viewport;
        scroll.vertical = false;
        lists.UIListItem.push_back(&view.gameObject());
        lists.UIListContent.push_back(&content.transform());
        view.gameObject().SetActive(false);
    }
}

// The area's 400 holds the 132 of the tabs and the 250 of the lists, with 18 left between them.
void BuildCustomize(tf::SceneObject& root) {
    tf::RectTransform& area = UiBuild::Place(root, "Customize", {0, 0}, {kMargin, kMargin}, {1240, 400});
    auto& lists = area.gameObject().AddComponent<UIGarageCustomize>();
    // Both sprites are made once and shared by every tile. The recipe captures the shared pointers
    // by value, so they live as long as it does.
    const auto blue = GarageLayout::PanelIn(kTileBlue, "TileBlue");
    const auto shown = GarageLayout::PanelIn(kTileShown, "TileShown");
    lists.UIItemPrefab = {"UI/GarageTile",
                          [blue, shown](tf::SceneObject& tile) { BuildTile(tile, blue, shown); }};
    BuildTabs(lists, area.gameObject());
    BuildLists(lists, area.gameObject());
}

/// The showroom's drag area, before the garage screen so its controls take their touches first.
void BuildDragSurface(tf::SceneObject& popups) {
    tf::SceneObject& root = popups.engine().CreateObject("UIDragGarage", &popups);
    root.SetActive(false);
    root.AddComponent<tf::RectTransform>().Stretch();
    root.AddComponent<tf::Image>().color = glm::vec4(0); // invisible, but it takes touches
    root.AddComponent<UIDragGarage>();
}

} // namespace

// The order of creation matters: later siblings are drawn over earlier ones, so the drag surface
// has to come before the screen, or it would cover the controls.
UIGarage& BuildGarage(tf::SceneObject& popups) {
    // Active from the start: the unlock offer may need pictures before the garage first shows.
    popups.engine().CreateObject("GarageThumbs", &popups).AddComponent<GarageThumbs>();
    BuildDragSurface(popups);
    tf::SceneObject& root = popups.engine().CreateObject("UIGarage", &popups);
    root.SetActive(false);
    root.AddComponent<tf::RectTransform>().Stretch();
    auto& screen = root.AddComponent<UIGarage>();
    // The drag surface goes up with the screen, behind its controls.
    screen.onShowStart.Add([&screen] { screen.ShowGarageDrag(); });
    BuildTopBar(screen, root);
    BuildArrows(screen, root);
    // The lists are not stored on the screen here; BuildClaimCar finds them by component type
    // under this root.
    BuildCustomize(root);
    BuildPurchase(screen, root);
    return screen;
}

} // namespace Pellam
