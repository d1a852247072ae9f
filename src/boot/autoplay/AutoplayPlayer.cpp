/*
 * Plays the game through its own input by tapping buttons that are on screen. Update checks the
 * requested level, feeds the race tracker, and then either lifts the finger or picks and presses
 * one button, so press and release fall in different frames. ChooseButton rebuilds the visible
 * map, which records since when each button has stood still, and goes through the screens by
 * priority; Settled yields a button only after it has rested long enough. Once the wanted number
 * of races is done, the player saves and quits.
 */
#include "boot/autoplay/AutoplayPlayer.h"

#include "boot/autoplay/ShownButtons.h"
#include "boot/UILanguage.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "input/Input.h"
#include "l10n/Localization.h"
#include "race/LevelController.h"
#include "race/screen/UIIngame.h"
#include "screens/rewards/UICardItem.h"
#include "screens/rewards/UILuckyCard.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui_kit/PopupBase.h"
#include "screens/gates/UISelectAge.h"
#include "ui_kit/UIManager.h"

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <utility>

namespace Pellam {

namespace {

constexpr int kFinger = 7;
constexpr std::uint32_t kLuckSeed = 7; // the luck games draw the same in every autoplay run
constexpr std::string_view kLevelItem = "LevelItem_";

std::optional<int> LevelItemNumber(std::string_view name) {
    if (!name.starts_with(kLevelItem)) return std::nullopt;
    try {
        // stoi throws on a missing or too large number, which becomes nullopt: LevelItem_12 gives
        // 12, LevelItem_ gives nothing.
        return std::stoi(std::string(name.substr(kLevelItem.size())));
    } catch (...) {
        return std::nullopt;
    }
}

/// The way on from each screen, first match wins. The garage's own arrows are not among them; its
/// lucky spin and the spin screen's spin button are taken while a free spin is left.
std::vector<std::string> WayOn(std::string_view popup) {
    const DataManager* data = DataManager::Instance;
    const bool freeSpin = data && data->player().dailyGacha > 0 && !data->player().isLuckySpinCustom;
    if (popup == "UIGarage")
        return freeSpin ? std::vector<std::string>{"BtnSpin", "BtnDrive"}
                        : std::vector<std::string>{"BtnDrive"};
    if (popup == "UIGacha") return {freeSpin ? "BtnSpin" : "BtnClose"};
    // An adult: one year up from the starting 18, then confirm once the button shows.
    if (popup == "UISelectAge") {
        const UISelectAge* age = UIManager::Instance ? UIManager::Instance->GetUI<UISelectAge>() : nullptr;
        return {age && age->isSelected ? "BtnDone" : "BtnNext"};
    }
    // A first-time player keeps the language the game is in (English unless --lang says otherwise).
    if (popup == "UILanguage") {
        const auto* gate = UIManager::Instance ? UIManager::Instance->GetUI<UILanguage>() : nullptr;
        return {gate && gate->isSelected ? "BtnDone" : LanguageTileName(tf::Localization::Get().Language())};
    }
    // A race that cannot go on (no continue left) is ridden again.
    return {"BtnContinue", "BtnClaim", "BtnNext", "BtnReplay", "BtnNoThanks",
            "BtnClose",    "BtnOk",    "Done",    "BtnHome"};
}

/// The card draw over the complete screen: the free card, then the claim.
std::vector<std::string> LuckyBoxWay(const UILuckyCard& draw) {
    // With no free draw left the only way on is the collect button; otherwise the cards are
    // offered in the draw's order and the first settled one is tapped.
    if (draw.freeSpin <= 0) return {"BtnCollect"};
    std::vector<std::string> cards;
    for (const UICardItem* card : draw.cards())
        cards.push_back(card->gameObject().name());
    return cards;
}

} // namespace

AutoplayPlayer::~AutoplayPlayer() {
    // The seed lives outside this object, so it is cleared here; otherwise later draws would keep
    // autoplay's fixed seed.
    IGacha::sessionSeed.reset();
}

AutoplayPlayer::AutoplayPlayer(tf::Input& input, AutoplayOptions options)
    : input(input), options(std::move(options)), races([this](const RaceResult& r) { Report(r); }) {
    IGacha::sessionSeed = kLuckSeed;
    if (!this->options.printLine)
        this->options.printLine = [](const std::string& line) {
            std::fputs((line + "\n").c_str(), stdout);
            std::fflush(stdout);
        };
}

void AutoplayPlayer::Report(const RaceResult& result) {
    options.printLine(RaceJson(result));
}

void AutoplayPlayer::Update() {
    // False means the game is quitting, so nothing more is counted or tapped.
    if (!TakeWantedLevel()) return;
    const auto* ingame = engine().FindObjectOfType<UIIngame>();
    races.Frame(LevelController::Instance, ingame ? ingame->flips.flips : 0);
    // The press from an earlier frame ends here at the same point, and the return keeps a new
    // press from starting in the same frame.
    if (fingerDown) {
        input.InjectTouch(kFinger, tf::TouchPhase::Ended, *fingerDown);
        fingerDown.reset();
        return;
    }
    const bool enough = options.races && *options.races > 0 && races.racesEnded() >= *options.races;
    // Quitting waits until LevelController is gone, so after the last result the finishing screens
    // can still be tapped through.
    if (enough && !LevelController::Instance && !quitting) {
        quitting = true;
        if (DataManager::Instance) DataManager::Instance->Save();
        tf::Log::Info(fmt::format("[Autoplay] {} races played: leaving", races.racesEnded()));
        engine().Quit();
        return;
    }
    if (quitting) return;
    if (tf::Button* button = ChooseButton()) Tap(*button);
}

bool AutoplayPlayer::TakeWantedLevel() {
    if (wantedChecked || quitting) return !quitting;
    DataManager* data = DataManager::Instance;
    // Until the data is loaded the request cannot be judged, so the check is put off to a later
    // frame while tapping goes on.
    if (!data || !data->dataLoaded) return true;
    wantedChecked = true;
    if (!options.level && !options.mode) return true;
    // A missing half is filled in: a mode alone means level 1 of that mode, a level alone means
    // that level in the player's current mode.
    const std::int32_t mode = options.mode.value_or(data->player().currentMode);
    const std::int32_t level = options.level.value_or(1);
    std::optional<std::string> problem =
        data->levels ? data->levels->WhyNotRaceable(mode, level, options.level.has_value())
                     : std::optional<std::string>("the catalogue has no levels");
    if (problem) {
        quitting = true;
        const std::string message = "cannot race the wanted level: " + *problem;
        if (options.refuse)
            options.refuse(message);
        else
            tf::Log::Error("[Autoplay] " + message);
        engine().Quit();
        return false;
    }
    // The level select shows the current mode.
    if (options.mode) data->player().currentMode = *options.mode;
    return true;
}

tf::Button* AutoplayPlayer::ChooseButton() {
    const double now = time().unscaledTime;
    std::map<std::string, std::pair<tf::Button*, Seen>> seen;
    for (const ShownButton& shown : ShownButtons(engine(), false)) {
        tf::Button* button = shown.button;
        const glm::vec2 centre = shown.centre;
        const std::string& name = button->gameObject().name();
        auto before = visible.find(name);
        // Still means the same object under the same name, moved by less than 1 unit since the
        // last scan. A moving or replaced button restarts its clock, so a popup sliding in is not
        // tapped halfway.
        const bool still = before != visible.end() && before->second.first == button &&
                           glm::distance(before->second.second.centre, centre) < 1.0f;
        seen[name] = {button, {centre, still ? before->second.second.since : now}};
    }
    // Only buttons found in this scan are carried over, so one that disappears and comes back has
    // to settle afresh.
    visible = std::move(seen);

    std::optional<std::string> wanted;
    std::vector<int> items;
    for (const auto& [name, entry] : visible)
        if (auto number = LevelItemNumber(name)) items.push_back(*number);
    // Level items on screen take priority over everything below. With items 1 to 10 shown and 12
    // wanted, 12 is above the highest, so the next page is taken; with 21 to 30 shown, the
    // previous one.
    if (!items.empty()) {
        const std::string item = WantedLevelItem();
        const int number = LevelItemNumber(item).value_or(1);
        if (visible.contains(item)) return Settled(item);
        if (number > *std::max_element(items.begin(), items.end())) return Settled("BtnNextPage");
        return Settled("BtnPrevPage");
    }
    // The consent form, over every screen: a first-time player consents.
    if (visible.contains("BtnConsent")) return Settled("BtnConsent");
    // The daily calendar: today's tile is the claim.
    if (DataManager* data = DataManager::Instance; data && !data->player().dailyReward) {
        const std::string today = fmt::format("Day{}", data->player().dayLogin);
        auto found = visible.find(today);
        if (found != visible.end() && PopupOf(*found->second.first) == "UIDaily") return Settled(today);
    }
    // The lucky box sits over the complete screen, whose buttons stay on screen below it.
    if (const auto* draw = engine().FindObjectOfType<UILuckyCard>(); draw && !draw->closing()) {
        for (const std::string& way : LuckyBoxWay(*draw))
            if (tf::Button* button = Settled(way)) return button;
        // Nothing has settled yet, so this frame waits; falling through could tap the complete
        // screen underneath.
        return nullptr;
    }
    const bool racesLeft = !options.races || races.racesEnded() < *options.races;
    for (const auto& [name, entry] : visible) {
        const std::string popup = PopupOf(*entry.first);
        // The garage is where the next race is started, so once the count is reached it is left
        // alone while other popups are still tapped through.
        if (popup == "UIGarage" && !racesLeft) continue;
        for (std::string_view way : WayOn(popup)) {
            auto found = visible.find(std::string(way));
            // Popups can share button names such as BtnClose, and visible holds one button per
            // name, so the one found must belong to the popup this way was chosen for.
            if (found != visible.end() && PopupOf(*found->second.first) == popup)
                if (tf::Button* button = Settled(found->first)) return button;
        }
    }
    return nullptr;
}

tf::Button* AutoplayPlayer::Settled(const std::string& name) {
    auto it = visible.find(name);
    if (it == visible.end()) return nullptr;
    // With a settleSeconds of 0.5, a button still since 10.0 is returned from 10.5 on; before that
    // it counts as not there.
    return time().unscaledTime - it->second.second.since >= settleSeconds ? it->second.first : nullptr;
}

std::string AutoplayPlayer::WantedLevelItem() const {
    int level = DataManager::Instance ? DataManager::Instance->player().currentLevel : 1;
    // The requested level holds until the first level item is tapped; after that the player's own
    // currentLevel leads, so the run can move on.
    if (!firstLevelChosen && options.level) level = *options.level;
    return std::string(kLevelItem) + std::to_string(level);
}

void AutoplayPlayer::Tap(tf::Button& button) {
    const glm::vec2 centre = visible[button.gameObject().name()].second.centre;
    if (LevelItemNumber(button.gameObject().name())) firstLevelChosen = true;
    input.InjectTouch(kFinger, tf::TouchPhase::Began, centre);
    fingerDown = centre;
    visible.erase(button.gameObject().name()); // settle again before tapping it a second time
}

} // namespace Pellam
