#pragma once
/// ButtonWalker: the built-in tester of `--walk`. It taps every button it can reach on every
/// screen, like a finger, while the autopilot rides the races, and checks the two promises every
/// screen makes: a tap never leaves the player on a screen with nothing to tap, and the garage
/// can always be reached again. A button family ("Day1".."Day7", "LevelItem_3", "Language_ru") is tapped
/// once. When a screen has nothing left to try it takes the shortest known way to a screen that has (taps
/// remember where they led), else the screen's way back (continue, close, back, a way on, home), else the
/// button it tried longest ago; in a race it lets the autopilot ride. It ends in the garage once nothing new
/// is left there, or at `maxSeconds`, and hands its report over.

#include "engine/Component.h"

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tf {
class Input;
}

namespace Pellam {

struct WalkReport {
    std::set<std::string> tapped;  ///< "Popup/Button" keys
    std::set<std::string> screens; ///< popups seen with a button on them
    std::vector<std::string> faults;
    std::vector<std::string> untapped; ///< seen, but never still long enough to be tapped
    bool finished = false;             ///< false: stopped at the time limit
    /// One JSON line: taps, screens, faults and whether the walk finished.
    std::string Json() const;
};

struct WalkOptions {
    double maxSeconds = 1500;   ///< unscaled game time
    double emptySeconds = 12;   ///< nothing to tap for this long (outside races and loading) is a fault
    double homeSeconds = 240;   ///< the garage unseen for this long is a fault
    double settleSeconds = 0.5; ///< a button is tapped once it has stood still this long
    std::function<void(const WalkReport&)> done; ///< at the end (the walker then quits the game)
};

class ButtonWalker : public tf::Component {
public:
    ButtonWalker(tf::Input& input, WalkOptions options);
    const WalkReport& report() const { return walk; }

protected:
    void Update() override;

private:
    struct Candidate {
        std::string key;
        glm::vec2 centre;
        double since;
    };
    void Look(double now);
    std::optional<Candidate> Choose(double now) const;
    void Tap(const Candidate& candidate, double now);
    void Check(double now);
    void Finish(bool finished);
    /// Taps from `key` to a screen with a button not tapped yet, as far as taps have shown where
    /// they lead; kMaxSteps + 1 when none is known.
    int StepsToUntapped(const std::string& key) const;
    bool InGarage() const;
    bool Racing() const;
    bool Loading() const;
    bool Busy() const; ///< racing or loading: nothing to tap is expected

    tf::Input& input;
    WalkOptions options;
    WalkReport walk;
    std::map<std::string, Candidate> shown; ///< settled-time by key, this frame
    std::optional<glm::vec2> fingerDown;
    std::string lastTap = "the boot";
    std::vector<std::string> sinceHome; ///< taps since the garage was last seen
    double lastButtonSeen = 0;
    double lastHome = 0;
    std::map<std::string, double> lastTapped;
    std::set<std::string> seenKeys; ///< every key ever shown
    /// key -> the popups its tap brought up (or uncovered); a tap that changes nothing leads nowhere
    std::map<std::string, std::set<std::string>> leadsTo;
    std::set<std::string> popupsAtTap; ///< the popups on screen when `pendingTap` was tapped
    std::string pendingTap;            ///< tapped, where it leads not seen yet
    int racesFinished = 0;
    bool raceWasComplete = false;
    double lastTapAt = 0;
    double lastChange = 0; ///< when a button last came, went or moved
    double idleInGarageSince = -1;
    bool ended = false;
};

} // namespace Pellam
