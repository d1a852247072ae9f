#pragma once
/// GameSetting: the settings panel. It shows and changes the graphics quality (four named entries,
/// stepped with two buttons that stop at either end; the engine's quality level follows at once),
/// sound, music, control type, control side and whether races show a ghost, each saved when
/// changed (the ghost switch is a device setting, kept in the engine's prefs). The control type
/// shows what the race uses: on a device without a tilt sensor that is the buttons, and choosing
/// tilt there only says so in a toast. A hidden counter toggles
/// the debug mode on every tenth tap and says so in a toast.
/// The player's `quality` is stored 1-based (1 = "Low Quality" ... 4 = "Ultra Quality"; a new
/// player's 3 is "High Quality"); the engine's quality level is the 0-based entry.

#include "engine/Component.h"
#include "l10n/Localization.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace tf {
class Button;
class Image;
class Text;
struct Sprite;
} // namespace tf

namespace Pellam {

struct PlayerModel;

class GameSetting : public tf::Component {
public:
    using SpriteRef = std::shared_ptr<const tf::Sprite>;

    static constexpr int kDebugTaps = 10;
    static constexpr float kToastSeconds = 3;
    static constexpr const char* kNoTiltSensor = tf::TrNoop("No tilt sensor here: lean with the buttons");

    tf::Text* txtQuality = nullptr;
    tf::Button* btnNext = nullptr;
    tf::Button* btnPrev = nullptr;
    tf::Image* imgSound = nullptr;
    SpriteRef soundOn, soundOff;
    tf::Image* imgMusic = nullptr;
    SpriteRef musicOn, musicOff;
    tf::Image* imgControl = nullptr;
    SpriteRef controlButton, controlSteer;
    tf::Image* imgDirect = nullptr;
    SpriteRef directLeft, directRight;
    tf::Image* imgGhost = nullptr;
    SpriteRef ghostOn, ghostOff;
    /// The language row: the current language's own name and its flag, out of `flags` by code.
    tf::Text* txtLanguage = nullptr;
    tf::Image* imgLanguage = nullptr;
    std::vector<SpriteRef> flags;
    static constexpr std::array<std::string_view, 4> lstQuality = {
        tf::TrNoop("Low Quality"), tf::TrNoop("Medium Quality"), tf::TrNoop("High Quality"),
        tf::TrNoop("Ultra Quality")};
    static constexpr int maxQuality = 4;
    int currentQuality = 0; ///< index into lstQuality
    PlayerModel* _player = nullptr;
    int countDebug = 0;

    /// Shows the stored settings (a stored quality outside 1..4 shows the nearest entry).
    void SetCurrentData();
    void ChangeQuality(int offset);
    void ChangeSound();
    void ChangeMusic();
    void ChangeDriver();
    void ChangeDirect();
    void ChangeGhost();
    void CountDebug();
    /// Switches the game to the next (+1) or previous (-1) language at once.
    void ChangeLanguage(int offset);

protected:
    void OnEnable() override;

private:
    void ShowQuality();
    void ShowPictures();
    void ShowLanguage();
    void Save();
};

} // namespace Pellam
