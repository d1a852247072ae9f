/*
 * Mirrors the player's record in the panel and writes changes back to it. OnEnable fetches the
 * record and SetCurrentData draws it; the Change methods alter a setting, redraw and, where the
 * record holds it, save. _player stays null without a data service, and ShowPictures dereferences
 * it unchecked, so its callers test it first. Language and ghosts live outside the record, in the
 * localization and the engine's prefs.
 */
#include "screens/menu/GameSetting.h"

#include "art/FlagArt.h"
#include "data/DataManager.h"
#include "data/DebugManager.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "l10n/Localization.h"
#include "race/ghost/GhostFiles.h"
#include "race/screen/ControlType.h"
#include "screens/widgets/UIToast.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Sprite.h"
#include "ui/Text.h"
#include "ui_kit/audio/AudioController.h"

#include <algorithm>
#include <string>

namespace Pellam {

namespace {

void Picture(tf::Image* image, bool first, const GameSetting::SpriteRef& a, const GameSetting::SpriteRef& b) {
    if (image) image->sprite = first ? a : b;
}

} // namespace

void GameSetting::OnEnable() {
    if (DataManager::Instance) _player = &DataManager::Instance->_player;
    SetCurrentData();
}

void GameSetting::SetCurrentData() {
    if (!_player) return;
    // Clamped before the subtraction, so a stored 0 gives entry 0 and a stored 9 gives entry 3,
    // and lstQuality is indexed within its bounds.
    currentQuality = std::clamp(_player->quality, 1, maxQuality) - 1; // a saved value may be anything
    ShowQuality();
    ShowPictures();
    ShowLanguage();
}

void GameSetting::ShowLanguage() {
    const tf::LanguageInfo& language = tf::Localization::Get().Info();
    if (txtLanguage) txtLanguage->text = std::string(language.name);
    // Null entries are skipped; if no flag bears the language's name, the image keeps the sprite
    // it had.
    if (imgLanguage)
        for (const SpriteRef& flag : flags)
            if (flag && flag->name == LanguageFlag(language.code)) imgLanguage->sprite = flag;
}

void GameSetting::ChangeLanguage(int offset) {
    const auto languages = tf::Languages();
    const auto count = static_cast<int>(languages.size());
    int at = 0;
    while (at < count && languages[static_cast<std::size_t>(at)].code != tf::Localization::Get().Language())
        ++at;
    // Adding count before the second modulo wraps steps below zero: with 5 languages, entry 0 and
    // offset -1, -1 % 5 is -1, and -1 + 5 gives 4, the last. A current code that is not listed
    // leaves at equal to count, which works like entry 0. The list must not be empty.
    const int next = ((at + offset) % count + count) % count;
    tf::Localization::Get().SetLanguage(languages[static_cast<std::size_t>(next)].code);
    ShowLanguage();
}

void GameSetting::ShowQuality() {
    if (txtQuality) txtQuality->SetLocalized(lstQuality[static_cast<std::size_t>(currentQuality)]);
    // Next goes dead at entry 3, where 3 + 1 equals maxQuality, and previous at entry 0.
    if (btnNext) btnNext->interactable = currentQuality + 1 != maxQuality;
    if (btnPrev) btnPrev->interactable = currentQuality != 0;
}

void GameSetting::ShowPictures() {
    const PlayerModel& player = *_player;
    Picture(imgSound, player.sound > 0, soundOn, soundOff);
    Picture(imgMusic, player.music > 0, musicOn, musicOff);
    // What the race will use: a device without a tilt sensor leans with the buttons whatever the record says.
    Picture(imgControl, !UsesTilt(player, engine().FindSystem<tf::Input>()), controlButton, controlSteer);
    Picture(imgDirect, player.driveDirect == DriveDirect::Right, directRight, directLeft);
    Picture(imgGhost, GhostsEnabled(engine().prefs()), ghostOn, ghostOff);
}

void GameSetting::ChangeQuality(int offset) {
    // Wraps for callers that do not go through the buttons: from entry 3, +1 gives 4 % 4 = 0. The
    // engine's level changes even without a player record; then only the stored copy is left out.
    currentQuality = ((currentQuality + offset) % maxQuality + maxQuality) % maxQuality;
    engine().app().qualityLevel = currentQuality;
    ShowQuality();
    if (_player) _player->quality = currentQuality + 1;
    Save();
}

void GameSetting::ChangeSound() {
    if (!_player) return;
    // Flips between 0 and 1, and the same number is handed on as the volume. Another value would
    // not toggle: 2 would become -1.
    _player->sound = 1 - _player->sound;
    ShowPictures();
    if (AudioController::Instance) AudioController::Instance->SetSoundVolume(_player->sound);
    Save();
}

void GameSetting::ChangeMusic() {
    if (!_player) return;
    _player->music = 1 - _player->music;
    ShowPictures();
    if (AudioController::Instance) AudioController::Instance->SetMusicVolume(_player->music);
    Save();
}

void GameSetting::ChangeDriver() {
    if (!_player) return;
    // Returns before the toggle, so the stored choice and the picture stay as they were.
    if (!TiltAvailable(engine().FindSystem<tf::Input>())) {
        if (UIToast::Instance)
            UIToast::Instance->Toast(tf::Localization::Get().Translate(kNoTiltSensor), kToastSeconds);
        return;
    }
    _player->driveType = _player->driveType == DriveMobile::Button ? DriveMobile::Steer : DriveMobile::Button;
    ShowPictures();
    Save();
}

void GameSetting::ChangeDirect() {
    if (!_player) return;
    _player->driveDirect =
        _player->driveDirect == DriveDirect::Right ? DriveDirect::Left : DriveDirect::Right;
    ShowPictures();
    Save();
}

void GameSetting::ChangeGhost() {
    SetGhostsEnabled(engine().prefs(), !GhostsEnabled(engine().prefs()));
    // The switch works without a player record, but the redraw needs one.
    if (_player) ShowPictures();
}

void GameSetting::CountDebug() {
    // Taps 1 to 9 return here and the tenth goes on. OnEnable does not clear the count, so taps
    // add up over several openings of the panel.
    if (++countDebug < kDebugTaps) return;
    countDebug = 0;
    if (DebugManager::Instance) DebugManager::Instance->ChangeDebugMode();
    // Read after the change, so the toast names the resulting state; without a data service it
    // says off.
    const bool on = DataManager::Instance && DataManager::Instance->DebugMode;
    if (UIToast::Instance)
        UIToast::Instance->Toast(on ? tf::Tr("Debug mode is on") : tf::Tr("Debug mode is off"),
                                 kToastSeconds);
}

void GameSetting::Save() {
    if (DataManager::Instance) DataManager::Instance->Save();
}

} // namespace Pellam
