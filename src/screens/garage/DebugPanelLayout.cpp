/*
 * Builds the debug object with its manager and its controls on one root, and a panel of buttons
 * under it that call into both. The level arrows go through DebugPanel so that the label follows,
 * while the other buttons call DebugManager directly.
 */
#include "data/DebugManager.h"
#include "engine/Engine.h"
#include "screens/garage/DebugPanel.h"
#include "screens/garage/GarageLayouts.h"
#include "screens/garage/LayoutParts.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Pellam {

DebugManager& BuildDebugPanel(tf::SceneObject& popups) {
    tf::SceneObject& root = popups.engine().CreateObject("DebugManager", &popups);
    // Zero-sized: the object itself takes no touches, only its panel while it shows.
    auto& rect = root.AddComponent<tf::RectTransform>();
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetSizeDelta({0, 0});

    tf::RectTransform& panel = UiBuild::Place(root, "GameAdmin", {0, 0.5f}, {40, 0}, {520, 620}, {0, 0.5f});
    UiBuild::Skinned(panel, UiSprite::Panel);
    // Only the panel is switched off; the root that carries both components is left on, so the key
    // that opens the panel can still be polled.
    panel.gameObject().SetActive(false);
    tf::SceneObject& admin = panel.gameObject();
    UiBuild::Label(UiBuild::Place(admin, "Title", {0.5f, 1}, {0, -30}, {460, 70}), "DEBUG",
                   {52, GarageLayout::kGold, tf::TextAnchor::MiddleCenter, true});

    auto& debug = root.AddComponent<DebugManager>();
    debug.GameAdmin = &admin;
    auto& controls = root.AddComponent<DebugPanel>();
    // Without this link StepLevel and ShowLevel return at once.
    controls.debug = &debug;

    const glm::vec2 wide{440, 100}, small{100, 100};
    GarageLayout::Button(admin, "BtnDebugGold", {0.5f, 1}, {0, -120}, wide,
                         {"+10,000 GOLD", 44, UiSprite::Coin}, [&debug] { debug.OnCurrency(); });
    GarageLayout::Button(admin, "BtnDebugLevelPrev", {0, 1}, {40, -240}, small, {"<", 56},
                         [&controls] { controls.StepLevel(-1); });
    GarageLayout::Button(admin, "BtnDebugLevelNext", {1, 1}, {-40, -240}, small, {">", 56},
                         [&controls] { controls.StepLevel(1); });
    // DebugPanel::Start overwrites this text with the index plus one, as levels count from 0
    // inside.
    controls.txtLevel = &UiBuild::Label(UiBuild::Place(admin, "TxtLevel", {0.5f, 1}, {0, -240}, {220, 100}),
                                        "Level 1", {44, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    // Rows are 120 apart, which leaves 20 between buttons 100 high.
    GarageLayout::Button(admin, "BtnDebugLevel", {0.5f, 1}, {0, -360}, wide, {"SELECT LEVEL", 44},
                         [&debug] { debug.OnLevel(); });
    GarageLayout::Button(admin, "BtnDebugUnlockAll", {0.5f, 1}, {0, -480}, wide, {"UNLOCK ALL", 44},
                         [&debug] { debug.UnlockAll(); });
    return debug;
}

} // namespace Pellam
