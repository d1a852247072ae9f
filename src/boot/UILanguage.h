#pragma once
/// UILanguage: the first-start language gate. One tile per entry of the language catalogue (flag and
/// name); a tap selects it and, `TimeDelayDone` seconds after the first tap, shows the confirm button.
/// Confirming marks the gate answered (`chooseLang`), saves, switches to the chosen language when the
/// localization service knows its name (else the language stays), and opens the game. Left alone for
/// `TimeAutoClose` seconds the gate opens the game once by itself, unanswered, so it is offered again
/// at the next start. Sends "On_select_language", "On_save_language" and "On_wait_over_time".
/// While shown it carries the opening advert: the medium rectangle with the router's
/// `UseMrecLanguage` (its MrecOnScreen), else the opening native advert in `adNativePanel`; the
/// window steps aside for either (AsideLayout), and a native panel with no room beside it is hidden.

#include "data/catalogue/CustomData.h"
#include "engine/Resources.h"
#include "ui_kit/PopupBase.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tf {
class Image;
class SceneObject;
class Text;
class Transform;
struct Sprite;
} // namespace tf

namespace Pellam {

class AdNativePanel;

class UILanguage : public PopupBase {
public:
    /// Where the tiles go; LanguagePrefab makes one: its own image is the background, child 0 the
    /// flag image, child 1 the name.
    tf::Transform* Languages = nullptr;
    tf::Template LanguagePrefab;
    /// Puts tile `index` in its place in the grid (set by the layout).
    std::function<void(tf::SceneObject& tile, int index)> PlaceTile;
    /// Entries with ID 1..n in order: Name as the localization service knows it, Thumb the flag's code.
    CustomData language;
    /// Flag pictures by code ("us", "ru", ...): the entries' Thumb.
    std::vector<std::shared_ptr<const tf::Sprite>> flags;
    tf::SceneObject* btnDone = nullptr;
    tf::Text* txtAutoClose = nullptr;
    glm::vec4 bgSelect{1.0f};
    glm::vec4 bgNormal{1.0f};
    bool ForceAutoClose = false;
    AdNativePanel* adNativePanel = nullptr; ///< for the native advert instead of the rectangle

    int currentLanguage = -1;
    float currentTime = 0;
    bool isSelected = false;
    bool waitClose = true;

    UILanguage();

    /// The remote TimeAutoCloseAge (15 without a data service).
    float TimeAutoClose() const;
    /// The remote TimeShowCloseAge (5 without a data service).
    float TimeDelayDone() const;
    /// The router's UseMrecLanguage (true without a router).
    bool UseMrecLanguage() const;

    /// A tile was tapped: entry `lang` (0-based) is selected.
    void OnSelectLanguage(int lang);
    /// The confirm button.
    void OnSaveLanguage();
    /// The tile object of entry `index`, or nullptr.
    tf::SceneObject* Tile(int index) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void MakeTiles();
    void ShowCountdown();
    tf::Routine ShowDoneAfter(float seconds);

    bool tilesMade = false;
    bool nativeAside = false; ///< the window stands aside for the native panel
    double shownAt = 0;       ///< unscaled; the window is placed once its entry is over
    int countdownShown = -1;  ///< the seconds the countdown line says
};

/// The game's language catalogue: every language the localization service has, with its flag.
CustomData LanguageCatalogue();
/// The gate's tile object name for a language code ("Language_ru").
std::string LanguageTileName(std::string_view code);
/// The gate's layout: a window with a grid of tiles, the countdown line and the confirm button.
UILanguage& BuildLanguage(tf::SceneObject& container);

} // namespace Pellam
