#pragma once
/// UIInit: on the main scene; shows the loading screen when the game starts and turns advert and
/// reward events into messages. `Instance`: the one created last.

#include "engine/Component.h"

#include <optional>
#include <string>

namespace Pellam {

class AdsController;

class UIInit : public tf::Component {
public:
    static inline UIInit* Instance = nullptr;

    /// true shows the loading screen over the others; false hides it.
    void LoadingAds(bool active);
    /// Toasts the card draw's reward for 3 s (nothing for no reward).
    void OnClaimRewardLuckyBox(int _gold, int _blueprint);
    /// The toast text of a reward; nullopt when there is nothing to say.
    static std::optional<std::string> RewardMessage(int gold, int blueprints);
    void OnRewardNotReady();

    ~UIInit() override;

protected:
    void Awake() override;
    void Start() override;

private:
    AdsController* adverts = nullptr;
};

} // namespace Pellam
