#pragma once
/// ButtonReward: puts a rewarded video behind a button. A click sends the ClickButton event and
/// shows the video for `adType` when one is ready; otherwise the button shows its loading look and
/// asks for a video from the first unit id: the first one that loads while the button is active
/// is shown, once. When every unit id fails, or none has loaded after `waitSeconds` (unscaled),
/// the wait ends and the advert service says that no video is available (the game's toast "Video
/// not available. Please try again later"). A video of this button's `adType` watched to its reward
/// raises `OnRewardSuccess`; other reasons are ignored. Without an advert service a click grants the
/// reward at once when `grantWithoutAdverts`, else does nothing.
/// `AddTo` puts one on a button for a screen: the reward runs `onReward`.

#include "ads/RewardedAdverts.h"
#include "engine/Component.h"
#include "engine/Event.h"

#include <functional>

namespace tf {
class Button;
class SceneObject;
} // namespace tf

namespace Pellam {

class ButtonReward : public tf::Component {
public:
    tf::Button* _button = nullptr;      ///< taken from the same object when not set
    tf::SceneObject* Loading = nullptr; ///< shown while waiting for a video
    tf::SceneObject* Content = nullptr; ///< the normal face
    ADTYPE adType = ADTYPE::NONE;
    tf::Event<> OnRewardSuccess;
    bool rewardLoading = false;
    bool grantWithoutAdverts = false;
    float waitSeconds = 6;
    /// False: the screen decides when a click asks for the video (it calls ShowReward).
    bool bindClick = true;

    /// The click: the video, or the wait for one.
    void ShowReward();

    static ButtonReward& AddTo(tf::SceneObject& button, ADTYPE type, std::function<void()> onReward,
                               bool grantWithoutAdverts, bool bindClick);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnRewardLoaded();
    void GiveUp();
    void SetWaiting(bool waiting);

    RewardedAdverts* adverts = nullptr;
    double waitingSince = 0;
};

} // namespace Pellam
