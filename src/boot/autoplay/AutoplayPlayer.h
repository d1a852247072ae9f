#pragma once
/// AutoplayPlayer: the built-in player of `--autoplay`. It taps the screens' buttons through the
/// input system like a finger (the consent form: consent; the age gate: an adult age; daily
/// calendar: today's tile; garage: the free lucky spin, then drive; spin screen: its free spin, then
/// close; lucky box: the free card, then collect; level select: the wanted level, paging to it;
/// result, fail and notice screens: their way on), while the autopilot rides the races. Each race
/// prints a line; after `races` races it saves and quits once the race is left. A button is tapped
/// only after it has stood still on screen for `settleSeconds`, so entries finish first. A wanted
/// level that is locked or missing is refused at once instead of being looked for. The luck games of
/// the session draw from one fixed seed.

#include "boot/autoplay/RaceWatcher.h"
#include "engine/Component.h"

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <string>

namespace tf {
class Button;
class Input;
} // namespace tf

namespace Pellam {

struct AutoplayOptions {
    std::optional<int> races; ///< unset: play on; 0: stay in the garage
    std::optional<int> level; ///< chosen first in the level select, when unlocked
    std::optional<int> mode;  ///< made current once the save is loaded (the level select shows it)
    /// Where race lines go (stdout by default).
    std::function<void(const std::string&)> printLine;
    /// Told why the wanted level cannot be raced once the save is loaded (locked, or not in the
    /// catalogue); the player then quits without touching the save. Logs an error by default.
    std::function<void(const std::string&)> refuse;
};

class AutoplayPlayer : public tf::Component {
public:
    float settleSeconds = 0.5f; ///< unscaled

    AutoplayPlayer(tf::Input& input, AutoplayOptions options);
    ~AutoplayPlayer() override;
    const RaceWatcher& watcher() const { return races; }

protected:
    void Update() override;

private:
    struct Seen {
        glm::vec2 centre;
        double since;
    };
    tf::Button* ChooseButton();
    tf::Button* Settled(const std::string& name);
    std::string WantedLevelItem() const;
    void Tap(tf::Button& button);
    void Report(const RaceResult& result);
    /// Once the save is loaded: the wanted mode made current, or the wanted level refused.
    bool TakeWantedLevel();

    tf::Input& input;
    AutoplayOptions options;
    RaceWatcher races;
    std::map<std::string, std::pair<tf::Button*, Seen>> visible; ///< by object name, this frame
    std::optional<glm::vec2> fingerDown;
    bool firstLevelChosen = false;
    bool quitting = false;
    bool wantedChecked = false;
};

} // namespace Pellam
