/*
 * Runs the language choice from tile tap to game start. OnEnable builds the tiles once and resets
 * selection and timer; Update then counts up until the time runs out or, without ForceAutoClose, a
 * tap stops the count. Timeout and confirm button both end in the router's InitGame. Tiles,
 * currentLanguage and the catalogue list are all read with the same 0-based index. LateUpdate
 * separately keeps the window and the native advert apart.
 */
#include "boot/UILanguage.h"

#include "ads/AdsController.h"
#include "ads/AsideLayout.h"
#include "analytics/FirebaseLogger.h"
#include "art/FlagArt.h"
#include "boot/RouteController.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "l10n/Localization.h"
#include "screens/adverts/AdNativePanel.h"
#include "screens/gates/GateKit.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "ui/Text.h"

#include <fmt/format.h>

namespace Pellam {

CustomData LanguageCatalogue() {
    CustomData catalogue;
    std::int32_t id = 0;
    for (const tf::LanguageInfo& info : tf::Languages()) {
        // IDs start at 1, so the first language gets 1 and MakeTiles turns it back into index 0.
        CustomModel entry(++id);
        entry.Name = std::string(info.name);
        entry.Thumb = std::string(LanguageFlag(info.code));
        entry.Unlock = true;
        catalogue.listItems.push_back(std::move(entry));
    }
    return catalogue;
}

std::string LanguageTileName(std::string_view code) {
    return "Language_" + std::string(code);
}

UILanguage::UILanguage() {
    Answers<UILanguage>();
}

float UILanguage::TimeAutoClose() const {
    return DataManager::Instance ? DataManager::Instance->player().remoteConfig.TimeAutoCloseAge : 15.0f;
}

float UILanguage::TimeDelayDone() const {
    return DataManager::Instance ? DataManager::Instance->player().remoteConfig.TimeShowCloseAge : 5.0f;
}

bool UILanguage::UseMrecLanguage() const {
    return RouteController::Instance ? RouteController::Instance->UseMrecLanguage : true;
}

void UILanguage::MakeTiles() {
    // OnEnable comes here on every showing, and the flag keeps the tiles from being built twice.
    // It stays false while there is no parent, so a later showing can still build them.
    if (tilesMade || !Languages) return;
    tilesMade = true;
    for (std::size_t i = 0; i < language.listItems.size(); ++i) {
        const CustomModel& entry = language.listItems[i];
        tf::SceneObject& tile = engine().Instantiate(LanguagePrefab, &Languages->gameObject());
        const tf::LanguageInfo* known = tf::FindLanguageByName(entry.Name);
        // The code matters here: autoplay looks the tile up by LanguageTileName of the current
        // language. An entry the service does not know falls back to its own name.
        tile.SetName(LanguageTileName(known ? known->code : entry.Name));
        if (auto* background = tile.GetComponent<tf::Image>()) background->color = bgNormal;
        tf::Transform& parts = tile.transform();
        if (parts.childCount() > 0)
            if (auto* flag = parts.GetChild(0).gameObject().GetComponent<tf::Image>())
                for (const auto& sprite : flags)
                    if (sprite && sprite->name == entry.Thumb) flag->sprite = sprite;
        if (parts.childCount() > 1)
            if (auto* name = parts.GetChild(1).gameObject().GetComponent<tf::Text>()) name->text = entry.Name;
        const int index = entry.ID - 1;
        if (PlaceTile) PlaceTile(tile, index);
        if (auto* button = tile.GetComponent<tf::Button>())
            button->onClick.Add([this, index] { OnSelectLanguage(index); });
    }
}

tf::SceneObject* UILanguage::Tile(int index) const {
    // Returning nullptr one past the last child is what ends the tile loops in OnEnable and
    // OnSelectLanguage.
    if (!Languages || index < 0 || static_cast<std::size_t>(index) >= Languages->childCount()) return nullptr;
    return &Languages->GetChild(static_cast<std::size_t>(index)).gameObject();
}

void UILanguage::OnEnable() {
    PopupBase::OnEnable();
    MakeTiles();
    waitClose = true;
    currentTime = 0;
    isSelected = false;
    currentLanguage = -1;
    for (int i = 0; tf::SceneObject* tile = Tile(i); ++i)
        if (auto* background = tile->GetComponent<tf::Image>()) background->color = bgNormal;
    if (btnDone) btnDone->SetActive(false);
    if (txtAutoClose) txtAutoClose->gameObject().SetActive(true);
    ShowCountdown();
    nativeAside = false;
    shownAt = time().unscaledTime;
    // Shown once the opening native advert is in (now, or when it loads).
    if (!UseMrecLanguage() && adNativePanel && AdsController::Instance)
        AdsController::Instance->SetNativeOpen(adNativePanel);
}

void UILanguage::OnDisable() {
    // A pending ShowDoneAfter must not outlive the showing, or it could bring up the confirm
    // button in the next one before anything is selected.
    StopAllRoutines();
    PopupBase::OnDisable();
}

void UILanguage::LateUpdate() {
    auto* aside = gameObject().GetComponent<AsideLayout>();
    constexpr double kEntrySeconds = 0.4;
    // The entry wait uses unscaled time, so a slowed or paused game clock does not lengthen it.
    if (UseMrecLanguage() || !adNativePanel || !aside || time().unscaledTime - shownAt < kEntrySeconds)
        return;
    const bool shown = adNativePanel->gameObject().activeInHierarchy();
    // nativeAside remembers the last handled state, so the layout is moved when the panel appears
    // or disappears, not on every frame.
    if (shown == nativeAside) return;
    nativeAside = shown;
    if (!shown) {
        aside->Home();
        return;
    }
    const auto* rect = adNativePanel->gameObject().GetComponent<tf::RectTransform>();
    if (rect && aside->MakeRoom(rect->WorldRect())) return;
    tf::Log::Info("[UILanguage] no room for the opening native advert beside the languages: hidden");
    adNativePanel->gameObject().SetActive(false);
    // The panel is off again, so the remembered state must say so; left true, the next frame would
    // take it for a panel that had just gone and call Home.
    nativeAside = false;
}

void UILanguage::ShowCountdown() {
    if (!txtAutoClose) return;
    // The cast drops the fraction: with a limit of 15 and 3.2 seconds counted, 11.8 shows as 11.
    GateKit::Countdown(*txtAutoClose, static_cast<int>(TimeAutoClose() - currentTime), countdownShown);
}

void UILanguage::Update() {
    if (currentTime > TimeAutoClose()) {
        if (!waitClose) return;
        waitClose = false; // once, even while the screen is still on its way out
        FirebaseLogger::RegularEvent("On_wait_over_time", static_cast<std::int32_t>(currentTime));
        if (RouteController::Instance) RouteController::Instance->InitGame();
        return;
    }
    ShowCountdown();
    // A selection stops the count, so the gate no longer opens the game by itself; with
    // ForceAutoClose it keeps counting.
    if (!isSelected || ForceAutoClose) currentTime += time().deltaTime;
}

tf::Routine UILanguage::ShowDoneAfter(float seconds) {
    co_await tf::WaitSeconds{seconds};
    if (btnDone) btnDone->SetActive(true);
}

void UILanguage::OnSelectLanguage(int lang) {
    // Only the first tap starts the delay, so this has to be tested before isSelected is set.
    // Changing the choice later neither restarts nor doubles it.
    if (!isSelected) StartRoutine(ShowDoneAfter(TimeDelayDone()));
    isSelected = true;
    // With ForceAutoClose each tap gives the player the full time again; otherwise the count has
    // stopped and its line is hidden.
    if (ForceAutoClose)
        currentTime = 0;
    else if (txtAutoClose)
        txtAutoClose->gameObject().SetActive(false);
    currentLanguage = lang;
    for (int i = 0; tf::SceneObject* tile = Tile(i); ++i)
        if (auto* background = tile->GetComponent<tf::Image>())
            background->color = i == lang ? bgSelect : bgNormal;
    FirebaseLogger::RegularEvent("On_select_language", static_cast<std::int32_t>(currentTime));
}

void UILanguage::OnSaveLanguage() {
    if (DataManager* data = DataManager::Instance) {
        data->player().chooseLang = true;
        data->Save();
    }
    const auto& entries = language.listItems;
    // An index of -1 means no tile was tapped. The language then stays as it is, but the gate is
    // still marked answered and the game still opens.
    if (currentLanguage >= 0 && static_cast<std::size_t>(currentLanguage) < entries.size()) {
        const std::string& name = entries[static_cast<std::size_t>(currentLanguage)].Name;
        if (const tf::LanguageInfo* known = tf::FindLanguageByName(name))
            tf::Localization::Get().SetLanguage(known->code);
        else
            tf::Log::Warning(fmt::format("[UILanguage] no language called '{}': the language stays", name));
    }
    FirebaseLogger::RegularEvent("On_save_language", static_cast<std::int32_t>(currentTime));
    if (RouteController::Instance) RouteController::Instance->InitGame();
}

} // namespace Pellam
