#include "art/FlagArt.h"
#include "boot/UILanguage.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/result/ScreenKit.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {

namespace {

constexpr glm::vec2 kTile{420, 150};
constexpr glm::vec2 kGap{20, 20};
constexpr int kColumns = 3;
constexpr float kGridTop = 305; ///< centre of the first row, from the window's centre
constexpr glm::vec4 kNormal{0.55f, 0.60f, 0.72f, 1};
constexpr glm::vec4 kSelect{1.0f, 0.78f, 0.30f, 1};

void BuildTile(tf::SceneObject& root) {
    auto& rect = root.AddComponent<tf::RectTransform>();
    rect.SetSizeDelta(kTile);
    tf::Image& face = UiBuild::Skinned(rect, UiSprite::ButtonUp);
    tf::RectTransform& flag = UiBuild::Place(root, "Flag", {0, 0.5f}, {30, 0}, {108, 72}, {0, 0.5f});
    flag.gameObject().AddComponent<tf::Image>().raycastTarget = false;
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
    tf::SceneObject& panel = ScreenKit::Window(root, {0, 0}, {1400, 1040}, tf::Tr("LANGUAGE")).gameObject();

    tf::RectTransform& grid = UiBuild::Place(panel, "Languages", {0.5f, 0.5f}, {0, 0}, {0, 0});
    screen.Languages = &grid.transform();
    screen.LanguagePrefab = {"UI/LanguageTile", BuildTile};
    screen.PlaceTile = [](tf::SceneObject& tile, int index) {
        const int column = index % kColumns, row = index / kColumns;
        auto* rect = tile.GetComponent<tf::RectTransform>();
        rect->SetAnchoredPosition({(static_cast<float>(column) - 1) * (kTile.x + kGap.x),
                                   kGridTop - static_cast<float>(row) * (kTile.y + kGap.y)});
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
    done.gameObject().SetActive(false);
    return screen;
}

} // namespace Pellam
