#include "boot/autoplay/ButtonWalker.h"

#include "boot/UILoading.h"
#include "boot/autoplay/ShownButtons.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "input/Input.h"
#include "race/LevelController.h"
#include "ui/Button.h"
#include "ui_kit/UIManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

namespace Pellam {

namespace {

constexpr int kFinger = 8;
/// A screen's way back or on, first match wins, when it has nothing new to try.
constexpr std::array<std::string_view, 11> kWayBack{"BtnContinue", "BtnResume", "BtnClose", "BtnBack",
                                                    "BtnNoThanks", "BtnClaim",  "BtnNext",  "BtnOk",
                                                    "Done",        "BtnHome",   "BtnDrive"};
/// How long a screen stands still before the walker takes a way back to an untapped button.
constexpr double kStillSeconds = 1.5;
/// How many screens deep the way to an untapped button is looked for.
constexpr int kMaxSteps = 6;
/// How long a screen with nothing new waits (a race banner, a count-up) before an old button is tried again.
constexpr double kRetrySeconds = 4;
/// How long after a tap the next one waits at least.
constexpr double kAnswerSeconds = 1.2;
/// How long the garage stays without anything new before the walk ends.
constexpr double kGarageDoneSeconds = 3;

/// "Day3" -> "Day", "LevelItem_12" -> "LevelItem_", "Language_pt_BR" -> "Language_": one tap per
/// family of numbered or named tiles.
std::string Family(std::string name) {
    if (const auto cut = name.find('_'); cut != std::string::npos) return name.substr(0, cut + 1);
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
        name.pop_back();
    return name;
}

std::string NameOf(const std::string& key) {
    return key.substr(key.find('/') + 1);
}

std::string PopupOfKey(const std::string& key) {
    return key.substr(0, key.find('/'));
}

/// The place of a key's button among the ways back, -1 when it is none.
int WayBackRank(const std::string& key) {
    const auto found = std::ranges::find(kWayBack, NameOf(key));
    return found == kWayBack.end() ? -1 : static_cast<int>(found - kWayBack.begin());
}

} // namespace

std::string WalkReport::Json() const {
    nlohmann::json line;
    line["walk"] = finished ? "finished" : "time limit";
    line["taps"] = tapped.size();
    line["screens"] = screens;
    line["faults"] = faults;
    line["untapped"] = untapped;
    return line.dump();
}

ButtonWalker::ButtonWalker(tf::Input& input, WalkOptions options)
    : input(input), options(std::move(options)) {}

void ButtonWalker::Update() {
    if (ended) return;
    const double now = time().unscaledTime;
    if (fingerDown) {
        input.InjectTouch(kFinger, tf::TouchPhase::Ended, *fingerDown);
        fingerDown.reset();
        return;
    }
    const LevelController* race = LevelController::Instance;
    const bool complete = race && race->isComplete;
    if (complete && !raceWasComplete) ++racesFinished;
    raceWasComplete = complete;
    Look(now);
    Check(now);
    if (ended) return;
    if (now > options.maxSeconds) return Finish(false);
    if (auto candidate = Choose(now)) return Tap(*candidate, now);
    if (InGarage()) {
        if (idleInGarageSince < 0) idleInGarageSince = now;
        if (now - idleInGarageSince > kGarageDoneSeconds) Finish(true);
        return;
    }
    idleInGarageSince = -1;
}

void ButtonWalker::Look(double now) {
    std::map<std::string, Candidate> seen;
    for (const ShownButton& button : ShownButtons(engine(), true)) {
        const std::string key = button.popup + "/" + Family(button.button->gameObject().name());
        if (seen.contains(key)) continue; // the first of a family on screen stands for it
        auto before = shown.find(key);
        const bool still =
            before != shown.end() && glm::distance(before->second.centre, button.centre) < 1.0f;
        seen[key] = {key, button.centre, still ? before->second.since : now};
        if (!still) lastChange = now;
        if (!button.popup.empty()) walk.screens.insert(button.popup);
    }
    if (seen.size() != shown.size()) lastChange = now; // something went away
    shown = std::move(seen);
    for (const auto& [key, candidate] : shown)
        seenKeys.insert(key);
    // Where the last tap led: the screens shown once its answer has settled.
    const bool answered = now - lastTapAt >= kAnswerSeconds &&
                          (now - lastChange >= options.settleSeconds || now - lastTapAt >= kRetrySeconds);
    if (!pendingTap.empty() && answered && !shown.empty() && !Loading()) {
        // The latest answer only: a tap that happened to come as a screen changed by itself must
        // not stay a way there.
        std::set<std::string>& answer = leadsTo[pendingTap];
        answer.clear();
        for (const auto& [key, candidate] : shown)
            if (!popupsAtTap.contains(PopupOfKey(key))) answer.insert(PopupOfKey(key));
        pendingTap.clear();
    }

    if (!shown.empty()) lastButtonSeen = now;
    if (InGarage()) {
        lastHome = now;
        sinceHome.clear();
    }
}

std::optional<ButtonWalker::Candidate> ButtonWalker::Choose(double now) const {
    const auto settled = [&](const Candidate& c) { return now - c.since >= options.settleSeconds; };
    // A tap's answer takes a moment (a page slides in, a popup opens), and a screen still changing
    // (cards dealt) is waited for, for a while.
    if (now - lastTapAt < kAnswerSeconds) return std::nullopt;
    if (now - lastTapAt < kRetrySeconds && now - lastChange < options.settleSeconds) return std::nullopt;
    const auto firstOf = [&](auto&& wanted) -> std::optional<Candidate> {
        for (const auto& [key, candidate] : shown)
            if (settled(candidate) && wanted(key)) return candidate;
        return std::nullopt;
    };
    // What the screen offers first, its ways out last (in their order), so a screen is seen whole
    // before it is left.
    if (auto fresh = firstOf(
            [&](const std::string& key) { return !walk.tapped.contains(key) && WayBackRank(key) < 0; }))
        return fresh;
    for (std::string_view way : kWayBack)
        if (auto out = firstOf(
                [&](const std::string& key) { return !walk.tapped.contains(key) && NameOf(key) == way; }))
            return out;
    // Back towards a screen with buttons not tapped yet, the shortest way known. A race is left
    // for it only once a race has been ridden to its end (its result screens are worth seeing).
    const bool racing = Racing();
    if (!racing || racesFinished > 0) {
        // Only on a screen that has stood still: a button still sliding in may be the way.
        if (now - lastChange < kStillSeconds) return std::nullopt;
        std::optional<Candidate> best;
        int bestSteps = kMaxSteps + 1;
        for (const auto& [key, candidate] : shown) {
            const int steps = StepsToUntapped(key);
            if (steps < bestSteps) best = candidate, bestSteps = steps;
        }
        if (best) return settled(*best) ? best : std::nullopt;
    }
    if (InGarage() || racing) return std::nullopt;
    for (std::string_view way : kWayBack)
        if (auto out = firstOf([&](const std::string& key) { return NameOf(key) == way; })) return out;
    // No way back named: the button tapped longest ago, as a lost player tries them in turn.
    const Candidate* oldest = nullptr;
    for (const auto& [key, candidate] : shown)
        if (settled(candidate) && (!oldest || lastTapped.at(key) < lastTapped.at(oldest->key)))
            oldest = &candidate;
    if (oldest && now - lastTapped.at(oldest->key) > kRetrySeconds) return *oldest;
    return std::nullopt;
}

int ButtonWalker::StepsToUntapped(const std::string& key) const {
    std::set<std::string> visited;
    std::vector<std::string> frontier{key};
    for (int steps = 1; steps <= kMaxSteps && !frontier.empty(); ++steps) {
        std::vector<std::string> next;
        for (const std::string& from : frontier) {
            const auto answer = leadsTo.find(from);
            if (answer == leadsTo.end()) continue;
            for (const std::string& popup : answer->second) {
                if (!visited.insert(popup).second) continue;
                for (const std::string& seen : seenKeys)
                    if (seen.starts_with(popup + "/")) {
                        if (!walk.tapped.contains(seen)) return steps;
                        next.push_back(seen);
                    }
            }
        }
        frontier = std::move(next);
    }
    return kMaxSteps + 1;
}

void ButtonWalker::Tap(const Candidate& candidate, double now) {
    walk.tapped.insert(candidate.key);
    lastTapped[candidate.key] = now;
    lastTapAt = now;
    tf::Log::Info(fmt::format("[Walk] tap {}", candidate.key));

    lastTap = candidate.key;
    // While a scene loads, the screen that comes is the answer of the tap that started it.
    if (pendingTap.empty() || !Loading()) {
        pendingTap = candidate.key;
        popupsAtTap.clear();
        for (const auto& [key, shownCandidate] : shown)
            popupsAtTap.insert(PopupOfKey(key));
    }
    sinceHome.push_back(candidate.key);
    idleInGarageSince = -1;
    input.InjectTouch(kFinger, tf::TouchPhase::Began, candidate.centre);
    fingerDown = candidate.centre;
    shown.erase(candidate.key); // it settles again before a second tap
    lastButtonSeen = std::max(lastButtonSeen, now);
}

void ButtonWalker::Check(double now) {
    if (Busy()) {
        lastButtonSeen = now;
        return;
    }
    if (now - lastButtonSeen > options.emptySeconds) {
        walk.faults.push_back(
            fmt::format("nothing to tap for {:.0f} s after tapping {}", options.emptySeconds, lastTap));
        lastButtonSeen = now;
    }
    if (now - lastHome > options.homeSeconds) {
        std::string route; // repeats folded: "UISetting/BtnClose (x40)"
        for (std::size_t i = 0; i < sinceHome.size();) {
            std::size_t same = i;
            while (same < sinceHome.size() && sinceHome[same] == sinceHome[i])
                ++same;
            route += (route.empty() ? "" : " > ") + sinceHome[i];
            if (same - i > 1) route += fmt::format(" (x{})", same - i);
            i = same;
        }
        walk.faults.push_back(
            fmt::format("the garage was not reached in {:.0f} s after {}", options.homeSeconds, route));
        Finish(false);
    }
}

bool ButtonWalker::InGarage() const {
    for (const auto& [key, candidate] : shown)
        if (key.starts_with("UIGarage/")) return true;
    return false;
}

bool ButtonWalker::Racing() const {
    const LevelController* race = LevelController::Instance;
    return race && race->IsPlay();
}

bool ButtonWalker::Loading() const {
    UIManager* manager = UIManager::Instance;
    const UILoading* loading = manager ? manager->GetUI<UILoading>() : nullptr;
    return loading && loading->gameObject().activeInHierarchy();
}

bool ButtonWalker::Busy() const {
    return Racing() || Loading();
}

void ButtonWalker::Finish(bool finished) {
    ended = true;
    walk.finished = finished;
    for (const std::string& key : seenKeys)
        if (!walk.tapped.contains(key)) walk.untapped.push_back(key);
    tf::Log::Info(fmt::format("[Walk] {} buttons tapped on {} screens, {} faults", walk.tapped.size(),
                              walk.screens.size(), walk.faults.size()));
    if (options.done) options.done(walk);
    engine().Quit();
}

} // namespace Pellam
