/*
 * Builds the language popup: a window with a tile grid, a countdown and an OK button, plus the
 * advert beside it. The tiles are not made here; the screen gets a prefab and a PlaceTile function
 * for them. One shared flag selects between the wide and the compact grid: the AsideLayout
 * callback sets it and PlaceTile reads it, so tiles placed before and after a switch follow the
 * same arrangement.
 */
#include "ads/AsideLayout.h"
#include "ads/MrecOnScreen.h"
#include "art/FlagArt.h"
#include "boot/UILanguage.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/adverts/AdNativePanel.h"
#include "screens/adverts/AdvertLayouts.h"
#include "screens/result/ScreenKit.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {

namespace {

// Three columns take 3 * 420 + 2 * 20 = 1300 of the 1400 window. Rows are 170 apart, so the third
// ends at -110; a fourth would reach -280, past the countdown's top edge at -200.
constexpr glm::vec2 kTile{420, 150};
constexpr glm::vec2 kGap{20, 20};
constexpr int kColumns = 3;
constexpr float kGridTop = 305; ///< centre of the first row, from the window's centre
constexpr glm::vec2 kWindow{1400, 1040};
// Beside an advert: two columns of lower tiles in a narrower window, the same top edge.
constexpr glm::vec2 kCompactTile{420, 104};
constexpr float kCompactGap = 10;
constexpr int kCompactColumns = 2;
constexpr float kCompactWindow = 980;
constexpr glm::vec4 kNormal{0.55f, 0.60f, 0.72f, 1};
constexpr glm::vec4 kSelect{1.0f, 0.78f, 0.30f, 1};

void BuildTile(tf::SceneObject& root) {
    auto& rect = root.AddComponent<tf::RectTransform>();
    rect.SetSizeDelta(kTile);
    tf::Image& face = UiBuild::Skinned(rect, UiSprite::ButtonUp);
    tf::RectTransform& flag = UiBuild::Place(root, "Flag", {0, 0.5f}, {30, 0}, {108, 72}, {0, 0.5f});
    // Lets touches on the flag fall through to the tile's button.
    flag.gameObject().AddComponent<tf::Image>().raycastTarget = false;
    // Starts 18 pixels after the flag's right edge at 138 and ends at 400, leaving 20 of the
    // tile's width free.
    tf::RectTransform& name = UiBuild::Place(root, "Name", {0, 0.5f}, {156, 0}, {244, 130}, {0, 0.5f});
    tf::Text& label = UiBuild::Label(name, "", {40, glm::vec4(1), tf::TextAnchor::MiddleLeft, true});
    label.resizeTextForBestFit = true; // "Português (Brasil)" and "Bahasa Indonesia" take two lines
    label.resizeTextMinSize = 30;
    label.resizeTextMaxSize = 40;
    auto& button = root.AddComponent<tf::Button>();
    button.targetGraphic = &face;
    root.AddComponent<ButtonClick>();
}

} // namespace

UILanguage& BuildLanguage(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UILanguage");
    auto& screen = root.AddComponent<UILanguage>();
    ScreenKit::Dim(root, 0.85f);
    tf::RectTransform& window = ScreenKit::Window(root, {0, 0}, kWindow, tf::Tr("LANGUAGE"));
    tf::SceneObject& panel = window.gameObject();

    tf::RectTransform& grid = UiBuild::Place(panel, "Languages", {0.5f, 0.5f}, {0, 0}, {0, 0});
    screen.Languages = &grid.transform();
    screen.LanguagePrefab = {"UI/LanguageTile", BuildTile};
    // Held by shared pointer because both lambdas outlive this function and must see the same
    // value.
    auto compact = std::make_shared<bool>(false);
    screen.PlaceTile = [compact](tf::SceneObject& tile, int index) {
        const int columns = *compact ? kCompactColumns : kColumns;
        const glm::vec2 size = *compact ? kCompactTile : kTile;
        const glm::vec2 gap = *compact ? glm::vec2(kGap.x, kCompactGap) : kGap;
        const int column = index % columns, row = index / columns;
        auto* rect = tile.GetComponent<tf::RectTransform>();
        rect->SetSizeDelta(size);
        // Keeps the top edge of the first row at 380 in both sizes: 305 + 75 for the wide tile,
        // 328 + 52 for the compact one.
        const float top = kGridTop + kTile.y * 0.5f - size.y * 0.5f;
        // Centres the columns on x = 0: -440, 0 and 440 for three, -220 and 220 for two. Index 4
        // lands at (0, 135) in the wide grid and at (-220, 100) in the compact one.
        rect->SetAnchoredPosition(
            {(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * (size.x + gap.x),
             top - static_cast<float>(row) * (size.y + gap.y)});
    };
    screen.language = LanguageCatalogue();
    screen.flags = BuildFlags();
    screen.bgNormal = kNormal;
    screen.bgSelect = kSelect;

    tf::RectTransform& countdown = UiBuild::Place(panel, "AutoClose", {0.5f, 0.5f}, {0, -235}, {1240, 70});
    screen.txtAutoClose =
        &UiBuild::Label(countdown, "", {40, glm::vec4(0.85f), tf::TextAnchor::MiddleCenter, false});

    tf::Button& done = ScreenKit::BigButton(
        panel, {"BtnDone", {0.5f, 0}, {0, 110}, {420, 140}, tf::Tr("OK"), ScreenKit::kGreen});
    done.onClick.Add([&screen] { screen.OnSaveLanguage(); });
    screen.btnDone = &done.gameObject();
    // Hidden at first; btnDone is the screen's handle for showing it.
    done.gameObject().SetActive(false);

    // The opening advert (the rectangle, or the native panel at the right edge): the window steps
    // aside for it in its two-column arrangement, and it never covers a tile, the countdown or OK.
    tf::RectTransform& title =
        *window.transform().Find("Title")->gameObject().GetComponent<tf::RectTransform>();
    auto& aside = root.AddComponent<AsideLayout>();
    aside.content = &window;
    aside.compact = [&screen, &window, &title, &countdown, compact](bool on) {
        *compact = on;
        // Only widths change, so positions measured from the window's centre keep their height.
        // The margins of 80 and 160 suit both: 1400 - 160 gives back the countdown's original
        // 1240.
        const float width = on ? kCompactWindow : kWindow.x;
        window.SetSizeDelta({width, kWindow.y});
        title.SetSizeDelta({width - 80, title.sizeDelta().y});
        countdown.SetSizeDelta({width - 160, countdown.sizeDelta().y});
        // Moves the tiles that exist already, stopping at the first null; later ones read the flag
        // when they are placed.
        for (int i = 0; tf::SceneObject* tile = screen.Tile(i); ++i)
            screen.PlaceTile(*tile, i);
    };
    auto& mrec = root.AddComponent<MrecOnScreen>();
    mrec.slot = MrecOnScreen::Slot::Open;
    mrec.keepClear = {&countdown};
    mrec.wanted = [&screen] { return screen.UseMrecLanguage(); };
    screen.adNativePanel = &BuildNativeOpen(root);
    return screen;
}

} // namespace Pellam
