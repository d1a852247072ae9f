#pragma once
/// UIComplete: the screen after a finished race. On its show-start it computes the reward
/// (CompleteReward), adds it to the router's gold won and records the completion (the player's
/// currentLevel becomes the next level); on show-completed it pops in the stars, counts the four
/// gold counters (flip gold, level reward, time bonus, total) and then offers the multiplied
/// reward (free on the first completion ever) and, a second later, the next button. It keeps the
/// level's best time (BestTime.h) and says it, and whether this run beat it. Next leads to
/// the lucky box on an odd next level, else credits the total and returns to the garage, through
/// the rating prompt once at LevelRate + 1. Screens not in the game yet are skipped: the garage
/// follows. The advert offer asks for a rewarded advert (COMPLETE_X3) and grants once it was
/// watched; without an advert service it grants at once. Every optional part (texts, counters,
/// buttons, sounds, the router) may be empty.

#include "ads/ButtonReward.h"
#include "ui_kit/PopupBase.h"

#include <glm/vec4.hpp>
#include <vector>

namespace tf {
class Button;
class PropertyAnimator;
class Text;
class Transform;
} // namespace tf

namespace Pellam {

struct LevelModel;
class ScoreText;
class SoundFx;

class UIComplete : public PopupBase {
public:
    float levelReward = 150;
    float timeReward = 150;
    int multiplyAds = 3;
    int star = 0;
    float totalReward = 0;
    tf::Text* txtLevel = nullptr;
    tf::Text* txtTime = nullptr;
    tf::Text* txtTotal = nullptr;
    tf::Text* txtRewardAds = nullptr;   ///< the multiplied amount on the advert button
    tf::Text* txtRewardTitle = nullptr; ///< "X3 REWARD" or "X5 REWARD"
    tf::Text* txtRewardAdsFree = nullptr;
    tf::Text* txtTotalCoinFlip = nullptr;
    tf::Text* txtBestTime = nullptr; ///< the level's best time and whether this run set it; may be empty
    glm::vec4 bestColour{1.0f, 0.84f, 0.25f, 1.0f}; ///< of a new best
    glm::vec4 bestKeptColour{0.85f, 0.87f, 0.92f, 1.0f};
    tf::Transform* Stars = nullptr; ///< star slots; each slot's first child is the lit star
    tf::Transform* Golds = nullptr; ///< ScoreText counters: flip gold, level, time bonus, total
    tf::SceneObject* btnNext = nullptr;
    tf::Button* AdsButton = nullptr;
    tf::Button* AdsFree = nullptr;
    ButtonReward* x3Reward = nullptr;       ///< the COMPLETE_X3 video behind AdsButton
    tf::SceneObject* winParticle = nullptr; ///< may be empty
    SoundFx* completeSound = nullptr;       ///< may be empty
    SoundFx* starSound = nullptr;           ///< may be empty
    bool adsFree = false;
    LevelModel* CurrentLevel = nullptr;

    static constexpr float timeWaitStar = 0.5f; ///< seconds before the first star
    static constexpr float timeAnim = 0.4f;     ///< seconds of each star's pop-in
    static constexpr float kNextAfter = 1.0f;   ///< seconds from the offer to the next button

    UIComplete();
    ~UIComplete() override;

    /// Computes and records the reward (show-start).
    void SetLevelData();
    /// Stars, gold counts, then the buttons (show-completed).
    void StarAnimation();
    void OnNext();
    /// The advert offer: the COMPLETE_X3 advert, then OnX3Reward.
    void OnAdsReward();
    /// Grants totalReward x multiplyAds once; both reward buttons stop taking taps.
    void OnX3Reward();
    /// Credits the total and leaves for the garage (or the rating prompt on its way there); once
    /// per race.
    void ShowGarage();
    void ShowLuckyBox();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetData();
    void ShowOffer();
    void ShowBestTime();
    tf::Routine DoStarAnimation();
    tf::Routine PopStar(tf::Transform& slot);
    tf::Routine GoldAnimation();
    std::vector<ScoreText*> Counters() const;
    static void SetAnimator(tf::Button* button, bool on);
    void Save();
    /// Whole coins of the total, `times` over: what a multiplied offer shows and credits.
    std::int64_t MultipliedReward(int times) const;

    bool granted = false;               ///< the multiplied reward was given for this race
    bool leaving = false;               ///< the next button was used for this race
    bool credited = false;              ///< ShowGarage ran for this race
};

} // namespace Pellam
