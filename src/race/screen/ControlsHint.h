#pragma once
/// ControlsHint: how to ride, shown over the player's first race only: the keys on a desktop, the
/// thumbs' places on a touch screen. It goes at the first press of a control or after
/// `showSeconds` of race time. Once shown it is remembered in the prefs (`kShownKey`); a player
/// whose save already holds a finished or failed race never sees it, nor does a race the built-in
/// rider rides (autoplay).

#include "engine/Component.h"

#include <string_view>

namespace tf {
class Prefs;
class SceneObject;
} // namespace tf

namespace Pellam {

struct PlayerModel;

class ControlsHint : public tf::Component {
public:
    static constexpr std::string_view kShownKey = "ControlsHintShown";

    tf::SceneObject* keys = nullptr;   ///< the keyboard hint
    tf::SceneObject* thumbs = nullptr; ///< the touch hint
    float showSeconds = 6;
    bool touchScreen = false; ///< which of the two this device shows

    /// Whether this device shows the touch hint: a phone build.
    static bool TouchDevice();
    /// The first race: not shown before, and no race in the save either.
    static bool Due(const PlayerModel& player, const tf::Prefs& prefs);

    /// At race start: shows the hint when it is due and remembers that it was.
    void RaceStarted(const PlayerModel& player, tf::Prefs& prefs);
    /// Each frame while it shows: goes on the player's first press or once its time is up.
    void Step(float seconds, bool pressed);
    void Hide();
    bool shown() const { return showing; }

private:
    bool showing = false;
    float elapsed = 0;
};

} // namespace Pellam
