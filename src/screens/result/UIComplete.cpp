/*
 * Pays out a finished race and stages its result. SetLevelData has to run first: it resets the
 * screen, works out the reward and fills the fields that the star and gold routines, the offer and
 * the exits read later. The multiplied offer and the plain total are alternatives, and the granted
 * flag decides which one reaches the wallet. Leaving goes from OnNext through ShowLuckyBox to
 * ShowGarage, either directly or by way of the lucky box. The flags leaving and credited make
 * repeated taps or a second arrival harmless, and SetLevelData clears them for the next race.
 */
#include "screens/result/UIComplete.h"

#include "analytics/FirebaseLogger.h"
#include "data/DataManager.h"
#include "data/catalogue/LevelModel.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "l10n/Localization.h"
#include "race/LevelController.h"
#include "render/PropertyAnimator.h"
#include "screens/result/BestTime.h"
#include "screens/result/CompleteReward.h"
#include "screens/widgets/ScoreText.h"
#include "tween/TweenManager.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/UIManager.h"
#include "ui_kit/audio/SoundFx.h"

#include <fmt/format.h>

namespace Pellam {

// Declarations are enough here, as both types serve only as template arguments for finding and
// showing popups.
class UILuckyBox;
class UIRate;

namespace {

void AddGoldWon(float amount) {
    if (DataManager::Instance) DataManager::Instance->wallet().goldWinLevel += amount;
}

void PrepareGarage() {
    if (Navigator* navigator = UIManager::Navigation()) navigator->PrepareGarage();
}

// Also covers a missing UIManager, so code that runs after a true result can use
// UIManager::Instance without another test.
template <typename T> bool Built() {
    return UIManager::Instance && UIManager::Instance->GetPopup<T>();
}

// A slot with no child yields null, which callers treat as a star that cannot be lit.
tf::Transform* LitStar(tf::Transform& slot) {
    return slot.childCount() > 0 ? &slot.GetChild(0) : nullptr;
}

} // namespace

UIComplete::UIComplete() {
    Answers<UIComplete>();
}

// The pop-in tweens hold raw pointers to the lit stars. Killing them by target stops them from
// writing to stars that are gone.
UIComplete::~UIComplete() {
    if (!Stars) return;
    tf::TweenManager& tweens = engine().tweens();
    for (std::size_t i = 0; i < Stars->childCount(); ++i)
        if (tf::Transform* lit = LitStar(Stars->GetChild(i))) tweens.KillTarget(lit);
}

// Undoes OnX3Reward, which turns both reward buttons off once the reward is granted.
void UIComplete::OnEnable() {
    PopupBase::OnEnable();
    if (AdsButton) AdsButton->interactable = true;
    if (AdsFree) AdsFree->interactable = true;
}

void UIComplete::OnDisable() {
    PopupBase::OnDisable();
    // Finishes every tween of the engine, not just those of this screen, so a star caught halfway
    // ends at full size.
    engine().tweens().CompleteAll();
    if (winParticle) winParticle->SetActive(false);
    // Clears the flip gold so that it does not count again in the next race. The reward and the
    // flip counter must have read it before the screen is hidden.
    if (_player) _player->CoinFlip = 0;
}

// Drives the pulse that ScreenKit adds in a disabled state. A button without one is ignored, and a
// pulse that is already playing is not restarted.
void UIComplete::SetAnimator(tf::Button* button, bool on) {
    if (!button) return;
    auto* pulse = button->gameObject().GetComponent<tf::PropertyAnimator>();
    if (!pulse) return;
    pulse->SetEnabled(on);
    if (on && !pulse->isPlaying()) pulse->Play();
}

// Puts the screen back to its state before the reveal: no next button, no pulses, zero counters
// and dark stars. Since popups are reused, the last race would otherwise show through.
void UIComplete::ResetData() {
    if (btnNext) btnNext->SetActive(false);
    SetAnimator(AdsButton, false);
    SetAnimator(AdsFree, false);
    static const std::string zero = "0";
    for (tf::Text* text : {txtLevel, txtTime, txtTotal, txtTotalCoinFlip})
        if (text) text->text = zero;
    if (Stars)
        for (std::size_t i = 0; i < Stars->childCount(); ++i)
            if (tf::Transform* lit = LitStar(Stars->GetChild(i))) lit->gameObject().SetActive(false);
}

// --- reward ----------------------------------------------------------------------------------------

void UIComplete::SetLevelData() {
    // The reset comes before the check for a player and level, so even a show with nothing to
    // reward starts blank and with cleared flags.
    ResetData();
    granted = false;
    leaving = false;
    credited = false;
    DataManager* data = DataManager::Instance;
    CurrentLevel = data ? data->CurrentLevel() : nullptr;
    if (!_player || !CurrentLevel) {
        tf::Log::Warning("[UIComplete] no player or level: nothing to reward");
        return;
    }
    if (winParticle) winParticle->SetActive(true);
    PlayerModel& player = *_player;
    // Must be computed before data->SetLevelData() records the completion, because completeCount
    // has to be the number of races finished before this one.
    const CompleteReward reward =
        CompleteReward::Compute(CurrentLevel->BaseGold, CurrentLevel->Star, player.CoinFlip,
                                player.completeCount, player.remoteConfig.LevelAdsBonus);
    adsFree = reward.adsFree;
    levelReward = reward.levelReward;
    star = CurrentLevel->Star;
    const float clock = LevelController::Instance ? LevelController::Instance->timeLevel : 0.0f;
    // Logged while currentLevel still names the level just raced; after the completion is recorded
    // it names the next one.
    FirebaseLogger::LevelSuccess(player.currentMode, player.currentLevel, player.currentCar, star, clock);
    timeReward = reward.timeReward;
    multiplyAds = reward.multiplyAds;
    totalReward = reward.totalReward;
    ShowOffer();
    ShowBestTime();
    AddGoldWon(totalReward);
    data->SetLevelData();
}

void UIComplete::ShowOffer() {
    if (txtRewardTitle)
        txtRewardTitle->Localize(
            [this] { return fmt::format(fmt::runtime(tf::Tr("X{0} REWARD")), multiplyAds); });
    // What the offer says is what it credits: whole coins of the total, multiplied.
    const auto offer = [this](int times) { return std::to_string(MultipliedReward(times)); };
    if (txtRewardAds) txtRewardAds->text = offer(multiplyAds);
    // The fixed 3 agrees with multiplyAds whenever the free offer shows: that needs a
    // completeCount of zero or less, for which Compute never picks 5.
    if (txtRewardAdsFree) txtRewardAdsFree->text = offer(3);
    // One offer: the free one on the first completion, the advert one after that.
    if (AdsButton) AdsButton->gameObject().SetActive(!adsFree);
    if (AdsFree) AdsFree->gameObject().SetActive(adsFree);
}

void UIComplete::ShowBestTime() {
    // The race wrote this run's time; the best is kept here, saved with the completion.
    const BestTime best = BestTime::Record(CurrentLevel->BestTime, CurrentLevel->Time);
    // Written back before the label is checked, so the best time is kept even on a layout without
    // that text.
    CurrentLevel->BestTime = best.best;
    if (!txtBestTime) return;
    txtBestTime->text = best.Line();
    txtBestTime->color = best.beaten ? bestColour : bestKeptColour;
}

// --- stars and gold --------------------------------------------------------------------------------

void UIComplete::StarAnimation() {
    StartRoutine(DoStarAnimation());
}

tf::Routine UIComplete::DoStarAnimation() {
    if (completeSound) completeSound->PlaySound();
    // With three stars the gold starts counting after 0.5 + 3 x 0.4 = 1.7 seconds.
    co_await tf::WaitSeconds{timeWaitStar};
    if (Stars)
        for (std::size_t i = 0; i < Stars->childCount() && static_cast<int>(i) < star; ++i)
            co_await PopStar(Stars->GetChild(i));
    // Awaited, so the offer starts to pulse only after the last counter has finished, and the next
    // button follows kNextAfter later.
    co_await GoldAnimation();
    SetAnimator(AdsButton, !adsFree);
    SetAnimator(AdsFree, adsFree);
    co_await tf::WaitSeconds{kNextAfter};
    if (btnNext) btnNext->SetActive(true);
}

tf::Routine UIComplete::PopStar(tf::Transform& slot) {
    if (starSound) starSound->PlaySound();
    if (tf::Transform* lit = LitStar(slot)) {
        lit->gameObject().SetActive(true);
        // The scale tween starts from the current value, so the star has to be set to zero first
        // or it would have nothing to grow from.
        lit->localScale = glm::vec3(0.0f);
        auto* rect = lit->gameObject().GetComponent<tf::RectTransform>();
        tf::TweenManager& tweens = engine().tweens();
        tweens
            .To<glm::vec3>([lit] { return lit->localScale; }, [lit](glm::vec3 s) { lit->localScale = s; },
                           glm::vec3(1.0f), timeAnim)
            .SetEase(tf::Ease::OutBack)
            .SetTarget(lit);
        // The star also rises from 100 units below its place. Both tweens carry the same target,
        // so the destructor can stop them together.
        if (rect)
            tweens
                .FromTo<glm::vec2>([rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, {0, -100}, {0, 0},
                                   timeAnim)
                .SetEase(tf::Ease::OutBack)
                .SetTarget(lit);
    }
    // Waits as long as the tweens last, which makes the stars appear one after another. A slot
    // without a lit star takes the same time.
    co_await tf::WaitSeconds{timeAnim};
}

// Children without a ScoreText are skipped, so an index counts counters and not children of Golds.
std::vector<ScoreText*> UIComplete::Counters() const {
    std::vector<ScoreText*> counters;
    if (!Golds) return counters;
    for (std::size_t i = 0; i < Golds->childCount(); ++i)
        if (auto* counter = Golds->GetChild(i).gameObject().GetComponent<ScoreText>())
            counters.push_back(counter);
    return counters;
}

tf::Routine UIComplete::GoldAnimation() {
    const int coinFlip = _player ? _player->CoinFlip : 0;
    // The order must match the counters under Golds. The casts drop fractions towards zero, so a
    // total of 412.5 counts up to 412.
    const int targets[] = {coinFlip, static_cast<int>(levelReward), static_cast<int>(timeReward),
                           static_cast<int>(totalReward)};
    int target = 0;
    const std::vector<ScoreText*> counters = Counters();
    for (std::size_t i = 0; i < counters.size(); ++i) {
        // A counter beyond the fourth repeats the last target, the total.
        if (i < std::size(targets)) target = targets[i];
        co_await counters[i]->StartAnim(target, true);
    }
}

// --- choices ---------------------------------------------------------------------------------------

void UIComplete::OnX3Reward() {
    if (granted || !_player) return;
    // Set before anything is paid, so a second call returns early and ShowGarage leaves the plain
    // reward out of the wallet.
    granted = true;
    // The multiplied reward replaces the plain one that leaving would credit.
    const std::int64_t amount = MultipliedReward(multiplyAds);
    AddGoldWon(static_cast<float>(amount));
    if (DataManager::Instance) DataManager::Instance->wallet().GrantGold(amount);
    const std::vector<ScoreText*> counters = Counters();
    // Index 3 is the total, which counts on to the multiplied amount. The routine runs on the
    // counter itself, so this method does not wait for it.
    if (counters.size() >= 4)
        counters[3]->StartRoutine(counters[3]->StartAnim(static_cast<int>(amount), true));
    if (AdsButton) AdsButton->interactable = false;
    if (AdsFree) AdsFree->interactable = false;
    // Saved at once, so the reward is kept even if the player quits before pressing next.
    Save();
}

void UIComplete::OnAdsReward() {
    if (granted) return;
    if (x3Reward) x3Reward->ShowReward();
}

void UIComplete::OnNext() {
    if (leaving) return;
    leaving = true;
    ShowLuckyBox();
}

// By now currentLevel is already the next level. After level 4 it is 5, which is odd, so the lucky
// box opens and the gold stays uncredited until ShowGarage; an even level or an unbuilt box goes
// straight there.
void UIComplete::ShowLuckyBox() {
    const bool odd = _player && LuckyBoxNext(_player->currentLevel);
    if (!odd || !Built<UILuckyBox>()) return ShowGarage();
    if (AdsButton) AdsButton->gameObject().SetActive(!adsFree);
    if (AdsFree) AdsFree->gameObject().SetActive(adsFree);
    UIManager::Instance->ShowPopup<UILuckyBox>(false);
}

void UIComplete::ShowGarage() {
    // Reached from the next button and from the lucky box: the race's gold is credited once.
    if (credited) return;
    credited = true;
    if (!_player) return PrepareGarage();
    PlayerModel& player = *_player;
    FirebaseLogger::ClickButton("Complete_Next", player.currentLevel);
    // The garage counts up what this screen paid; the plain reward only when no multiplied one was.
    const std::int64_t paid = granted ? MultipliedReward(multiplyAds) : Wallet::WholeGold(totalReward);
    AddGoldWon(static_cast<float>(paid));
    // A granted reward was put in the wallet by OnX3Reward, so only the plain total is added here.
    if (!granted && DataManager::Instance) DataManager::Instance->wallet().GrantGold(paid);
    // With LevelRate 3 the prompt is due when the next level is 4. If the prompt is not built,
    // showRate stays false and the garage opens.
    if (RateDue(player.showRate, player.currentLevel, player.remoteConfig.LevelRate) && Built<UIRate>()) {
        // Set before the Save below, so the saved data remembers that the prompt was shown.
        player.showRate = true;
        UIManager::Instance->ShowPopup<UIRate>(-1.0f);
    } else {
        PrepareGarage();
    }
    Save();
}

// The total is made whole before it is multiplied: 412.5 three times over gives 1236, not 1237.
// ShowOffer and the payout both use this, so the label and the credit agree.
std::int64_t UIComplete::MultipliedReward(int times) const {
    return Wallet::WholeGold(static_cast<double>(Wallet::WholeGold(totalReward)) * times);
}

void UIComplete::Save() {
    if (DataManager::Instance) DataManager::Instance->Save();
}

} // namespace Pellam
